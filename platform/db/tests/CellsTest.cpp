#include <QDateTime>
#include <QTimeZone>

#include "platform/db/Cells_p.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

using db::detail::Cells;

namespace {

void expectSame(const QVariant& got, const QVariant& want, int index)
{
    SCOPED_TRACE(index);
    EXPECT_EQ(got.typeId(), want.typeId());
    EXPECT_EQ(got.isNull(), want.isNull());
    if (want.typeId() == QMetaType::QString) {
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
    }
    if (!want.isNull()) {
        EXPECT_EQ(got, want);
    }
}

std::vector<QVariant> everyKind()
{
    return {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()), // a typed null, as drivers give SQL NULL
        QVariant(QMetaType::fromType<QDate>()),
        QVariant(-7),
        QVariant(qlonglong(1) << 40),
        QVariant(2.5),
        QVariant(true),
        QVariant(QDate(2024, 2, 29)),
        QVariant(QDate()),
        QVariant(QTime(23, 59, 58, 999)),
        QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30))),
        QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 20), QTimeZone::utc())),
        QVariant(QString()), // a null text held as a value
        QVariant(QString("")),
        QVariant(QString("Situação 🐂 'x'")),
        QVariant(QByteArray("\0\1blob", 6)),
        QVariant(QVariantList { 1, "a" }),
        QVariant(uint(4000000000u)),
    };
}

TEST(Cells, KeepEveryKindOfValueExactly)
{
    const std::vector<QVariant> values = everyKind();
    auto check = [&](const Cells& cells) {
        ASSERT_EQ(cells.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            expectSame(cells.value(i), values[i], int(i));
        EXPECT_TRUE(cells.value(values.size()).isNull());
    };
    auto cells = std::make_unique<Cells>(values);
    check(*cells);
    Cells copy(*cells);
    Cells assigned;
    assigned = copy;
    cells.reset(); // copies own their values (dates, texts and other values are not shared blocks)
    check(copy);
    Cells moved(std::move(assigned));
    check(moved);
    EXPECT_TRUE(assigned.empty());
    EXPECT_TRUE(Cells(3).value(1).isNull());
}

TEST(Cells, ReadingIntoASlotNeverChangesACopyTakenFromIt)
{
    const Cells first(std::vector<QVariant> { QString("Picanha"), 1.5, QDate(2024, 1, 1) });
    const Cells second(
        std::vector<QVariant> { QString("Alcatra maturada"), 2.5, QVariant(QMetaType::fromType<QDate>()) });
    const Cells third(std::vector<QVariant> { QString("Boi"), 3.5, QDate(2024, 1, 3) });
    std::vector<QVariant> row;
    first.readAll(row);
    const QVariant kept = row[0];
    const QString keptText = row[0].toString();
    second.readAll(row);
    EXPECT_EQ(kept.toString(), "Picanha");
    EXPECT_EQ(keptText, "Picanha");
    third.readAll(row); // reuses the slot's own buffer
    EXPECT_EQ(row[0].toString(), "Boi");
    EXPECT_EQ(row[1].toDouble(), 3.5);
    EXPECT_EQ(row[2].toDate(), QDate(2024, 1, 3));
    second.readAll(row);
    EXPECT_EQ(row[0].toString(), "Alcatra maturada");
    EXPECT_TRUE(row[2].isNull());
}

// A value read from the current row stays what it was after the cursor moves, the row changes or
// the dataset closes.
TEST(Cells, FieldValuesOutliveTheRowTheyWereReadFrom)
{
    db::MemoryDataset m;
    m.AddField("NOME", db::FieldType::String, 40);
    m.CreateDataSet();
    for (const char* name : { "Picanha", "Alcatra" }) {
        m.Append();
        m.FieldByName("NOME")->SetAsString(name);
        m.Post();
    }
    m.First();
    const QVariant value = m.FieldByName("NOME")->Value();
    const QString text = m.FieldByName("NOME")->AsString();
    m.Next();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Alcatra");
    EXPECT_EQ(m.RowValue(0, 0), QVariant("Picanha"));
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Cupim");
    m.Post();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Cupim");
    m.Close();
    EXPECT_EQ(value.toString(), "Picanha");
    EXPECT_EQ(text, "Picanha");
}

// The characters of a text value; -1 for a null text or any other value.
qsizetype textOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QString && !v.isNull() && !v.toString().isNull() ? v.toString().size()
                                                                                     : -1;
}

// Whether a block keeps the value as a QVariant of its own.
bool keptWhole(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QString:
        return false;
    default:
        return !v.isNull();
    }
}

// A value of any kind written over a cell of any kind, in a block of its own and in an arena: where
// the block takes it, every cell reads back as a block built from the new values would, also in a
// copy; where it refuses (a text longer than the characters the cell held in an arena, or a text over
// a date-time), the block is as it was.
TEST(Cells, RewritingACellReadsBackAsABlockBuiltWithTheValue)
{
    std::vector<QVariant> kinds = everyKind();
    kinds.push_back(QString("Situação 🐂 'x' e mais"));
    kinds.push_back(QString("Sit"));
    db::detail::Arena arena;
    for (std::size_t from = 0; from < kinds.size(); ++from) {
        for (std::size_t to = 0; to < kinds.size(); ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            const std::vector<QVariant> before { QString("Picanha"), kinds[from], 7.5 };
            std::vector<QVariant> after = before;
            after[1] = kinds[to];
            for (const bool inArena : { false, true }) {
                Cells cells = inArena ? Cells(before, arena) : Cells(before);
                const bool taken = cells.rewrite(1, kinds[to]);
                const std::vector<QVariant>& want = taken ? after : before;
                const Cells copy(cells);
                for (std::size_t i = 0; i < want.size(); ++i) {
                    expectSame(cells.value(i), want[i], int(i));
                    expectSame(copy.value(i), want[i], int(i));
                }
                const bool sharedText = !inArena && textOf(kinds[from]) > 0;
                EXPECT_EQ(taken,
                    !(textOf(kinds[to]) > 0 && !keptWhole(kinds[from]) && !sharedText
                        && textOf(kinds[from]) < textOf(kinds[to])));
            }
        }
    }
    EXPECT_FALSE(Cells(2).rewrite(2, 1));
}

// A block of its own shares the texts it is given, and copies the characters of a text that only
// views them (QString::fromRawData), which may change or go once the block is built.
TEST(Cells, KeepTextsSharedOrCopiedWhenOnlyViewed)
{
    char16_t chars[] = u"Picanha";
    const auto view
        = [&chars](qsizetype n) { return QString::fromRawData(reinterpret_cast<const QChar*>(chars), n); };
    const QString owned = QStringLiteral("Alcatra").toUpper();
    Cells cells(std::vector<QVariant> { view(7), owned, QString("Cupim") });
    EXPECT_FALSE(Cells(cells).rewrite(2, view(7))); // a view over a shared text: built anew
    ASSERT_TRUE(cells.rewrite(0, view(3))); // into the characters the block holds
    chars[0] = u'X';
    const Cells copy(cells);
    for (const Cells* c : { static_cast<const Cells*>(&cells), &copy }) {
        EXPECT_EQ(c->value(0).toString(), "Pic");
        EXPECT_EQ(c->value(1).toString().constData(), owned.constData());
        EXPECT_EQ(c->textAt(1), owned);
        EXPECT_EQ(c->value(2).toString(), "Cupim");
    }
}

// A new row's block in an arena, built from the values written (a position written twice too),
// keeps a text that only views its characters as a copy, shares the others, and leaves the room it
// did not use to the next block without either reading the other's values.
TEST(Cells, ANewRowInAnArenaKeepsItsTextsAndItsOwnRoom)
{
    char16_t chars[] = u"Picanha";
    const QString owned = QString("Alcatra").repeated(2);
    db::detail::Arena arena;
    std::vector<QVariant> values { QString::fromRawData(reinterpret_cast<const QChar*>(chars), 7), QVariant(),
        QStringLiteral("Fraldinha"), owned, 2.5 };
    const std::vector<std::uint32_t> written { 0, 2, 3, 4, 3 };
    const Cells row(values, written, &arena);
    for (const QVariant& v : values)
        EXPECT_TRUE(v.isNull() && v.typeId() == QMetaType::UnknownType);
    std::vector<QVariant> more { QString("Cupim"), 7, QVariant(), QVariant(), QString("Acém") };
    const std::vector<std::uint32_t> all { 0, 1, 4 };
    const Cells next(more, all, &arena);
    chars[0] = u'X';
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row.value(0).toString(), "Picanha");
    EXPECT_TRUE(row.value(1).isNull());
    EXPECT_EQ(row.value(2).toString(), "Fraldinha");
    EXPECT_EQ(row.value(3).toString().constData(), owned.constData());
    EXPECT_EQ(row.value(4), QVariant(2.5));
    EXPECT_EQ(next.value(0).toString(), "Cupim");
    EXPECT_EQ(next.value(1), QVariant(7));
    EXPECT_TRUE(next.value(2).isNull() && next.value(3).isNull());
    EXPECT_EQ(next.value(4).toString(), "Acém");
    EXPECT_EQ(Cells(row).value(0).toString(), "Picanha");
}

} // namespace
