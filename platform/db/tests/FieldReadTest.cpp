#include <exception>
#include <limits>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

using namespace db;
namespace sc = db::scripted;

namespace {

std::vector<sc::Row> asRows(const std::vector<std::vector<QVariant>>& rows)
{
    return { rows.begin(), rows.end() };
}

text::Decimal dec(const char* text)
{
    return *text::Decimal::fromPlainText(QString::fromLatin1(text));
}

// What each typed read gives for the current row, a refused read as its error; so that a row read
// while browsing can be compared with the same row read from the edit buffer.
QStringList typedReads(Dataset& d)
{
    QStringList out;
    for (int i = 0; i < d.FieldCount(); ++i) {
        const Field* f = d.Fields(i);
        auto read = [&out](auto how) {
            try {
                out << how();
            } catch (const std::exception& e) {
                out << QStringLiteral("error: ") + QString::fromUtf8(e.what());
            }
        };
        read([f] { return f->AsString(); });
        read([f] { return QString::number(f->AsFloat(), 'g', 17); });
        read([f] { return f->AsDecimal().toPlainString(); });
        read([f] { return QString::number(f->AsLargeInt()); });
        read([f] { return QString::number(f->AsInteger()); });
        read([f] { return QString(f->IsNull() ? "null" : "set"); });
        // A copy into a slot holding another value, and into one holding nothing, is Value() itself.
        for (QVariant into : { QVariant(QStringLiteral("antes")), QVariant() }) {
            f->CopyValueTo(into);
            const QVariant& value = f->Value();
            out << QString(into == value && into.typeId() == value.typeId() && into.isNull() == value.isNull()
                    ? "copied"
                    : "copy differs");
        }
    }
    return out;
}

// Typed reads of a browsed row take numbers and texts from the stored row itself; they must give
// what the same reads of the row's values give in the edit buffer, for every kind of value a
// server hands over (typed and untyped nulls, numbers of another width than the column's, texts
// in number columns and numbers in text columns).
TEST(FieldReads, BrowsedRowsReadAsTheirValues)
{
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    database.Attach(session);
    const std::vector<Column> columns { { "TEXTO", FieldType::String, 20 }, { "VALOR", FieldType::Float },
        { "CODIGO", FieldType::Integer }, { "GRANDE", FieldType::LargeInt } };
    const QVariant typedNull { QMetaType::fromType<QString>() };
    const std::vector<std::vector<QVariant>> rows {
        { QStringLiteral("Picanha"), 2.675, 7, qlonglong(1) << 40 },
        { QString(), QVariant(), QVariant(), QVariant() },
        { QStringLiteral(""), typedNull, QVariant(QMetaType::fromType<double>()),
            QVariant(QMetaType::fromType<int>()) },
        { 12.5, 10, qlonglong(-3), 4.5 },
        { QStringLiteral("  "), QStringLiteral("1,25"), QStringLiteral("x"), QStringLiteral("99") },
        { QVariant(), QStringLiteral(""), QString(), QStringLiteral("") },
        { -0.1, 1e300, std::numeric_limits<double>::infinity(), 3e9 },
        { QVariant::fromValue(dec("1.005")), QVariant::fromValue(dec("-2.50")), true, QDate(2024, 5, 1) },
    };
    server.addResult("^SELECT \\* FROM VALORES$", columns, asRows(rows));
    Query q("Data_Base");
    q.SetName("Q_Valores");
    q.SQL().Add("SELECT * FROM VALORES");
    q.SetCachedUpdates(true); // so that a row can be put in edit state
    q.Open();
    ASSERT_EQ(q.RecordCount(), int(rows.size()));
    for (int r = 1; r <= q.RecordCount(); ++r) {
        q.SetRecNo(r);
        const QStringList browsed = typedReads(q);
        q.Edit();
        EXPECT_EQ(browsed, typedReads(q)) << "row " << r;
        q.Cancel();
        // Read again after the cursor came back, and after a read through Value() filled the row.
        EXPECT_EQ(browsed, typedReads(q)) << "row " << r;
        for (int i = 0; i < q.FieldCount(); ++i)
            (void)q.Fields(i)->Value();
        EXPECT_EQ(browsed, typedReads(q)) << "row " << r;
    }
}

// A cursor that hands its rows over only cell by cell (as a driver without bulk reading does).
class CellByCell : public Connection {
public:
    explicit CellByCell(Connection& inner)
        : m_inner(inner)
    {
    }
    std::unique_ptr<Cursor> execute(const QString& sql, const std::vector<BoundParam>& params) override
    {
        struct Forward : Cursor {
            std::unique_ptr<Cursor> inner;
            const std::vector<Column>& columns() const override { return inner->columns(); }
            bool next() override { return inner->next(); }
            QVariant value(int column) const override { return inner->value(column); }
            void valueInto(int column, QVariant& slot) const override { inner->valueInto(column, slot); }
            int rowsAffected() const override { return inner->rowsAffected(); }
        };
        auto cursor = std::make_unique<Forward>();
        cursor->inner = m_inner.execute(sql, params);
        return cursor;
    }
    void startTransaction() override { m_inner.startTransaction(); }
    void commit() override { m_inner.commit(); }
    void rollback() override { m_inner.rollback(); }
    bool inTransaction() const override { return m_inner.inTransaction(); }
    QString userName() const override { return m_inner.userName(); }

private:
    Connection& m_inner;
};

// Rows the scripted server hands over whole are stored as the same rows read cell by cell: every
// value with its type, null or empty, for each kind of value a handler answers.
TEST(FieldReads, RowsHandedOverWholeHoldWhatCellByCellReadsGive)
{
    sc::Server server;
    sc::Connection session { server };
    CellByCell cellByCell { session };
    Database whole { "Inteira" };
    whole.Attach(session);
    Database byCell { "PorCelula" };
    byCell.Attach(cellByCell);
    const QDate day(2024, 5, 1);
    const std::vector<std::vector<QVariant>> rows {
        { QStringLiteral("Picanha"), 2.675, 7, qlonglong(1) << 40, true, day },
        { QString(), QVariant(), QStringLiteral(""), QVariant(QMetaType::fromType<double>()), false,
            QDate() },
        { QVariant(4000000000u), QVariant(qulonglong(1) << 63), QDateTime(day, QTime(8, 30)),
            QDateTime(day, QTime(8, 30), Qt::UTC), QVariant::fromValue(dec("-2.50")), QByteArray("x") },
        { QStringLiteral("Não cabe em Latin-1: €"), -0.0, -1, qlonglong(-1), QVariant(), day.addDays(-1) },
    };
    std::vector<Column> columns;
    for (int i = 0; i < 6; ++i)
        columns.push_back({ QStringLiteral("C%1").arg(i), FieldType::String, 30 });
    server.addHandler(
        "^SELECT \\* FROM VALORES$", [&](sc::Call&) { return sc::Answer::result(columns, rows); });
    Query a("Inteira");
    Query b("PorCelula");
    for (Query* q : { &a, &b }) {
        q->SQL().Add("SELECT * FROM VALORES");
        q->Open();
        ASSERT_EQ(q->RecordCount(), int(rows.size()));
    }
    for (int r = 1; r <= a.RecordCount(); ++r) {
        a.SetRecNo(r);
        b.SetRecNo(r);
        for (int i = 0; i < a.FieldCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << i);
            const QVariant got = a.Fields(i)->Value();
            const QVariant want = b.Fields(i)->Value();
            EXPECT_EQ(got.metaType(), want.metaType());
            EXPECT_EQ(got.isNull(), want.isNull());
            EXPECT_EQ(got, want);
            if (want.typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
            }
            if (want.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec());
            }
        }
        EXPECT_EQ(typedReads(a), typedReads(b)) << "row " << r;
    }
}

// A stored double reads as the decimal of its shortest text, browsed or edited, whole numbers
// around 2^53 and signed zeros included; an integer as itself.
TEST(FieldReads, NumbersReadAsTheDecimalsOfTheirShortestText)
{
    MemoryDataset m;
    m.AddField("VALOR", FieldType::Float);
    m.AddField("CODIGO", FieldType::Integer);
    m.CreateDataSet();
    const double numbers[] = { 0.0, -0.0, 3.0, -7.0, 9007199254740991.0, 9007199254740992.0,
        -9007199254740992.0, 1e20, 2.675, -0.1, 123456.0001, 2147483647.5 };
    for (const double n : numbers) {
        SCOPED_TRACE(n);
        m.Append();
        m.FieldByName("VALOR")->SetAsFloat(n);
        m.FieldByName("CODIGO")->SetAsInteger(-42);
        EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal(), text::Decimal::fromDouble(n));
        m.Post();
        EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal(), text::Decimal::fromDouble(n));
        EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal().toPlainString(),
            text::Decimal::fromDouble(n).toPlainString());
        EXPECT_EQ(m.FieldByName("CODIGO")->AsDecimal(), text::Decimal(-42));
    }
}

// A posted row reads back as posted, also for a field read before and after other fields changed.
TEST(FieldReads, PostedValuesReadBackTyped)
{
    MemoryDataset m;
    m.AddField("NOME", FieldType::String, 20);
    m.AddField("VALOR", FieldType::Float);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("NOME")->SetAsString("Alcatra");
    m.FieldByName("VALOR")->SetAsDecimal(dec("45.50"));
    m.Post();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Alcatra");
    EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal().toPlainString(), "45.5");
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Maminha de alcatra");
    m.FieldByName("VALOR")->Clear();
    m.Post();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Maminha de alcatra");
    EXPECT_TRUE(m.FieldByName("VALOR")->IsNull());
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), 0);
    EXPECT_EQ(m.FieldByName("VALOR")->AsString(), "");
}

// Field names are found without regard to case however they are written in the code; a name
// with spaces around it or with letters outside ASCII is found too, and one that names no field
// is refused naming it.
TEST(FieldNames, FoundHoweverWritten)
{
    MemoryDataset m;
    m.SetName("M_Itens");
    m.AddField("COD_MATERIAL", FieldType::Integer);
    m.AddField("DESCRIÇÃO", FieldType::String, 40);
    m.AddField("Cod_Material_Fornecedor", FieldType::String, 20);
    m.CreateDataSet();
    const Field* codigo = m.Fields(0);
    const Field* descricao = m.Fields(1);
    const Field* fornecedor = m.Fields(2);

    EXPECT_EQ(m.FieldByName("COD_MATERIAL"), codigo);
    EXPECT_EQ(m.FieldByName("cod_material"), codigo);
    EXPECT_EQ(m.FieldByName(QLatin1StringView("Cod_Material")), codigo);
    EXPECT_EQ(m.FieldByName(QStringLiteral("cod_MATERIAL")), codigo);
    EXPECT_EQ(m.FieldByName(QStringLiteral(" COD_MATERIAL ")), codigo);
    EXPECT_EQ(m.FieldByName("COD_MATERIAL_FORNECEDOR"), fornecedor);
    EXPECT_EQ(m.FieldByName("DESCRIÇÃO"), descricao); // UTF-8
    EXPECT_EQ(m.FieldByName("descrição"), descricao);
    EXPECT_EQ(m.FieldByName(QLatin1StringView("DESCRI\xc7\xc3O")), descricao); // Latin-1
    EXPECT_EQ(m.FieldByName(QStringLiteral("Descrição")), descricao);

    EXPECT_EQ(m.FindField("COD_MATERIA"), nullptr);
    EXPECT_EQ(m.FindField(QLatin1StringView("COD_MATERIAL_")), nullptr);
    EXPECT_EQ(m.FindField(QString()), nullptr);
    try {
        m.FieldByName("QUANTIDADE");
        FAIL() << "no such field";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("M_Itens: campo 'QUANTIDADE' não encontrado"));
    }
    EXPECT_THROW(m.FieldByName("AÇÃO"), DatasetError);
}

// Fields defined one by one, past the sizes where the name index grows, are each found by name
// at every step, and a name already defined is refused however its case is written.
TEST(FieldNames, FoundWhileTheTableIsDefined)
{
    MemoryDataset m;
    m.SetName("M_Larga");
    std::vector<Field*> definidos;
    for (int k = 0; k < 70; ++k) {
        const QString nome
            = k % 7 == 3 ? QStringLiteral("AÇÃO_%1").arg(k) : QStringLiteral("CAMPO_%1").arg(k);
        definidos.push_back(m.AddField(nome, FieldType::Integer));
        for (int j = 0; j <= k; ++j) {
            const QString nomeJ = definidos[std::size_t(j)]->FieldName();
            ASSERT_EQ(m.FindField(nomeJ), definidos[std::size_t(j)]) << nomeJ.toStdString() << " at " << k;
            ASSERT_EQ(m.FindField(nomeJ.toLower()), definidos[std::size_t(j)]) << nomeJ.toStdString();
        }
        ASSERT_EQ(m.FindField(QStringLiteral("CAMPO_%1").arg(k + 1)), nullptr);
    }
    EXPECT_THROW(m.AddField(QStringLiteral("campo_11"), FieldType::Integer), DatasetError);
    EXPECT_THROW(m.AddField(QStringLiteral("ação_3"), FieldType::Integer), DatasetError);
    m.CreateDataSet();
    EXPECT_EQ(m.FieldByName("CAMPO_69"), definidos.back());
}

// A query opened again with other columns finds the new fields by name and no longer the old.
TEST(FieldNames, FollowTheColumnsOfEachOpen)
{
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };
    database.Attach(session);
    server.addResult("^SELECT A$", { { "CODIGO", FieldType::Integer }, { "NOME", FieldType::String, 10 } },
        asRows({ { 1, QStringLiteral("um") } }));
    server.addResult("^SELECT B$", { { "NOME", FieldType::String, 10 }, { "VALOR", FieldType::Float } },
        asRows({ { QStringLiteral("dois"), 2.5 } }));
    Query q("Data_Base");
    q.SQL().Add("SELECT A");
    q.Open();
    EXPECT_EQ(q.FieldByName("codigo")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("nome")->AsString(), "um");
    q.SQL().SetText("SELECT B");
    q.Open();
    EXPECT_EQ(q.FindField("CODIGO"), nullptr);
    EXPECT_EQ(q.FieldByName("nome")->AsString(), "dois");
    EXPECT_EQ(q.FieldByName("Valor")->AsFloat(), 2.5);
}

// Setting a parameter anew leaves the values an earlier run was bound with as they were.
TEST(ParamValues, SetAnewLeaveEarlierBindingsAlone)
{
    Params params;
    Param* n = params.Add("N");
    Param* s = params.Add("S");
    Param* i = params.Add("I");
    Param* v = params.Add("V");
    n->SetAsFloat(1.5);
    s->SetAsString("um");
    i->SetAsInteger(1);
    v->SetValue(10);
    const std::vector<BoundParam> first = params.bound("Q");
    n->SetAsDecimal(dec("2.25"));
    s->SetAsString("dois");
    i->SetAsInteger(2);
    v->SetValue(20);
    const std::vector<BoundParam> second = params.bound("Q");
    n->SetAsDecimal(dec("0.1234567890123456789")); // kept as a decimal
    v->SetValue(QStringLiteral("trinta"));
    const std::vector<BoundParam> third = params.bound("Q");

    EXPECT_EQ(first[0].value, QVariant(1.5));
    EXPECT_EQ(first[1].value, QVariant(QStringLiteral("um")));
    EXPECT_EQ(first[2].value, QVariant(1));
    EXPECT_EQ(first[3].value, QVariant(10));
    EXPECT_EQ(second[0].value, QVariant(2.25));
    EXPECT_EQ(second[1].value, QVariant(QStringLiteral("dois")));
    EXPECT_EQ(second[2].value, QVariant(2));
    EXPECT_EQ(second[3].value, QVariant(20));
    EXPECT_EQ(third[0].value.value<text::Decimal>().toPlainString(), "0.1234567890123456789");
    EXPECT_EQ(third[3].value, QVariant(QStringLiteral("trinta")));
    EXPECT_EQ(third[3].type, ParamType::Integer); // the type the first value gave
}

// Parameters are found by a name written in the code as by any other text.
TEST(ParamValues, FoundByNameHoweverWritten)
{
    Params params;
    params.setOwnerName("Q_Nota");
    Param* chave = params.Add("CHAVE");
    Param* acao = params.Add("AÇÃO");
    EXPECT_EQ(params.ParamByName("CHAVE"), chave);
    EXPECT_EQ(params.ParamByName("chave"), chave);
    EXPECT_EQ(params.ParamByName("ação"), acao);
    EXPECT_EQ(params.FindParam("CHAVES"), nullptr);
    try {
        params.ParamByName("SERIE");
        FAIL() << "no such parameter";
    } catch (const DatasetError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Q_Nota: parâmetro 'SERIE' não encontrado"));
    }
}

// A query finds its database by name again once databases were made, renamed or destroyed.
TEST(QueryDatabase, FoundAgainAfterTheDatabasesChange)
{
    sc::Server server;
    sc::Connection session { server };
    server.addResult("^SELECT 1$", { { "N", FieldType::Integer } }, asRows({ { 1 } }));
    Query q("Base_Trocada");
    q.SQL().Add("SELECT 1");
    {
        Database first { "Base_Trocada" };
        first.Attach(session);
        EXPECT_EQ(&q.database(), &first);
        q.Open();
        q.Close();
    }
    EXPECT_THROW(q.database(), DatasetError);
    Database second { "Outra" };
    second.Attach(session);
    EXPECT_THROW(q.database(), DatasetError);
    second.SetDatabaseName("base_trocada");
    EXPECT_EQ(&q.database(), &second);
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 1);
    q.Close();
    second.SetDatabaseName("Outra");
    EXPECT_THROW(q.database(), DatasetError);
}

} // namespace

namespace {

// A read as text, or "error" when it is refused.
template<typename Read> QString readOrError(Read read)
{
    try {
        return read();
    } catch (const std::exception&) {
        return QStringLiteral("error");
    }
}

} // namespace

// Rows read straight from the statement (ReadRows) read as the fields of the same rows opened as a
// dataset, through a cursor that hands its rows over whole and through one read cell by cell; a
// column the result lacks is refused naming it, and the query is not opened.
TEST(FieldReads, RowsReadStraightFromTheStatementReadAsTheirFields)
{
    sc::Server server;
    sc::Connection session { server };
    CellByCell cellByCell { session };
    Database whole { "Inteira" };
    whole.Attach(session);
    Database byCell { "PorCelula" };
    byCell.Attach(cellByCell);
    const QDate day(2024, 5, 1);
    const std::vector<Column> columns { { "TEXTO", FieldType::String, 20 }, { "VALOR", FieldType::Float },
        { "CODIGO", FieldType::Integer }, { "DIA", FieldType::Date } };
    const std::vector<std::vector<QVariant>> rows {
        { QStringLiteral("Picanha"), 2.675, 7, day },
        { QString(), QVariant(), QVariant(QMetaType::fromType<int>()), QVariant() },
        { QStringLiteral("12"), QStringLiteral("1,25"), QStringLiteral("x"), QDateTime(day, QTime(8, 30)) },
        { 12.5, qlonglong(1) << 40, 4.5, QStringLiteral("") },
        { QVariant::fromValue(dec("-2.50")), true, 3e9, QByteArray("b") },
    };
    server.addResult("^SELECT \\* FROM VALORES$", columns, asRows(rows));
    for (const char* base : { "Inteira", "PorCelula" }) {
        SCOPED_TRACE(base);
        Query opened(QString::fromLatin1(base));
        Query straight(QString::fromLatin1(base));
        for (Query* q : { &opened, &straight })
            q->SQL().Add("SELECT * FROM VALORES");
        opened.Open();
        int r = 0;
        straight.ReadRows({ "texto", "VALOR", "CODIGO", "DIA" }, [&](const ResultRow& row) {
            opened.SetRecNo(++r);
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << i);
                const Field* f = opened.Fields(i);
                EXPECT_EQ(row.text(i), f->AsString());
                EXPECT_EQ(row.isNull(i), f->IsNull());
                EXPECT_EQ(row.value(i).metaType(), f->Value().metaType());
                EXPECT_EQ(row.value(i), f->Value());
                if (f->Value().typeId() == QMetaType::QDate || f->Value().typeId() == QMetaType::QDateTime)
                    continue; // a date is no number in a row read straight
                EXPECT_EQ(readOrError([&] { return QString::number(row.number(i), 'g', 17); }),
                    readOrError([&] { return QString::number(f->AsFloat(), 'g', 17); }));
                EXPECT_EQ(readOrError([&] { return QString::number(row.integer(i)); }),
                    readOrError([&] { return QString::number(f->AsInteger()); }));
                EXPECT_EQ(readOrError([&] { return row.decimal(i).toPlainString(); }),
                    readOrError([&] { return f->AsDecimal().toPlainString(); }));
            }
        });
        EXPECT_EQ(r, int(rows.size()));
        EXPECT_FALSE(straight.Active());
        try {
            straight.ReadRows(
                { "TEXTO", "PRECO" }, [](const ResultRow&) { FAIL() << "no row is handed over"; });
            FAIL() << "a column the result lacks is refused";
        } catch (const DatasetError& e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf("'PRECO'"), -1) << e.what();
        }
    }
}
