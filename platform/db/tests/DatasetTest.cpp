/*
 * Exercises the in-memory dataset: moving, filtering, sorting, bookmarks, cached updates, field
 * conversions and events, and the notices that a DataSource passes on to its links. Many tests
 * share a fixture of four rows, whose codes stand in the order 3, 1, 2, 4, and the expected lists
 * depend on that order. Writing follows one path: Edit, Insert or Append begins an edit, field
 * setters change the row, then Post stores it or Cancel drops it. Fields show the row under the
 * cursor, while RowValue takes a zero-based row number and leaves the cursor alone. Texts use a
 * decimal comma and day-first dates.
 */
#include <algorithm>
#include <functional>
#include <random>

#include "platform/core/Abort.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Products of a mapping form: code, name, amount, date.
struct Products : ::testing::Test {
    MemoryDataset m;

    // The rows are out of code order, two names differ only in case and one amount is null, so the
    // tests can tell these cases apart. First leaves the cursor on code 3, where each test begins.
    void SetUp() override
    {
        m.SetName("M_Produtos");
        m.AddField("CODIGO", FieldType::Integer);
        m.AddField("NOME", FieldType::String, 40);
        m.AddField("VALOR", FieldType::Float);
        m.AddField("DATA", FieldType::DateTime);
        m.CreateDataSet();
        add(3, "Picanha", 79.9, QDate(2024, 5, 1));
        add(1, "alcatra", 45.5, QDate(2024, 5, 2));
        add(2, "Alcatra", 10, QDate(2024, 5, 3));
        add(4, "Maminha", QVariant(), QDate(2024, 5, 4));
        m.First();
    }

    // Adds the row at the end and leaves the cursor on it, back in browse state. A null value
    // leaves VALOR null.
    void add(int code, const QString& name, const QVariant& value, const QDate& date)
    {
        m.Append();
        m.FieldByName("CODIGO")->SetAsInteger(code);
        m.FieldByName("NOME")->SetAsString(name);
        m.FieldByName("VALOR")->SetValue(value);
        m.FieldByName("DATA")->SetAsDateTime(QDateTime(date, QTime(0, 0)));
        m.Post();
    }

    // Lists the codes of the rows as they are shown, after filter and sort, without moving the
    // cursor.
    QList<int> codes()
    {
        QList<int> out;
        for (int r = 0; r < m.RecordCount(); ++r)
            out << m.RowValue(r, m.FieldByName("CODIGO")->Index()).toInt();
        return out;
    }
};

TEST_F(Products, NavigationFlags)
{
    EXPECT_TRUE(m.Bof());
    EXPECT_FALSE(m.Eof());
    // Moving back from the first row is no error: the cursor stays on record 1, since RecNo counts
    // from 1.
    m.Prior();
    EXPECT_TRUE(m.Bof());
    EXPECT_EQ(m.RecNo(), 1);
    m.Last();
    EXPECT_TRUE(m.Eof());
    m.Next();
    EXPECT_TRUE(m.Eof());
    EXPECT_EQ(m.RecNo(), 4);
    // Record 2 holds code 1. Going there from the end clears Eof, as neither end has been reached.
    m.SetRecNo(2);
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 1);
    EXPECT_FALSE(m.Eof() || m.Bof());
    m.EmptyTable();
    // With no rows, both ends are reached at once and RecNo is 0, a number no row has.
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_TRUE(m.Eof() && m.Bof());
    EXPECT_EQ(m.RecNo(), 0);
}

TEST_F(Products, FilterExpressions)
{
    // Text compares with case, so 'Alcatra' finds code 2 and not code 1. Unlike in SQL, = NULL
    // finds the null amount, and a null is not below 50. The date is read day first: after 2 May
    // leaves codes 2 and 4, whereas 5 February would let all four rows through.
    const struct {
        const char* filter;
        QList<int> codes;
    } cases[] = {
        { "CODIGO > 2", { 3, 4 } },
        { "NOME = 'Alcatra'", { 2 } },
        { "NOME <> 'Alcatra' and VALOR < 50", { 1 } },
        { "CODIGO = 1 or [CODIGO] >= 4", { 1, 4 } },
        { "VALOR = NULL", { 4 } },
        { "not (CODIGO <= 2) and VALOR <> null", { 3 } },
        { "DATA > '02/05/2024'", { 2, 4 } },
    };
    // With filtering already on, each SetFilter below takes effect at once.
    m.SetFiltered(true);
    for (const auto& c : cases) {
        m.SetFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(codes(), c.codes) << c.filter;
        EXPECT_EQ(m.RecordCount(), c.codes.size()) << c.filter;
    }
    m.SetFiltered(false);
    EXPECT_EQ(m.RecordCount(), 4);
    m.SetFilter("NADA = 1");
    // While filtering is off, a filter on an unknown field is accepted. The error comes when it is
    // switched on, and the switch stays off.
    EXPECT_THROW(m.SetFiltered(true), DatasetError);
    EXPECT_FALSE(m.Filtered());
}

TEST_F(Products, PostedRowLeavesFilter)
{
    m.SetFilter("VALOR > 20");
    m.SetFiltered(true);
    // The null amount of code 4 does not pass VALOR > 20, and neither does the 10 of code 2.
    ASSERT_EQ(codes(), QList<int>({ 3, 1 }));
    m.Edit();
    m.FieldByName("VALOR")->SetAsFloat(5);
    // The amount 5 fails the filter, so the row leaves the list when it is posted, and code 1 is
    // the only one still shown.
    m.Post();
    EXPECT_EQ(codes(), QList<int>({ 1 }));
}

TEST_F(Products, Locate)
{
    const struct {
        const char* fields;
        QVariant values;
        LocateOptions options;
        // "ALCA" finds code 1, not 2, because both names match and the row of code 1 comes first.
        // Several fields are separated by semicolons, with their values in a list in the same
        // order.
        int found; // code of the row found, 0 for none
    } cases[] = {
        { "NOME", "Alcatra", NoLocateOptions, 2 },
        { "NOME", "alcatra", NoLocateOptions, 1 },
        { "nome", "ALCA", CaseInsensitive | PartialKey, 1 },
        { "NOME", "Alca", NoLocateOptions, 0 },
        { "CODIGO;NOME", QVariantList { 2, "alcatra" }, CaseInsensitive, 2 },
        { "VALOR", "10", NoLocateOptions, 2 },
        { "VALOR", QVariant(), NoLocateOptions, 4 },
        { "DATA", QDate(2024, 5, 3), NoLocateOptions, 2 },
    };
    for (const auto& c : cases) {
        // Each search starts with the cursor on code 4, so a search that finds nothing must leave
        // it there; hence the 4 expected below.
        m.Last();
        const bool found = m.Locate(QString::fromUtf8(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.found != 0) << c.fields;
        EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), c.found ? c.found : 4) << c.fields;
    }
    // A value that cannot be turned into the field's type is an error, not a search without a
    // match, while the text "10" above is turned into the number.
    EXPECT_THROW(m.Locate("VALOR", "abc"), DatasetError);
    EXPECT_THROW(m.Locate("NAO_HA", 1), DatasetError);
    EXPECT_EQ(m.Lookup("CODIGO", 3, "NOME"), QVariant("Picanha"));
}

TEST_F(Products, BookmarksFollowTheirRow)
{
    // Record 3 holds code 2. The insert and the sort change its position, but the bookmark must
    // still lead to code 2.
    m.SetRecNo(3);
    const Bookmark mark = m.GetBookmark();
    m.First();
    m.Insert();
    m.FieldByName("CODIGO")->SetAsInteger(9);
    m.Post();
    m.SortOnFields("NOME;CODIGO", true);
    EXPECT_TRUE(m.BookmarkValid(mark));
    m.GotoBookmark(mark);
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 2);
    m.Delete();
    EXPECT_FALSE(m.BookmarkValid(mark));
    EXPECT_THROW(m.GotoBookmark(mark), DatasetError);
}

// Inserts, deletes and cancelled inserts anywhere, with a filter switched on and off between them:
// the rows shown, the cursor's row and every bookmark follow a plain list of the codes.
TEST(DatasetRows, EditsAnywhereKeepRowsAndBookmarksInStep)
{
    MemoryDataset m;
    // The field is not tied to one row: it reads and writes whichever row the cursor is on, so one
    // pointer serves the whole test.
    Field* code = m.AddField("CODIGO", FieldType::Integer);
    m.CreateDataSet();
    std::vector<int> model;
    std::vector<std::pair<int, Bookmark>> marks; // code, bookmark
    std::vector<Bookmark> gone;
    int next = 0;
    std::mt19937 random(11);
    const auto shown = [&] {
        std::vector<int> out;
        for (int r = 0; r < m.RecordCount(); ++r)
            out.push_back(m.RowValue(r, code->Index()).toInt());
        return out;
    };
    for (int step = 0; step < 600; ++step) {
        const int size = static_cast<int>(model.size());
        const int at = size == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(size));
        // The model counts from 0 and RecNo from 1, so position 4 in the model is record 5.
        m.SetRecNo(at + 1);
        // Out of ten draws, 0 to 3 insert, 4 appends, 5 cancels an insert, 6 to 8 delete and 9
        // switches the filter. An empty dataset gets an insert whatever is drawn.
        const unsigned what = random() % 10;
        if (size == 0 || what < 4) {
            m.Insert();
            code->SetAsInteger(++next);
            m.Post();
            // Insert puts the new row before the current one, so in the model the code goes in at
            // the same position and pushes the current one down.
            model.insert(model.begin() + (size == 0 ? 0 : at), next);
            marks.emplace_back(next, m.GetBookmark());
        } else if (what < 5) {
            m.Append();
            code->SetAsInteger(++next);
            m.Post();
            model.push_back(next);
            marks.emplace_back(next, m.GetBookmark());
        } else if (what < 6) {
            m.Insert();
            code->SetAsInteger(-1);
            m.Cancel();
            // Cancelling the insert brings the cursor back to the row it was on.
            EXPECT_EQ(m.RecNo(), at + 1);
        } else if (what < 9) {
            // The bookmark has to be taken before the delete, because afterwards the cursor is no
            // longer on this row.
            const Bookmark mark = m.GetBookmark();
            m.Delete();
            model.erase(model.begin() + at);
            gone.push_back(mark);
        } else {
            // Codes count up from 1, so the filter hides nothing. Switching it on and off makes
            // the dataset work out its rows again, and they must come back in the same order.
            m.SetFilter("CODIGO > 0");
            m.SetFiltered(true);
            m.SetFiltered(false);
        }
        ASSERT_EQ(shown(), model) << "step " << step;
    }
    for (const auto& [c, mark] : marks) {
        // Codes are never used twice, so a code absent from the model means that its row was
        // deleted; those bookmarks are checked in the next loop.
        if (std::find(model.begin(), model.end(), c) == model.end())
            continue;
        ASSERT_TRUE(m.BookmarkValid(mark));
        m.GotoBookmark(mark);
        EXPECT_EQ(code->AsInteger(), c);
    }
    for (const Bookmark& mark : gone)
        EXPECT_FALSE(m.BookmarkValid(mark));
    const Bookmark last = m.GetBookmark();
    m.Close();
    m.Open();
    EXPECT_FALSE(m.BookmarkValid(last)); // rows of an earlier open are not found again
}

// Many cached inserts deleted again leave nothing pending; the other cached changes stay, in order,
// and CancelUpdates gives back the rows as they were.
TEST(DatasetRows, DeletedCachedInsertsLeaveTheOtherChangesAlone)
{
    MemoryDataset m;
    Field* code = m.AddField("CODIGO", FieldType::Integer);
    m.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        m.Append();
        code->SetAsInteger(i);
        m.Post();
    }
    // The three rows were posted before this point, so they count as the original rows that
    // CancelUpdates goes back to.
    m.SetCachedUpdates(true);
    for (int i = 0; i < 200; ++i) {
        // Each insert goes in before the first row, so the 200 new rows end up ahead of the three
        // original ones.
        m.First();
        m.Insert();
        code->SetAsInteger(100 + i);
        m.Post();
    }
    EXPECT_TRUE(m.UpdatesPending());
    m.Last();
    m.Edit();
    code->SetAsInteger(33);
    m.Post();
    m.First();
    // With the cursor on the first row, 200 deletes take away just the inserted rows and leave
    // codes 1, 2 and 33.
    for (int i = 0; i < 200; ++i)
        m.Delete();
    EXPECT_EQ(m.RecordCount(), 3);
    EXPECT_TRUE(m.UpdatesPending()); // the change of the last row
    m.CancelUpdates();
    EXPECT_FALSE(m.UpdatesPending());
    std::vector<int> codes;
    for (m.First(); !m.Eof(); m.Next())
        codes.push_back(code->AsInteger());
    EXPECT_EQ(codes, (std::vector<int> { 1, 2, 3 }));

    for (int i = 0; i < 100; ++i) {
        m.Append();
        code->SetAsInteger(200 + i);
        m.Post();
        // An insert and the delete of the same row cancel out, so none of the 100 rounds leaves a
        // change behind.
        m.Delete();
    }
    EXPECT_FALSE(m.UpdatesPending());
    m.First();
    m.Delete();
    EXPECT_TRUE(m.UpdatesPending());
    // Unlike CancelUpdates, this keeps the changes and only stops counting them as pending: the
    // deleted row does not come back, and two rows remain.
    m.CommitUpdates();
    EXPECT_FALSE(m.UpdatesPending());
    EXPECT_EQ(m.RecordCount(), 2);
}

TEST_F(Products, SortOnSeveralFields)
{
    // Without case, the names of codes 1 and 2 are equal, so the second field puts 1 before 2.
    // Maminha and Picanha follow.
    m.SortOnFields("NOME;CODIGO", true);
    EXPECT_EQ(codes(), QList<int>({ 1, 2, 4, 3 }));
    // In descending order the amounts run 79.9, 45.5, 10 and then null: a null sorts below every
    // number.
    m.SortOnFields("VALOR", false, true);
    EXPECT_EQ(codes(), QList<int>({ 3, 1, 2, 4 }));
}

TEST_F(Products, FieldConversionsAndDisplay)
{
    m.Locate("CODIGO", 3);
    Field* valor = m.FieldByName("VALOR");
    EXPECT_EQ(valor->AsString(), "79,9");
    // The integer reading rounds: 79.9 gives 80, where cutting off the decimals would give 79.
    EXPECT_EQ(valor->AsInteger(), 80);
    // The part after the semicolon is for negative amounts, so -2 is shown in brackets and without
    // a minus sign.
    valor->SetDisplayFormat("#,0.00;(#,0.00)");
    m.Edit();
    // The dot separates thousands and the comma decimals, so this is 1234.5.
    valor->SetAsString("1.234,5");
    EXPECT_DOUBLE_EQ(valor->AsFloat(), 1234.5);
    EXPECT_EQ(valor->DisplayText(), "1.234,50");
    valor->SetAsFloat(-2);
    EXPECT_EQ(valor->DisplayText(), "(2,00)");
    Field* data = m.FieldByName("DATA");
    data->SetAsString("31/12/2024 23:59");
    EXPECT_EQ(data->AsDateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    // The format changes only the text shown. The time 23:59 stays in the value.
    data->SetDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(data->DisplayText(), "31/12/2024");
    // Text with the right form still has to be a real date: February has no day 31, and it is not
    // carried over into March.
    EXPECT_THROW(data->SetAsString("31/02/2024"), DatasetError);
    EXPECT_THROW(m.FieldByName("CODIGO")->SetAsFloat(1e12), DatasetError);
    // An empty text in a text field is stored as null.
    m.FieldByName("NOME")->SetAsString("");
    EXPECT_TRUE(m.FieldByName("NOME")->IsNull());
    m.Cancel();
    EXPECT_EQ(valor->AsFloat(), 79.9);
}

TEST_F(Products, ValidateChangeAndRequired)
{
    Field* nome = m.FieldByName("NOME");
    // An exception from OnValidate stops the write: the old value comes back and OnChange is not
    // called, so the list of changes holds just "Cupim".
    nome->OnValidate = [](Field& f) {
        if (f.AsString() == "X")
            throw ui::Abort();
    };
    QStringList changes;
    nome->OnChange = [&](Field& f) { changes << f.AsString(); };
    m.Edit();
    EXPECT_THROW(nome->SetAsString("X"), ui::Abort);
    EXPECT_EQ(nome->AsString(), "Picanha");
    nome->SetAsString("Cupim");
    EXPECT_EQ(changes, QStringList({ "Cupim" }));
    // A required field may be cleared during the edit; it is Post that refuses the null, naming
    // the field by its display label.
    m.FieldByName("VALOR")->SetRequired(true);
    m.FieldByName("VALOR")->SetDisplayLabel("Valor unitário");
    m.FieldByName("VALOR")->Clear();
    try {
        m.Post();
        FAIL() << "a required field without a value was posted";
    } catch (const DatasetError& e) {
        EXPECT_TRUE(e.text().contains("Valor unitário")) << e.text().toStdString();
    }
    // A refused Post keeps the edit open, so the value can still be filled in.
    EXPECT_EQ(m.State(), DataSetState::Edit);
    // Refused in a new row, whose field held nothing: it holds nothing again.
    m.Cancel();
    m.Append();
    EXPECT_THROW(nome->SetAsString("X"), ui::Abort);
    EXPECT_TRUE(nome->Value().isNull());
    // The field goes back to a null without a type, as it was before the write, and not to a null
    // text.
    EXPECT_EQ(nome->Value().typeId(), QMetaType::UnknownType);
    nome->SetReadOnly(true);
    EXPECT_THROW(nome->SetAsString("Y"), DatasetError);
}

TEST_F(Products, ReentrantEditFromFieldEvents)
{
    // A change of CODIGO posts the row and fills NOME in a second edit of the same dataset.
    m.FieldByName("CODIGO")->OnChange = [](Field& f) {
        // OnChange runs inside the setter, so the edit in which CODIGO was written is posted here
        // and a second one begun and ended before the setter returns. Writing NOME does not call
        // this handler again, as it belongs to CODIGO.
        Dataset& d = *f.DataSet();
        d.Post();
        d.Edit();
        d.FieldByName("NOME")->SetAsString(QStringLiteral("Produto %1").arg(f.AsInteger()));
        d.Post();
    };
    m.Edit();
    m.FieldByName("CODIGO")->SetAsInteger(7);
    EXPECT_EQ(m.State(), DataSetState::Browse);
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Produto 7");
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 7);
}

TEST_F(Products, EditsOneAfterAnotherShowEachRowsOwnValues)
{
    // Each edit starts from its own row, whatever the previous one left in the edit buffer: names
    // longer and shorter than the last, a null amount after a number; the texts handed to the
    // fields are stored as given and stay as they were.
    QStringList dados;
    for (m.First(); !m.Eof(); m.Next()) {
        const QString nome = m.FieldByName("NOME")->AsString();
        const QVariant valor = m.FieldByName("VALOR")->Value();
        const QDateTime data = m.FieldByName("DATA")->AsDateTime();
        m.Edit();
        EXPECT_EQ(m.FieldByName("NOME")->AsString(), nome);
        EXPECT_EQ(m.FieldByName("VALOR")->Value(), valor);
        EXPECT_EQ(m.FieldByName("DATA")->AsDateTime(), data);
        // Records 1 and 3 get a longer name and records 2 and 4 only two letters, so "alcatra"
        // becomes "al". Neighbouring edits thus need texts of different length.
        dados << (m.RecNo() % 2 ? nome + QStringLiteral(" do dianteiro") : nome.left(2));
        m.FieldByName("NOME")->SetAsString(dados.back());
        m.Post();
    }
    const QStringList esperados = { "Picanha do dianteiro", "al", "Alcatra do dianteiro", "Ma" };
    EXPECT_EQ(dados, esperados);
    for (int r = 0; r < m.RecordCount(); ++r)
        EXPECT_EQ(m.RowValue(r, m.FieldByName("NOME")->Index()).toString(), esperados[r]);
    // The edit before this one was on a row with the amount 10, which must not show up in place of
    // the null.
    EXPECT_TRUE(m.RowValue(3, m.FieldByName("VALOR")->Index()).isNull());
}

// Values are read as fields ask for them: each one read on a row is that row's, after moving away
// and back, and an edit begun with one value read (or none) holds every value of its row.
TEST_F(Products, ValuesReadOneByOneBelongToTheirRow)
{
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), u"Picanha");
    m.Next();
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 1);
    m.Prior();
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 3);
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), 79.9);
    // The cursor comes back to code 1 and the edit begins before any value has been read on this
    // visit.
    m.Next();
    m.Edit();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), u"alcatra");
    EXPECT_EQ(m.FieldByName("DATA")->AsDateTime().date(), QDate(2024, 5, 2));
    m.FieldByName("VALOR")->SetAsFloat(46);
    m.Post();
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), 46);
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), u"alcatra");
    m.Last();
    m.Edit();
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 4);
    EXPECT_TRUE(m.FieldByName("VALOR")->IsNull());
    m.Cancel();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), u"Maminha");
}

TEST_F(Products, CalculatedFields)
{
    // The calculated field is added while the dataset is closed, then the dataset is opened again
    // with the handler in place.
    m.Close();
    Field* dobro = m.AddCalcField("DOBRO", FieldType::Float);
    m.OnCalcFields
        = [](Dataset& d) { d.FieldByName("DOBRO")->SetAsFloat(d.FieldByName("VALOR")->AsFloat() * 2); };
    m.Open();
    add(5, "Cupim", 3, QDate(2024, 1, 1));
    EXPECT_EQ(dobro->AsFloat(), 6);
    // The calculated value follows each write during the edit, not just the post: an amount of 4
    // shows 8 at once.
    m.Edit();
    m.FieldByName("VALOR")->SetAsFloat(4);
    EXPECT_EQ(dobro->AsFloat(), 8);
    m.Post();
    EXPECT_EQ(m.RowValue(m.CurrentRow(), dobro->Index()), QVariant(8.0));
}

TEST_F(Products, MovingPostsAChangedRowAndCancelsAnUntouchedInsert)
{
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Cupim");
    // Leaving the row posts the change without a call to Post.
    m.Next();
    EXPECT_EQ(m.State(), DataSetState::Browse);
    m.First();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Cupim");
    // Nothing is written to this new row, so moving on drops it and the count stays at 4.
    m.Insert();
    m.Next();
    EXPECT_EQ(m.RecordCount(), 4);
}

// A consumer that records what its data source tells it.
class Recorder : public DataLink {
public:
    QStringList events;

protected:
    void activeChanged() override { events << "active"; }
    void stateChanged() override { events << "state"; }
    // A null field stands for a change of the whole row, such as a move; a field given means that
    // it alone was written.
    void dataChanged(Field* f) override { events << (f ? "data:" + f->FieldName() : QStringLiteral("data")); }
    void updateData() override { events << "update"; }
};

TEST_F(Products, DataSourceTellsConsumers)
{
    DataSource ds(&m);
    Recorder link;
    link.SetDataSource(&ds);
    QList<DataSetState> states;
    ds.OnStateChange = [&](DataSource& s) { states << s.State(); };
    // The events of linking itself are thrown away, so the lists below hold just what each step
    // causes.
    link.events.clear();

    m.Next();
    EXPECT_EQ(link.events, QStringList({ "data" }));
    link.events.clear();
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Cupim");
    m.Post();
    // Edit gives the first two events and the write the third. Post asks for "update" before it
    // changes the state, so a consumer can still hand over a value it holds.
    EXPECT_EQ(link.events, QStringList({ "state", "data", "data:NOME", "update", "state", "data" }));
    EXPECT_EQ(states, QList<DataSetState>({ DataSetState::Edit, DataSetState::Browse }));

    link.events.clear();
    m.DisableControls();
    m.First();
    m.Next();
    m.Next();
    EXPECT_TRUE(link.events.isEmpty());
    m.EnableControls();
    // The three moves give one pair of events at the end, not one for each move.
    EXPECT_EQ(link.events, QStringList({ "state", "data" }));

    // A write alone while the controls are disabled is still told when they are enabled again.
    m.Edit();
    m.DisableControls();
    link.events.clear();
    m.FieldByName("NOME")->SetAsString("Acém");
    EXPECT_TRUE(link.events.isEmpty());
    m.EnableControls();
    EXPECT_EQ(link.events, QStringList({ "state", "data" }));
    m.Cancel();

    link.events.clear();
    ds.SetEnabled(false);
    // A disabled source reports Inactive although its dataset is still open, and passes no move on
    // to its links.
    EXPECT_EQ(ds.State(), DataSetState::Inactive);
    link.events.clear();
    m.Next();
    EXPECT_TRUE(link.events.isEmpty());
    ds.SetEnabled(true);
    m.Close();
    EXPECT_EQ(link.events.first(), "active");
    EXPECT_FALSE(link.active());
}

TEST(DataSourceLifetime, EitherSideMayGoFirst)
{
    Recorder link;
    {
        MemoryDataset m;
        m.AddField("A", FieldType::Integer);
        m.Open();
        auto ds = std::make_unique<DataSource>(&m);
        link.SetDataSource(ds.get());
        ds.reset();
        // A source that is destroyed detaches its links, so the link holds null and not a pointer
        // to a destroyed object.
        EXPECT_EQ(link.dataSource(), nullptr);
        DataSource other(&m);
        link.SetDataSource(&other);
        // At the end of the block the second source is destroyed before the dataset, as it was
        // declared later; the link has already let go of it.
        link.SetDataSource(nullptr);
    }
    auto m = std::make_unique<MemoryDataset>();
    DataSource ds(m.get());
    // Here the dataset goes first, and the source that outlives it must end up pointing to none.
    m.reset();
    EXPECT_EQ(ds.DataSet(), nullptr);
}

TEST(FieldLifetime, FieldsSurviveReopen)
{
    MemoryDataset m;
    Field* a = m.AddField("A", FieldType::Integer);
    a->SetDisplayLabel("Código");
    m.Open();
    m.Close();
    m.Open();
    // The same Field object serves each opening, so pointers to it and settings such as its label
    // outlast a Close. The name is found without regard to case.
    EXPECT_EQ(m.FieldByName("a"), a);
    EXPECT_EQ(a->DisplayLabel(), "Código");
}

// Every row's values as the grid reads them, in browse state.
QList<QVariantList> allRows(Dataset& d)
{
    QList<QVariantList> out;
    for (int r = 0; r < d.RecordCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < d.FieldCount(); ++f)
            row << d.RowValue(r, f);
        out << row;
    }
    return out;
}

// An edit posts every value of its row whichever of them were read before it, during it or not at
// all: a number, a shorter and a longer text and a null written over what the row held, a field
// written and then marked as not modified, values read through the grid while editing.
TEST_F(Products, AnEditPostsTheWholeRowWhateverWasReadOfIt)
{
    // The row and field numbers count from 0. The want value is for that one cell; every other
    // cell must stay as it was.
    struct Case {
        const char* name;
        std::function<void(Dataset&)> before; // in browse state, on the row
        std::function<void(Dataset&)> edit; // in edit state
        int row;
        int field;
        QVariant want;
    };
    // The cases run in this order on the same rows and build on each other: the last one expects
    // the name "Cupim", which the case before it wrote to row 3.
    const std::vector<Case> cases {
        { "number, nothing read", nullptr, [](Dataset& d) { d.FieldByName("CODIGO")->SetAsInteger(30); }, 0,
            0, 30 },
        { "shorter text, its field read", [](Dataset& d) { d.FieldByName("NOME")->AsString(); },
            [](Dataset& d) { d.FieldByName("NOME")->SetAsString("Alc"); }, 1, 1, "Alc" },
        { "longer text, another field read", [](Dataset& d) { d.FieldByName("VALOR")->AsFloat(); },
            [](Dataset& d) { d.FieldByName("NOME")->SetAsString("Alcatra com maminha"); }, 2, 1,
            "Alcatra com maminha" },
        { "null over a number", nullptr, [](Dataset& d) { d.FieldByName("VALOR")->Clear(); }, 0, 2,
            QVariant() },
        { "written, then marked unmodified", nullptr,
            [](Dataset& d) {
                d.FieldByName("NOME")->SetAsString("Cupim");
                // The mark only says whether the field counts as changed; clearing it must not
                // lose the text at Post.
                d.FieldByName("NOME")->SetModified(false);
            },
            3, 1, "Cupim" },
        { "grid read while editing", nullptr,
            [](Dataset& d) {
                EXPECT_EQ(d.RowValue(d.CurrentRow(), 3).toDateTime().date(), QDate(2024, 5, 4));
                d.FieldByName("VALOR")->SetAsFloat(11);
                EXPECT_EQ(d.RowValue(d.CurrentRow(), 1), QVariant("Cupim"));
            },
            3, 2, 11.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected rows are read before the edit, then the one cell is changed, so a value
        // lost anywhere in the dataset shows up in the comparison.
        QList<QVariantList> want = allRows(m);
        want[c.row][c.field] = c.want;
        m.SetRecNo(c.row + 1);
        if (c.before)
            c.before(m);
        m.Edit();
        c.edit(m);
        m.Post();
        EXPECT_EQ(allRows(m), want);
        // The fields are checked twice: straight after the post, and again below after moving to
        // another row and back.
        for (int f = 0; f < m.FieldCount(); ++f)
            EXPECT_EQ(m.Fields(f)->Value(), want[c.row][f]) << f;
        m.SetRecNo(c.row == 0 ? 2 : 1); // another row read, so that this one is read again from its store
        m.Fields(0)->Value();
        m.SetRecNo(c.row + 1);
        for (int f = 0; f < m.FieldCount(); ++f)
            EXPECT_EQ(m.Fields(f)->Value(), want[c.row][f]) << f;
    }
}

// Within an edit of which nothing was read: a refused value puts back what the row held, a required
// field the row holds no value for stops the post, and a cancel leaves the row as it was.
TEST_F(Products, AnEditReadsTheRowsValuesAsTheyAreNeeded)
{
    const QList<QVariantList> before = allRows(m);
    m.FieldByName("NOME")->OnValidate = [](Field& f) {
        if (f.AsString() == "X")
            throw ui::Abort();
    };
    m.Edit();
    // NOME has not been read through its field in this edit, so the value to put back has to come
    // from the stored row.
    EXPECT_THROW(m.FieldByName("NOME")->SetAsString("X"), ui::Abort);
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Picanha");
    m.Cancel();
    m.Last();
    // The last row, code 4, has a null amount that this edit never reads or writes; Post must
    // still find it.
    m.FieldByName("VALOR")->SetRequired(true);
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Músculo");
    EXPECT_THROW(m.Post(), DatasetError);
    // The edit is still open after the refused Post, so it shows both the new name and the row's
    // own code.
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Músculo");
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 4);
    m.Cancel();
    EXPECT_EQ(allRows(m), before);
}

// Each typed setter stores in a field of each type what SetValue stores for the same value (for a
// decimal in a number field, the double that gives it back), or refuses it the same way.
TEST(FieldSetters, TypedSettersStoreWhatSetValueStores)
{
    const std::vector<FieldType> types { FieldType::String, FieldType::Memo, FieldType::Integer,
        FieldType::SmallInt, FieldType::LargeInt, FieldType::Float, FieldType::Currency };
    struct Setter {
        std::function<void(Field&)> set;
        QVariant value;
        // A decimal goes into a Float or Currency field as a double, so there SetValue is given
        // this value: coefficient 2675 with scale 3 is compared with 2.675. Left empty, it means
        // that the first value is used.
        QVariant inNumberField; // when it differs from value
    };
    const std::vector<Setter> setters {
        { [](Field& f) { f.SetAsString("12,5"); }, QString("12,5"), {} },
        { [](Field& f) { f.SetAsString(""); }, QString(""), {} },
        { [](Field& f) { f.SetAsString("Picanha"); }, QString("Picanha"), {} },
        { [](Field& f) { f.SetAsFloat(2.675); }, 2.675, {} },
        { [](Field& f) { f.SetAsFloat(1e12); }, 1e12, {} },
        { [](Field& f) { f.SetAsInteger(40000); }, 40000, {} },
        { [](Field& f) { f.SetAsInteger(-7); }, -7, {} },
        { [](Field& f) { f.SetAsDecimal(text::Decimal::fromCoefficient(2675, 3)); },
            text::Decimal::fromCoefficient(2675, 3).toVariant(), 2.675 },
        { [](Field& f) { f.SetAsDecimal(text::Decimal(12)); }, text::Decimal(12).toVariant(), 12.0 },
    };
    MemoryDataset m;
    for (std::size_t t = 0; t < types.size(); ++t)
        m.AddField(QStringLiteral("F%1").arg(t), types[t], 20);
    m.CreateDataSet();
    m.Append();
    for (std::size_t t = 0; t < types.size(); ++t) {
        for (std::size_t s = 0; s < setters.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "type " << t << ", setter " << s);
            Field& f = *m.Fields(int(t));
            // SetValue gives the reference: either the value it stores or the fact that it
            // refuses.
            QVariant viaValue;
            bool refused = false;
            const bool numberField = types[t] == FieldType::Float || types[t] == FieldType::Currency;
            try {
                f.SetValue(numberField && setters[s].inNumberField.isValid() ? setters[s].inNumberField
                                                                             : setters[s].value);
                viaValue = f.Value();
            } catch (const DatasetError&) {
                refused = true;
            }
            // Over nothing and over what each setter leaves (written in place or replaced).
            for (std::size_t p = 0; p <= setters.size(); ++p) {
                // There are 9 setters, so p runs from 0 to 9. The last round has no setter before
                // it and starts from a cleared field.
                SCOPED_TRACE(testing::Message() << "over setter " << p);
                f.Clear();
                if (p < setters.size()) {
                    // Some setters are refused by some field types. That is no failure here, as
                    // this step only prepares what the field holds.
                    try {
                        setters[p].set(f);
                    } catch (const DatasetError&) {
                    }
                }
                if (refused) {
                    // A value that SetValue refuses must be refused whatever the field held
                    // before.
                    EXPECT_THROW(setters[s].set(f), DatasetError);
                    continue;
                }
                setters[s].set(f);
                EXPECT_EQ(f.Value().typeId(), viaValue.typeId());
                EXPECT_EQ(f.Value().isNull(), viaValue.isNull());
                // The texts are compared, with TextFor giving the reference value the text it
                // would have in this same field.
                EXPECT_EQ(f.AsString(), f.TextFor(viaValue));
            }
        }
    }
}

// A field is modified from its first write until the row is posted or cancelled or another edit
// begins; SetModified sets and clears it by hand, and a field cleared by hand is written down again
// by its next write.
TEST_F(Products, FieldsModifiedFromTheirWriteUntilTheEditEnds)
{
    Field* codigo = m.FieldByName("CODIGO");
    Field* nome = m.FieldByName("NOME");
    // Gives the marks of both fields as one pair, CODIGO first, so each check also shows that the
    // other field was left alone.
    auto modified = [&] { return std::make_pair(codigo->Modified(), nome->Modified()); };
    m.Edit();
    EXPECT_EQ(modified(), std::make_pair(false, false));
    nome->SetAsString("Cupim");
    EXPECT_EQ(modified(), std::make_pair(false, true));
    nome->SetModified(false);
    // This marks a field that was never written, while the line above clears one that was: the
    // marks can differ from the writes.
    codigo->SetModified(true);
    EXPECT_EQ(modified(), std::make_pair(true, false));
    // NOME was unmarked by hand, so this write must mark it again. The mark set by hand on CODIGO
    // stays.
    nome->SetAsString("Fraldinha");
    EXPECT_EQ(modified(), std::make_pair(true, true));
    m.Post();
    EXPECT_EQ(modified(), std::make_pair(false, false));
    EXPECT_EQ(nome->AsString(), "Fraldinha");
    m.Edit();
    nome->SetAsString("Cupim");
    m.Cancel();
    EXPECT_EQ(modified(), std::make_pair(false, false));
    m.Append();
    codigo->SetAsInteger(9);
    EXPECT_EQ(modified(), std::make_pair(true, false));
    m.Post();
    // The row just posted had a modified CODIGO, and the new row must start with no field marked.
    m.Insert();
    EXPECT_EQ(modified(), std::make_pair(false, false));
    m.Cancel();
}

} // namespace
