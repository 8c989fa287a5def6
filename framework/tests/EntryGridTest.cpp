// The list base forms, driven as a person drives them: a list of items over a scripted server whose
// buttons open a record form through the scripted modal host.

#include <memory>
#include <ostream>
#include <type_traits>

#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/C_Consult_Form5.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;
using ui::mrCancel;
using ui::mrOk;
using ui::mrYes;

// Tests compare this text character by character, alone and wrapped in an outer SELECT. The
// fixture's item handler matches both shapes, because its pattern asks for a leading SELECT and
// the table name somewhere after it. EMPRESA is the one parameter here, so in the logged
// statements it sits at position 0, ahead of what a filter or a refresh adds.
const QString kListaSQL = QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.ITEM WHERE EMPRESA = :EMPRESA");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");

// Gives a list's query its SELECT and its three write statements. UPDATE and DELETE find the row
// by OLD_CODIGO, the code as it was read, and the fixture's handlers read parameters by these same
// names, so a rename has to be made in both places. With cached updates on, a posted change waits
// in the query until it is applied. The query keeps a pointer to upd, so upd must outlive it.
void prepara(db::Query& q, db::UpdateSQL& upd)
{
    q.SetName(QStringLiteral("Q_Item"));
    q.SQL().Add(kListaSQL);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(1);
    upd.InsertSQL().Add(QStringLiteral("INSERT INTO NORVA_MAT.ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)"));
    upd.ModifySQL().Add(QStringLiteral("UPDATE NORVA_MAT.ITEM SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"));
    upd.DeleteSQL().Add(QStringLiteral("DELETE FROM NORVA_MAT.ITEM WHERE CODIGO = :OLD_CODIGO"));
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
}

// The record form the list opens: the item's code and name.
template<class Base> class TF_Item : public Base {
public:
    // Both edits go through DS_Item, which has no dataset yet: the list that owns the form points
    // it at its own query afterwards. DoCreate comes last, once the edits are bound and the active
    // control is chosen.
    explicit TF_Item(ui::Component* AOwner)
        : Base(AOwner, QStringLiteral("TF_Item"))
    {
        DBE_Codigo.SetDataSource(&DS_Item);
        DBE_Codigo.SetDataField(QStringLiteral("CODIGO"));
        DBE_Nome.SetDataSource(&DS_Item);
        DBE_Nome.SetDataField(QStringLiteral("NOME"));
        this->SetActiveControl(&DBE_Nome);
        // The condition depends on the template parameter, so for the other base this branch is
        // dropped and FirstTabField need not exist there.
        if constexpr (std::is_same_v<Base, TF_DetailGrid2>)
            this->FirstTabField = &DBE_Nome;
        this->DoCreate();
    }
    db::DataSource DS_Item;
    ui::DBEdit DBE_Codigo { this, QStringLiteral("DBE_Codigo") };
    ui::DBEdit DBE_Nome { this, QStringLiteral("DBE_Nome") };
};

// The older list as a module writes one: its own query and grid, its buttons opening the record form.
class TL_Itens2 : public TF_EntryGrid2 {
public:
    using Registro = TF_Item<TF_DetailGrid2>;

    // The members declared below are already built when this body runs, so it just connects them.
    // MainTable and Grid are pointers in this base and must be set before DoCreate, which is
    // called last.
    explicit TL_Itens2(ui::Component* AOwner)
        : TF_EntryGrid2(AOwner, QStringLiteral("TL_Itens2"))
    {
        SetCaption(QStringLiteral("Itens"));
        prepara(Q_Item, Upd_Item);
        DBGrid1.SetDataSource(&DS_Lista);
        DBGrid1.OnTitleClick = ui::bind(this, &TL_Itens2::OnCliqueTitulo);
        // The record form works directly on the list's query, with no dataset of its own. That is
        // why the tests can watch Q() enter Insert or Edit while the form is open, and why a saved
        // row shows up in the list without reopening it.
        F_Item.DS_Item.SetDataSet(&Q_Item);
        MainTable = &Q_Item;
        Grid = &DBGrid1;
        B_Print.SetEnabled(true);
        B_Novo.OnClick = [this](ui::Component*) { F_Item.NovoRegistro(Q_Item); };
        DoCreate();
    }
    // Called from this destructor because Q_Item, DS_Lista and DBGrid1 still exist here. They are
    // destroyed right after this body and before the base, so a call made from the base destructor
    // would find MainTable and Grid pointing at dead objects.
    ~TL_Itens2() override { FormDestroy(this); }

    void B_AlteraClick(ui::Component*) override { F_Item.AlteraRegistro(Q_Item); }
    void B_ExcluiClick(ui::Component*) override { F_Item.ExcluiRegistro(Q_Item); }
    db::Query& Q() { return Q_Item; }

    // Declared before Q_Item, which points to it. Members are destroyed in reverse order, so the
    // query goes first and never outlives its update object.
    db::UpdateSQL Upd_Item;
    db::Query Q_Item { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Lista { &Q_Item };
    // E_Busca, DBGrid1 and E_Rodape are declared in the order in which the Enter tests expect the
    // focus to move, so keep that order when adding controls.
    ui::Edit E_Busca { this, QStringLiteral("E_Busca") };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    ui::Edit E_Rodape { this, QStringLiteral("E_Rodape") };
    Registro F_Item { this };
};

// The newer list: the base's own query, a grid over DS_MainTable.
class TL_Itens5 : public TF_EntryGrid5 {
public:
    using Registro = TF_Item<TF_DetailGrid5>;

    // Here MainTable and UPD_MainTable are objects of the base, so they are filled in place rather
    // than assigned as in TL_Itens2. They also outlive this class's members, and the grid and the
    // record form can point at them until the end.
    explicit TL_Itens5(ui::Component* AOwner)
        : TF_EntryGrid5(AOwner, QStringLiteral("TL_Itens5"))
    {
        SetCaption(QStringLiteral("Itens"));
        prepara(MainTable, UPD_MainTable);
        DBGrid1.SetDataSource(&DS_MainTable);
        DBGrid1.OnTitleClick = ui::bind(this, &TL_Itens5::CliqueTitulo);
        F_Item.DS_Item.SetDataSet(&MainTable);
        Grid = &DBGrid1;
        B_Novo.OnClick = [this](ui::Component*) { F_Item.NovoRegistro(MainTable); };
        DoCreate();
    }

    void B_AlteraClick(ui::Component*) override { F_Item.AlteraRegistro(MainTable); }
    void B_ExcluiClick(ui::Component*) override { F_Item.ExcluiRegistro(MainTable, true, 0); }
    db::Query& Q() { return MainTable; }

    ui::Edit E_Busca { this, QStringLiteral("E_Busca") };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    ui::Edit E_Rodape { this, QStringLiteral("E_Rodape") };
    Registro F_Item { this };
};

// A scripted module database with the session's rights and an item table the list reads; the refresh
// query answers the row of its key.
class ListaBase : public ::testing::Test {
protected:
    // The database is attached under the same name the lists' queries are built with, and the
    // handlers are in place before a test creates a list. The lambdas that capture this read the
    // flags when a statement arrives, so a test can change a flag midway and the next matching
    // statement sees it.
    ListaBase()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        server.addHandler("norva\\.pkg_norva\\.get_NO_INSERT", [this](Call&) {
            if (falhaDireitos)
                return Answer::failure(QStringLiteral("ORA-06550: pacote inválido"));
            // The columns state denials, so 1 means the right is missing: semAlterar alone answers
            // 0, 1, 0.
            return Answer::result({ { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                                      { "NO_DELETE", FieldType::Float } },
                { { semIncluir ? 1.0 : 0.0, semAlterar ? 1.0 : 0.0, semExcluir ? 1.0 : 0.0 } });
        });
        // The criterion query answers its five columns and no rows, so the newer filter dialog
        // starts with an empty, editable set of criteria.
        server.addResult(QStringLiteral("CAST\\(NULL AS VARCHAR2\\(2\\)\\) CONECTOR"),
            { { "CONECTOR", FieldType::String, 2 }, { "CAMPO", FieldType::String, 30 },
                { "OPERADOR", FieldType::String, 15 }, { "VALOR1", FieldType::String, 40 },
                { "VALOR2", FieldType::String, 40 } },
            {});
        server.addTable(
            { QStringLiteral("ITEM"), { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String, 40 } },
                { { 1.0, QStringLiteral("BOI GORDO") }, { 2.0, QStringLiteral("VACA") } } });
        // No WHERE clause is evaluated except the single-row key: a list filtered by CODIGO = 2
        // still receives both rows. Filter tests therefore check the statement text and its bound
        // values, not which rows come back.
        server.addHandler("^SELECT .*FROM NORVA_MAT\\.ITEM", [this](Call& call) {
            auto& tabela = call.table(QStringLiteral("ITEM"));
            // The filter dialog's trial statement is recognised by its 1 = 0 condition. The
            // failure is tested before the empty answer below, which would otherwise hide it.
            if (call.text().contains(QLatin1String("1 = 0")) && falhaTesteFiltro)
                return Answer::failure(QStringLiteral("ORA-00904: invalid identifier"));
            // An empty index list gives the table's columns with no rows, which is what a
            // condition that is never true returns.
            if (call.text().contains(QLatin1String("1 = 0")))
                return tabela.select(std::vector<int> {});
            // The refresh query carries the key as pChaveUnica. If that code has been removed from
            // the table, the answer has no rows, which the "row gone" case relies on.
            if (call.hasParam(QStringLiteral("pChaveUnica")))
                return tabela.select(QStringLiteral("CODIGO"), call.value(QStringLiteral("pChaveUnica")));
            return tabela.selectAll();
        });
        server.addHandler("^INSERT INTO NORVA_MAT\\.ITEM", [](Call& call) {
            call.table(QStringLiteral("ITEM"))
                .insert(Row { call.value(QStringLiteral("CODIGO")), call.value(QStringLiteral("NOME")) });
            return Answer::affected(1);
        });
        // The affected count is whatever the table reports for OLD_CODIGO, so a write aimed at a
        // missing row is not reported as one changed row.
        server.addHandler("^UPDATE NORVA_MAT\\.ITEM", [](Call& call) {
            return Answer::affected(
                call.table(QStringLiteral("ITEM"))
                    .update(QStringLiteral("CODIGO"), call.value(QStringLiteral("OLD_CODIGO")),
                        { { QStringLiteral("NOME"), call.value(QStringLiteral("NOME")) } }));
        });
        server.addHandler("^DELETE FROM NORVA_MAT\\.ITEM", [](Call& call) {
            return Answer::affected(
                call.table(QStringLiteral("ITEM"))
                    .remove(QStringLiteral("CODIGO"), call.value(QStringLiteral("OLD_CODIGO"))));
        });
    }

    // A dialog or message that was scripted but did not appear is still pending here and fails the
    // test. A test therefore need not check that its expected dialogs were really shown.
    ~ListaBase() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // What reached the server, rights queries left out: "START", "COMMIT", "ROLLBACK" and the
    // first word of each statement.
    QStringList trilha() const
    {
        QStringList out;
        for (const LogEntry& e : server.log()) {
            switch (e.kind) {
            case LogEntry::Kind::StartTransaction:
                out << QStringLiteral("START");
                break;
            case LogEntry::Kind::Commit:
                out << QStringLiteral("COMMIT");
                break;
            case LogEntry::Kind::Rollback:
                out << QStringLiteral("ROLLBACK");
                break;
            case LogEntry::Kind::Statement:
                // The rights query is recognised by its package name. Of the other statements the
                // text up to the first space is kept, so "INSERT INTO NORVA_MAT.ITEM ..." becomes
                // "INSERT".
                if (!e.text.contains(QLatin1String("pkg_norva")))
                    out << e.text.section(QLatin1Char(' '), 0, 0);
                break;
            }
        }
        return out;
    }

    // Reads the server's table directly, past the list's query, so it shows what was really
    // written. A missing row gives a null string, which the tests check with isEmpty to prove a
    // delete; a row with an empty name would look the same.
    QString nomeNoServidor(double codigo)
    {
        auto& tabela = server.table(QStringLiteral("ITEM"));
        const auto linhas = tabela.find(QStringLiteral("CODIGO"), codigo);
        return linhas.empty() ? QString() : tabela.value(linhas.front(), QStringLiteral("NOME")).toString();
    }

    // The connection refers to the server and the database is attached to the connection, so they
    // are declared in that order and destroyed in the reverse one.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    // Errors that reach the event loop are shown as the application does by default.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    bool semIncluir = false, semAlterar = false, semExcluir = false, falhaDireitos = false;
    bool falhaTesteFiltro = false; // the filter dialog's trial statement fails
};

template<class Lista> class ListForm : public ListaBase {
protected:
    // The list shown (modeless), as the module's entry point shows it.
    Lista& mostra()
    {
        // On a second call in the same test the new list is built before the assignment destroys
        // the old one, so two exist for a moment. References obtained from an earlier call are
        // dangling afterwards; tests that loop take a fresh one in each pass.
        lista = std::make_unique<Lista>(nullptr);
        lista->Show();
        // Drops the statements of the showing itself, such as the rights query and the first
        // SELECT, so that a test's trail holds just what its own steps cause.
        server.clearLog();
        return *lista;
    }
    // The list goes while the server and the database, which belong to the base fixture, are still
    // alive.
    ~ListForm() override { lista.reset(); }

    std::unique_ptr<Lista> lista;
};

using ListForms = ::testing::Types<TL_Itens2, TL_Itens5>;
// Each TYPED_TEST of this suite runs once for the older and once for the newer list. The fixture
// is a dependent base in those tests, so its members have to be reached through this->.
TYPED_TEST_SUITE(ListForm, ListForms);

TYPED_TEST(ListForm, NewAlterDeleteAndViewGoThroughTheRecordForm)
{
    auto& f = this->mostra();
    auto& q = f.Q();
    ASSERT_EQ(q.RecordCount(), 2);

    // Dialogs are scripted before the click that opens them. The form is modal, so the callback
    // runs inside that click, and the checks after the click see the state left once the form has
    // closed.
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
        ui::person::fill(f.F_Item.DBE_Codigo, QStringLiteral("3"));
        ui::person::fill(f.F_Item.DBE_Nome, QStringLiteral("NOVILHA"));
        ui::person::click(f.F_Item.B_Grava);
    });
    ui::person::click(f.B_Novo);
    // There is no SELECT in the trail, so the third row counted below comes from the insert itself
    // and not from reopening the query.
    EXPECT_EQ(this->trilha(), QStringList({ "START", "INSERT", "COMMIT" }));
    EXPECT_EQ(this->nomeNoServidor(3), "NOVILHA");
    EXPECT_EQ(q.RecordCount(), 3);

    this->server.clearLog();
    // Puts the cursor on code 1. The edit and the delete after it act on the current row, and
    // nothing moves the cursor between them.
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO"), 1.0));
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        EXPECT_EQ(q.State(), db::DataSetState::Edit);
        ui::person::fill(f.F_Item.DBE_Nome, QStringLiteral("BOI MAGRO"));
        ui::person::click(f.F_Item.B_Grava);
    });
    ui::person::click(f.Altera1);
    EXPECT_EQ(this->trilha(), QStringList({ "START", "UPDATE", "COMMIT" }));
    EXPECT_EQ(this->nomeNoServidor(1), "BOI MAGRO");

    this->server.clearLog();
    this->host.expectMessage(kExcluir, mrYes, ui::mtConfirmation);
    ui::person::click(f.B_Exclui);
    EXPECT_EQ(this->trilha(), QStringList({ "START", "DELETE", "COMMIT" }));
    EXPECT_TRUE(this->nomeNoServidor(1).isEmpty());
    EXPECT_EQ(q.RecordCount(), 2);
    // The writes have been applied and also cleared from the cache, so nothing is left to be sent
    // a second time.
    EXPECT_FALSE(q.UpdatesPending());

    // Without the update right the record form only shows the row: its save button is disabled
    // and leaving writes nothing.
    this->semAlterar = true;
    // Rights are read when the list is shown, so it is closed and shown again for semAlterar to
    // take effect. The log is cleared after that to leave out the reopening.
    f.Close();
    f.Show();
    this->server.clearLog();
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        EXPECT_FALSE(f.F_Item.B_Grava.Enabled());
        ui::person::click(f.F_Item.B_Sair);
    });
    ui::person::click(f.B_Altera);
    // Not even START: leaving the read-only record form must not open a transaction.
    EXPECT_EQ(this->trilha(), QStringList({}));
}

TYPED_TEST(ListForm, DeniedRightsDisableNewAndDeleteAndTheirMenuItems)
{
    struct Caso {
        bool semIncluir, semAlterar, semExcluir;
    };
    // One pass with all rights and one for each right denied alone, so a button tied to the wrong
    // right shows up.
    for (const Caso caso : { Caso { false, false, false }, Caso { true, false, false },
             Caso { false, true, false }, Caso { false, false, true } }) {
        SCOPED_TRACE(testing::Message() << caso.semIncluir << caso.semAlterar << caso.semExcluir);
        this->semIncluir = caso.semIncluir;
        this->semAlterar = caso.semAlterar;
        this->semExcluir = caso.semExcluir;
        auto& f = this->mostra();
        EXPECT_EQ(f.NO_Insert, caso.semIncluir);
        EXPECT_EQ(f.NO_Update, caso.semAlterar);
        EXPECT_EQ(f.NO_Delete, caso.semExcluir);
        EXPECT_EQ(f.B_Novo.Enabled(), !caso.semIncluir);
        EXPECT_EQ(f.Novo1.Enabled(), !caso.semIncluir);
        // Alter stays enabled in every case, including the one without the update right, because
        // the record form can still be opened to look at the row.
        EXPECT_TRUE(f.B_Altera.Enabled());
        EXPECT_TRUE(f.Altera1.Enabled());
        EXPECT_EQ(f.B_Exclui.Enabled(), !caso.semExcluir);
        EXPECT_EQ(f.Exclui1.Enabled(), !caso.semExcluir);
        // Only the older list's caption is checked: with semAlterar set it reads "&Visualiza",
        // otherwise "&Altera".
        if constexpr (std::is_same_v<TypeParam, TL_Itens2>) {
            EXPECT_EQ(f.B_Altera.Caption(), caso.semAlterar ? "&Visualiza" : "&Altera");
        }
        // The delete shortcut asks its question only with the right (answered No here).
        if (!caso.semExcluir)
            this->host.expectMessage(kExcluir, ui::mrNo);
        ui::person::press(f, QStringLiteral("Ctrl+Del"));
        // Both ways end with two rows: either the question was answered No, or the right is
        // missing and the shortcut did nothing.
        EXPECT_EQ(f.Q().RecordCount(), 2);
    }
}

TYPED_TEST(ListForm, FailingRightsQueryStopsTheShowingWithTheDatabaseError)
{
    this->falhaDireitos = true;
    // Scripted before mostra because the message appears during the showing: the error reaches the
    // fixture's exception handler, which displays it.
    this->host.expectMessage(QStringLiteral("ORA-06550: pacote inválido"), mrOk, ui::mtError);
    auto& f = this->mostra();
    // A failed rights query must not leave an open list behind, since nothing would then say what
    // the user may do with it.
    EXPECT_FALSE(f.Q().Active());
}

// --- TF_EntryGrid2 ------------------------------------------------------------------------------

class EntryGrid2 : public ListForm<TL_Itens2> { };

TEST_F(EntryGrid2, FilterStartsFromTheFirstSqlAndRemembersCriterionAndOrdering)
{
    auto& f = mostra();
    EXPECT_EQ(f.GetSQLPrincipal(), kListaSQL);
    EXPECT_EQ(f.MainTableFiltro, &f.Q_Item);

    // Cancelled: the same SQL comes back, the list is not opened again.
    host.expectForm("TF_FiltroGlobal", mrCancel);
    ui::person::click(f.B_Filtro);
    EXPECT_TRUE(server.statements(QStringLiteral("NORVA_MAT.ITEM")).empty());
    EXPECT_EQ(f.Q_Item.SQL().Text(), kListaSQL);

    // The field list offers the grid's titles; the criterion still names the field.
    f.DBGrid1.Columns(1)->SetTitle(QStringLiteral("Descrição"));
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(dialogo);
        EXPECT_EQ(filtro.SQL_MAINTABLE, kListaSQL);
        // Column 0 kept its field name as title, while column 1 was renamed above. The dialog must
        // offer one of each and still translate the title back to the field.
        EXPECT_EQ(filtro.ListFieldWhere.Items(), (QStringList { "CODIGO", "Descrição" }));
        filtro.MemoWhere.SetText(QStringLiteral("CODIGO = 2"));
        ui::person::click(filtro.B_OK);
    });
    ui::person::click(f.B_Filtro);
    // The first SQL becomes an inner query, so the criterion can be added without parsing it. The
    // literal is turned into a parameter: "CODIGO = 2" gives ("CODIGO" = :pFiltro1) with 2 bound
    // to it.
    const QString filtrada = QStringLiteral("SELECT * FROM ( ") + kListaSQL
        + QStringLiteral(") X where (\"CODIGO\" = :pFiltro1)");
    EXPECT_EQ(f.Q_Item.SQL().Text().toStdString(), filtrada.toStdString());
    EXPECT_EQ(f.GetCriterioFiltro(), "CODIGO = 2");
    EXPECT_TRUE(f.Q_Item.Active());
    // The list's own parameter keeps its type and value; the criterion's value is bound after it.
    const auto abertas = server.statements(QStringLiteral("where \\(\"CODIGO\" = :pFiltro1\\)$"));
    // The pattern is anchored at the end, so what counts is a statement that finishes with the
    // criterion: the one opening of the list.
    ASSERT_EQ(abertas.size(), 1u);
    const auto& aberta = abertas.back();
    ASSERT_EQ(aberta.params.size(), 2u);
    EXPECT_EQ(aberta.params[0].type, db::ParamType::Float);
    EXPECT_EQ(aberta.params[0].value.toDouble(), 1.0);
    EXPECT_EQ(aberta.params[1].value.toDouble(), 2.0);

    // Confirmed with the same criterion in other letter case: the list is not opened again and the
    // remembered criterion stays.
    server.clearLog();
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(dialogo);
        // The dialog starts from the first SQL again and not from the filtered one. Otherwise each
        // confirmed filter would wrap the previous one in a further SELECT.
        EXPECT_EQ(filtro.SQL_MAINTABLE, kListaSQL);
        EXPECT_EQ(filtro.MemoWhere.Text(), "CODIGO = 2");
        filtro.MemoWhere.SetText(QStringLiteral("codigo = 2"));
        ui::person::click(filtro.B_OK);
    });
    ui::person::click(f.Filtro1);
    EXPECT_EQ(f.Q_Item.SQL().Text(), filtrada);
    EXPECT_EQ(f.GetCriterioFiltro(), "CODIGO = 2");
    EXPECT_EQ(server.statements(QStringLiteral("NORVA_MAT.ITEM")).size(), 1u); // the dialog's test
    EXPECT_EQ(server.statements(QStringLiteral("1 = 0")).size(), 1u);

    // The same criterion with another value is another filter: the list is opened again.
    server.clearLog();
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        static_cast<TF_FiltroGlobal&>(dialogo).MemoWhere.SetText(QStringLiteral("CODIGO = 3"));
        ui::person::click(static_cast<TF_FiltroGlobal&>(dialogo).B_OK);
    });
    ui::person::click(f.B_Filtro);
    EXPECT_EQ(f.GetCriterioFiltro(), "CODIGO = 3");
    // Two statements this time: the dialog's trial and then the reopening of the list. The last
    // one is the list's, with EMPRESA at position 0 and the criterion's 3 at position 1.
    ASSERT_EQ(server.statements(QStringLiteral("NORVA_MAT.ITEM")).size(), 2u);
    EXPECT_EQ(server.statements(QStringLiteral("NORVA_MAT.ITEM")).back().params[1].value.toDouble(), 3.0);

    // A title click orders the filtered list and becomes the remembered ordering of the next dialog.
    f.DBGrid1.OnTitleClick(f.DBGrid1.Columns(1));
    // What is remembered is the quoted field without a direction, while the SQL carries ASC and a
    // comment repeating it. The field is used even though the column's title is now "Descrição".
    EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_TRUE(f.Q_Item.SQL().Text().endsWith(QStringLiteral("ORDER BY \"NOME\" ASC /* ORDER ASC */")));
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(dialogo);
        EXPECT_EQ(filtro.ListFieldOrderSelect.Items(), QStringList { "\"NOME\"" });
        ui::person::click(filtro.B_Cancela);
    });
    ui::person::click(f.B_Filtro);
}

// An OK the dialog refuses leaves nothing behind: Cancel then gives back the list as it was, open,
// with its statement and parameters.
TEST_F(EntryGrid2, CancelAfterARefusedOkKeepsTheListAsItWas)
{
    auto& f = mostra();
    ASSERT_TRUE(f.Q_Item.Active());
    const int linhas = f.Q_Item.RecordCount();
    // Set after mostra so that the list opens normally; from here on the dialog's trial statement
    // is refused.
    falhaTesteFiltro = true;
    server.clearLog();
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(dialogo);
        filtro.MemoWhere.SetText(QStringLiteral("CODIGO = 2"));
        // Scripted inside the dialog's callback because the message comes up during the click on
        // OK. That refusal leaves the dialog open, which is what lets the next line press Cancel
        // on it.
        host.expectMessage(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui "
                                          "erros.\rORA-00904: invalid identifier"),
            mrOk, ui::mtError);
        ui::person::click(filtro.B_OK);
        ui::person::click(filtro.B_Cancela);
    });
    ui::person::click(f.B_Filtro);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(f.Q_Item.SQL().Text(), kListaSQL);
    EXPECT_TRUE(f.Q_Item.Active());
    EXPECT_EQ(f.Q_Item.RecordCount(), linhas);
    // The lookahead leaves out the trial statement with 1 = 0. No other SELECT may have run, so
    // the rows still in the list are the ones first read.
    EXPECT_TRUE(server.statements(QStringLiteral("^SELECT(?!.*1 = 0)")).empty());
}

TEST_F(EntryGrid2, AplicaFiltroAppliesTheRememberedFilterHiddenWithTheExtraCondition)
{
    auto& f = mostra();
    // Set directly, as if a dialog had been confirmed earlier. No form is scripted for
    // AplicaFiltro, so it has to work without showing one.
    f.ULTIMO_CRITERIO_Filtro = QStringLiteral("CODIGO > 0");
    f.AplicaFiltro(QStringLiteral("NOME IS NOT NULL"));
    // The two conditions are treated differently: the criterion's 0 is bound as :pFiltro1, while
    // the extra condition is added as written, in its own parentheses.
    EXPECT_EQ(f.Q_Item.SQL().Text().toStdString(),
        (QStringLiteral("SELECT * FROM ( ") + kListaSQL
            + QStringLiteral(") X where (\"CODIGO\" > :pFiltro1) AND (NOME IS NOT NULL)"))
            .toStdString());
    EXPECT_EQ(f.ULTIMA_CONDICAO_EXTRA, "NOME IS NOT NULL");
    // The remembered extra condition goes with the dialog too.
    host.expectForm("TF_FiltroGlobal", [&](ui::Form& dialogo) {
        EXPECT_EQ(static_cast<TF_FiltroGlobal&>(dialogo).CONDICAO_EXTRA, "NOME IS NOT NULL");
        dialogo.SetModalResult(mrCancel);
    });
    ui::person::click(f.B_Filtro);
}

TEST_F(EntryGrid2, TitleClickAfterTheFormIsGoneDoesNotReachIt)
{
    db::UpdateSQL upd;
    db::Query q(QString::fromLatin1(kDataBase));
    prepara(q, upd);
    {
        // The inner block ends the form's life while q lives on. The ordering function is called
        // on the query and still reaches the form, which must therefore stop being notified once
        // it is destroyed.
        TF_EntryGrid2 form(nullptr);
        form.MainTable = &q;
        form.Show();
        AlternaOrdemQueryPorCampo(q, QStringLiteral("NOME"));
        EXPECT_EQ(form.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    }
    AlternaOrdemQueryPorCampo(q, QStringLiteral("CODIGO"));
    // The ordering still works without the form, and a field not ordered before starts with ASC.
    EXPECT_TRUE(q.SQL().Text().endsWith(QStringLiteral("ORDER BY \"CODIGO\" ASC /* ORDER ASC */")));
}

TEST_F(EntryGrid2, AtualizaValueFieldsRefreshesTheRowWithoutWritingOrTouchingTheCache)
{
    // After the name come the setup (cached updates, another row changed but not applied, row
    // still on the server) and last the result expected from AtualizaValueFields.
    struct Caso {
        const char* nome;
        bool cache;
        bool outraPendente;
        bool linhaExiste;
        bool atualiza;
    };
    const Caso casos[] = {
        { "cached", true, false, true, true },
        { "not cached", false, false, true, true },
        { "row gone", true, false, false, false },
        { "another change pending", true, true, true, false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto& tabela = server.table(QStringLiteral("ITEM"));
        // Earlier passes renamed or removed row 1 on the server, so the table is rebuilt before
        // mostra reads it.
        tabela.rows() = { { 1.0, QStringLiteral("BOI GORDO") }, { 2.0, QStringLiteral("VACA") } };
        auto& f = mostra();
        auto& q = f.Q_Item;
        if (!caso.cache) {
            // Cached updates are switched while the query is closed, and the rows are then read
            // again in the new mode.
            q.Close();
            q.SetCachedUpdates(false);
            q.Open();
        }
        if (caso.outraPendente) {
            // Changes the last row, code 2, and posts it into the cache; First below goes back to
            // code 1, the row to be refreshed.
            q.Last();
            q.Edit();
            q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("VACA MOCHA"));
            q.Post();
        }
        q.First();
        // The server's row changes or vanishes behind the list's back. The query still holds "BOI
        // GORDO", so a new value can only come from the refresh.
        if (caso.linhaExiste)
            tabela.setValue(0, QStringLiteral("NOME"), QStringLiteral("BOI DO SERVIDOR"));
        else
            tabela.remove(QStringLiteral("CODIGO"), 1.0);
        // A read-only field is refreshed too and stays read-only.
        q.FieldByName(QStringLiteral("NOME"))->SetReadOnly(true);
        // Kept for comparison: refreshing the row must leave the list's own UPDATE statement and
        // update object as they were.
        const QString modifica = f.Upd_Item.ModifySQL().Text();
        server.clearLog();

        EXPECT_EQ(f.AtualizaValueFields(QStringLiteral("CODIGO")), caso.atualiza);

        // One SELECT of the key's row, with the list's parameter by position and the key bound.
        ASSERT_EQ(trilha(), QStringList { "SELECT" });
        // Held by value, so it does not depend on how long the result of statements() lives.
        const LogEntry consulta = server.statements().back();
        EXPECT_EQ(consulta.sql,
            QStringLiteral("SELECT * FROM ( ") + kListaSQL
                + QStringLiteral(" )\n WHERE CODIGO = :pChaveUnica"));
        ASSERT_EQ(consulta.params.size(), 2u);
        EXPECT_EQ(consulta.params[0].value.toDouble(), 1.0);
        EXPECT_EQ(consulta.params[1].value.toDouble(), 1.0);
        EXPECT_EQ(consulta.params[1].type, db::ParamType::Float);

        // When nothing was refreshed the row keeps the value read before; it is neither blanked
        // nor removed from the list.
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(),
            caso.atualiza ? "BOI DO SERVIDOR" : "BOI GORDO");
        EXPECT_EQ(q.State(), db::DataSetState::Browse);
        // The new value counts as what the server holds and not as an edit, so a later apply has
        // nothing to write for this row.
        EXPECT_EQ(q.UpdateStatus(), db::UpdateStatus::Unmodified);
        EXPECT_EQ(q.UpdatesPending(), caso.outraPendente);
        EXPECT_EQ(q.UpdateObject(), &f.Upd_Item);
        EXPECT_EQ(f.Upd_Item.ModifySQL().Text(), modifica);
        EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME"))->ReadOnly());
        if (caso.outraPendente) {
            // The other change is still there to be written.
            q.ApplyUpdates();
            q.CommitUpdates();
            EXPECT_EQ(nomeNoServidor(2), "VACA MOCHA");
        }
    }
}

TEST_F(EntryGrid2, EnterMovesToTheNextControlAlsoFromTheGrid)
{
    auto& f = mostra();
    ui::person::focus(f.DBGrid1);
    f.DBGrid1.SetSelectedIndex(0);
    ui::person::press(f, QStringLiteral("Enter"));
    EXPECT_EQ(f.ActiveControl(), &f.E_Rodape);
    // Enter leaves the grid at once, although a second column follows. The newer list differs:
    // there Enter moves between columns first.
    EXPECT_EQ(f.DBGrid1.SelectedIndex(), 0);
}

// --- TF_EntryGrid5 ------------------------------------------------------------------------------

class EntryGrid5 : public ListForm<TL_Itens5> { };

TEST_F(EntryGrid5, ButtonsFollowWhetherTheListHasRowsAndTheDeleteRight)
{
    for (const bool semDireito : { false, true }) {
        SCOPED_TRACE(semDireito);
        semExcluir = semDireito;
        // Emptied before mostra, so the list opens with no rows even on the second pass, which
        // would otherwise find the row added by the first.
        server.table(QStringLiteral("ITEM")).rows().clear();
        auto& f = mostra();
        for (ui::SpeedButton* b : { &f.B_Altera, &f.B_Exclui, &f.B_Print })
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        EXPECT_FALSE(f.Imprime1.Enabled());
        EXPECT_TRUE(f.B_Novo.Enabled());

        host.expectForm("TF_Item", [&](ui::Form&) {
            ui::person::fill(f.F_Item.DBE_Codigo, QStringLiteral("7"));
            ui::person::fill(f.F_Item.DBE_Nome, QStringLiteral("GARROTE"));
            ui::person::click(f.F_Item.B_Grava);
        });
        ui::person::click(f.B_Novo);
        // Saving the first row must enable the buttons without the list being reopened. Delete
        // needs both a row and the right, so in the second pass it stays disabled although a row
        // exists.
        EXPECT_TRUE(f.B_Altera.Enabled());
        EXPECT_TRUE(f.B_Print.Enabled());
        EXPECT_TRUE(f.Imprime1.Enabled());
        EXPECT_EQ(f.B_Exclui.Enabled(), !semDireito);
        EXPECT_EQ(f.Exclui1.Enabled(), !semDireito);

        if (!semDireito) {
            host.expectMessage(kExcluir, mrYes);
            ui::person::click(f.B_Exclui);
            // The deleted row was the only one, so the buttons return to their empty-list state.
            EXPECT_FALSE(f.B_Altera.Enabled());
            EXPECT_FALSE(f.B_Exclui.Enabled());
        }
    }
}

TEST_F(EntryGrid5, FilterRemembersTheCriterionRowsOnlyWhenApplied)
{
    auto& f = mostra();
    host.expectForm("TF_FiltroGlobal2", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(dialogo);
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 0);
        filtro.Q_Criterio.Append();
        filtro.Q_Criterio.FieldByName(QStringLiteral("CAMPO"))->SetAsString(QStringLiteral("NOME"));
        filtro.Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("CONTENDO"));
        filtro.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("D'ÁVILA"));
        // The appended row is confirmed without a Post, so OK has to take the row still being
        // edited.
        ui::person::click(filtro.B_OK);
    });
    ui::person::click(f.B_Filtro);
    EXPECT_EQ(f.F_FiltroGlobal2, nullptr);
    EXPECT_TRUE(f.MainTable.SQL().Text().contains(QStringLiteral("\"NOME\" LIKE")));
    const auto abertas = server.statements(QStringLiteral("\"NOME\" LIKE"));
    ASSERT_FALSE(abertas.empty());
    // The operator CONTENDO becomes LIKE, with the wildcards placed in the bound value and not in
    // the text. The apostrophe therefore stays single: D'ÁVILA is bound as %D'ÁVILA%.
    EXPECT_EQ(abertas.back().params.back().value.toString(), QStringLiteral("%D'ÁVILA%"));
    ASSERT_EQ(f.Q_Criterio_Filtro2.RecordCount(), 1);
    EXPECT_EQ(
        f.Q_Criterio_Filtro2.FieldByName(QStringLiteral("VALOR1"))->AsString(), QStringLiteral("D'ÁVILA"));

    // Changed in the dialog and cancelled, the remembered rows stay as they were.
    host.expectForm("TF_FiltroGlobal2", [&](ui::Form& dialogo) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(dialogo);
        ASSERT_EQ(filtro.Q_Criterio.RecordCount(), 1);
        EXPECT_EQ(filtro.Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString(), "CONTENDO");
        filtro.Q_Criterio.Edit();
        filtro.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("SILVA"));
        // Posted in the dialog and then cancelled: the dialog's rows must be separate from the
        // list's Q_Criterio_Filtro2, or this change would survive the cancel.
        filtro.Q_Criterio.Post();
        ui::person::click(filtro.B_Cancela);
    });
    ui::person::click(f.B_Filtro);
    ASSERT_EQ(f.Q_Criterio_Filtro2.RecordCount(), 1);
    EXPECT_EQ(
        f.Q_Criterio_Filtro2.FieldByName(QStringLiteral("VALOR1"))->AsString(), QStringLiteral("D'ÁVILA"));
}

TEST_F(EntryGrid5, HeaderClickOfAGridViewOrdersAgainstItsSortOrder)
{
    auto& f = mostra();
    // The grid, view and column are locals owned by the list's form. They are destroyed at the end
    // of the test, column first, while the list itself still exists.
    ui::Grid cxGrid1 { &f, QStringLiteral("cxGrid1") };
    ui::GridDBTableView view { &f, QStringLiteral("view_Itens"), &cxGrid1 };
    ui::GridDBColumn viewNome { &f, QStringLiteral("view_ItensNome"), &view };
    view.SetDataSource(&f.DS_MainTable);
    viewNome.SetFieldName(QStringLiteral("NOME"));
    // Each pair is the column's current order and the direction expected after the click: none
    // gives ASC, ascending gives DESC, descending gives ASC.
    for (const auto& [ordem, direcao] :
        { std::pair { ui::soNone, "ASC" }, { ui::soAscending, "DESC" }, { ui::soDescending, "ASC" } }) {
        viewNome.SetSortOrder(ordem);
        f.CliqueTituloCxGrid(&view, &viewNome);
        const QStringList linhas = f.MainTable.SQL().List();
        EXPECT_EQ(linhas.mid(1),
            (QStringList { "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                QStringLiteral("ORDER BY \"NOME\" ") + QLatin1String(direcao) }));
        EXPECT_TRUE(f.MainTable.Active());
    }
}

// Key preview is off: the rule runs where the form itself receives the key.
TEST_F(EntryGrid5, EnterSelectsTheNextColumnInTheGridAndTheNextControlElsewhere)
{
    auto& f = mostra();
    ui::person::focus(f.DBGrid1);
    // Column 1 is the last of two, so the next column wraps round to 0 and the focus stays in the
    // grid.
    f.DBGrid1.SetSelectedIndex(1);
    QChar tecla = u'\r';
    f.FormKeyPress(&f, tecla);
    // The key is passed by reference, and setting it to null marks it as handled, so nothing else
    // acts on it.
    EXPECT_TRUE(tecla.isNull());
    EXPECT_EQ(f.ActiveControl(), &f.DBGrid1);
    EXPECT_EQ(f.DBGrid1.SelectedIndex(), 0);

    ui::person::focus(f.E_Busca);
    tecla = u'\r';
    f.FormKeyPress(&f, tecla);
    EXPECT_TRUE(tecla.isNull());
    EXPECT_EQ(f.ActiveControl(), &f.DBGrid1);
}

// --- printing and search ------------------------------------------------------------------------

TYPED_TEST(ListForm, PrintPreviewsTheGridAsAListingTitledWithTheCaption)
{
    auto& f = this->mostra();
    QString paginas;
    this->host.expectForm("TF_Preview", [&](ui::Form& form) {
        auto& preview = static_cast<TF_Preview&>(form);
        // The pages are copied out while the preview is open, as the form is not available once
        // the click has returned.
        paginas = preview.ppViewer1.document().dump();
        ui::person::click(preview.B_Sair);
    });
    ui::person::click(f.B_Print);
    // The title is made of the word "Listagem" and the form's caption, "Itens".
    EXPECT_TRUE(paginas.contains(QStringLiteral("Listagem Itens"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("BOI GORDO")));
}

TYPED_TEST(ListForm, PrintOfABandedViewListsOnlyTheColumnsItShows)
{
    auto& f = this->mostra();
    // A data source of its own over Q(), because the two list types name theirs differently and
    // this test runs for both.
    db::DataSource fonte { &f.Q() };
    ui::Grid cxGrid1 { &f, QStringLiteral("cxGrid1") };
    ui::GridDBBandedTableView bandas { &f, QStringLiteral("cxGrid1DBBandedTableView1"), &cxGrid1 };
    bandas.SetDataSource(&fonte);
    bandas.AddBand(QStringLiteral("Item"));
    ui::GridDBColumn* codigo = bandas.CreateColumn();
    codigo->SetFieldName(QStringLiteral("CODIGO"));
    codigo->SetCaption(QStringLiteral("Código do Item"));
    // Hidden although its field has data: the check below looks for its caption, which must be
    // missing from the pages.
    codigo->SetVisible(false);
    ui::GridDBColumn* nome = bandas.CreateColumn();
    nome->SetFieldName(QStringLiteral("NOME"));
    nome->SetCaption(QStringLiteral("Descrição"));
    // With Grid cleared, the banded view is what remains for printing.
    f.Grid = nullptr;
    f.cxGridBandTV = &bandas;

    QString paginas;
    this->host.expectForm("TF_Preview", [&](ui::Form& form) {
        paginas = static_cast<TF_Preview&>(form).ppViewer1.document().dump();
        form.SetModalResult(mrCancel);
    });
    ui::person::click(f.B_Print);
    EXPECT_TRUE(paginas.contains(QStringLiteral("Descrição"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("VACA")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("Código do Item")));
    // The view is a local and dies before the list, so the pointer is cleared to keep the list
    // from holding a dangling one.
    f.cxGridBandTV = nullptr;
}

TEST_F(EntryGrid5, ListingTitleFollowsTheLanguage)
{
    auto& f = mostra();
    f.siLang_F_EntryGrid5.SetActiveLanguage(3);
    QString paginas;
    host.expectForm("TF_Preview", [&](ui::Form& form) {
        paginas = static_cast<TF_Preview&>(form).ppViewer1.document().dump();
        form.SetModalResult(mrCancel);
    });
    ui::person::click(f.B_Print);
    // In this language the prefix is joined to the caption without a space.
    EXPECT_TRUE(paginas.contains(QStringLiteral("ReportItens"))) << paginas.toStdString();
}

// B_Localiza of the newer list and the consultation form: the pending edit's exit handler runs
// before the descendant searches.
TEST_F(ListaBase, SearchButtonRunsThePendingExitHandler)
{
    TF_EntryGrid5 lista(nullptr);
    TF_Consult_Form5 consulta(nullptr);
    consulta.DoCreate();
    struct Caso {
        ui::Form* form;
        ui::SpeedButton* botao;
    };
    for (const Caso& caso :
        { Caso { &lista, &lista.B_Localiza }, Caso { &consulta, &consulta.B_Localiza } }) {
        SCOPED_TRACE(caso.form->ClassName().toStdString());
        // Built anew in each pass and owned by the form under test; it is destroyed at the end of
        // the pass, when the click has already left the form without an active control.
        ui::Edit edit { caso.form, QStringLiteral("E_Valor") };
        int saidas = 0;
        edit.OnExit = [&](ui::Component*) { ++saidas; };
        ui::person::fill(edit, QStringLiteral("10"));
        ui::person::click(*caso.botao);
        // Exactly one run: the exit handler must neither be skipped nor fire again when the active
        // control is cleared.
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(caso.form->ActiveControl(), nullptr);
    }
}

} // namespace
