/*
 * Puts one record form, built on either of two base classes, through the life of a record: insert,
 * edit, view, delete, save and close. A scripted server answers the rights query and the
 * statements and logs them; a scripted host plays the person and answers the message boxes. The
 * typed tests run once for each base, and where the two differ the expectation depends on the
 * type. Most tests queue the form's script and its expected messages, call a method such as
 * NovoRegistro, which returns once the form has closed, and then compare the dataset and the
 * server's trail with what should have happened.
 */
#include <memory>
#include <ostream>
#include <type_traits>
#include <utility>

#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::LogEntry;
using ui::mrCancel;
using ui::mrNo;
using ui::mrOk;
using ui::mrYes;

// The tests match message texts in full, so these must equal the forms' own wording to the letter.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");
const QString kSemAlterar
    = QStringLiteral("Usuário sem permissão para alterar registros. O registro não foi gravado.");
const QString kSemIncluir
    = QStringLiteral("Usuário sem permissão para incluir registros. O registro não foi gravado.");
const QString kSemExcluir
    = QStringLiteral("Usuário sem permissão para excluir registros. O registro não foi excluído.");

// A record form as the modules write one: its own editors, a speed button and a menu item of its
// own, and the base's handlers.
template<class Base> class TF_Item : public Base {
public:
    explicit TF_Item(ui::Component* AOwner)
        : Base(AOwner, QStringLiteral("TF_Item"))
    {
        // The newer form takes the control made active here as FirstTabField; the older one is told.
        DBE_Codigo.SetDataSource(&DS_Item);
        DBE_Codigo.SetDataField(QStringLiteral("CODIGO"));
        DBE_Nome.SetDataSource(&DS_Item);
        DBE_Nome.SetDataField(QStringLiteral("NOME"));
        DBGrid1.SetDataSource(&DS_Item);
        this->SetActiveControl(&DBE_Nome);
        if constexpr (std::is_same_v<Base, TF_DetailGrid2>)
            this->FirstTabField = &DBE_Nome;
        // Last, because the creation work relies on the active control and the data bindings set
        // above.
        this->DoCreate();
    }

    // Declared ahead of the controls bound to it, so it is destroyed after them.
    db::DataSource DS_Item;
    ui::Panel Panel_Dados { this, QStringLiteral("Panel_Dados") };
    ui::DBEdit DBE_Codigo { this, QStringLiteral("DBE_Codigo"), &Panel_Dados };
    ui::DBEdit DBE_Nome { this, QStringLiteral("DBE_Nome"), &Panel_Dados };
    ui::Memo M_Obs { this, QStringLiteral("M_Obs"), &Panel_Dados };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1"), &Panel_Dados };
    // This button and the menu item below are unknown to the base classes. The read-only tests use
    // them to see that a descendant's own controls are disabled and restored as well.
    ui::SpeedButton B_Historico { this, QStringLiteral("B_Historico"), &Panel_Dados };
    ui::MenuItem Historico1 { this, QStringLiteral("Historico1"), &this->PopupMenu2 };
};

// Two overloads give the typed tests one call for both bases, whose ExcluiRegistro take different
// parameters.
void exclui(TF_DetailGrid2& form, db::Query& query)
{
    form.ExcluiRegistro(query);
}
void exclui(TF_DetailGrid5& form, db::Query& query)
{
    // With true the question is asked, and the person's answer decides instead of the 0.
    form.ExcluiRegistro(query, true, 0);
}

// Common ground of the record tests: a dataset with two rows and cached updates, the form under
// test and switches for what the server answers. A test sets the switches, runs an operation and
// reads trilha().
template<class Base> class RecordForm : public ::testing::Test {
protected:
    using Form = TF_Item<Base>;

    RecordForm()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        server.addHandler("norva\\.pkg_norva\\.get_NO_INSERT", [this](db::scripted::Call&) {
            if (falhaDireitos)
                return Answer::failure(QStringLiteral("ORA-06550: pacote inválido"));
            // A 1 withholds the right and a 0 grants it. The flags are read at each call, so a
            // test can change the rights between two operations without a new handler.
            return Answer::result({ { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                                      { "NO_DELETE", FieldType::Float } },
                { { semIncluir ? 1.0 : 0.0, semAlterar ? 1.0 : 0.0, semExcluir ? 1.0 : 0.0 } });
        });
        // The current row after opening is the first, BOI GORDO, which the edit and delete tests
        // work on.
        server.addResult("SELECT CODIGO, NOME FROM NORVA_MAT.ITEM",
            { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String } },
            { { 1.0, QStringLiteral("BOI GORDO") }, { 2.0, QStringLiteral("VACA") } });
        // A refusal set in erroServidor answers the next insert, update or delete once.
        server.addHandler("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_MAT.ITEM", [this](db::scripted::Call&) {
            if (!erroServidor.isEmpty())
                return Answer::failure(std::exchange(erroServidor, QString()));
            // One affected row is the answer expected for a statement that addresses a single
            // record.
            return Answer::affected(1);
        });

        // The parameters are logged in this order, so the tests find the code at index 0 and the
        // name at index 1.
        Upd_Item.InsertSQL().Add(
            QStringLiteral("INSERT INTO NORVA_MAT.ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)"));
        // OLD_CODIGO is the value from before the edit, so the row is still found when the code
        // itself was changed.
        Upd_Item.ModifySQL().Add(
            QStringLiteral("UPDATE NORVA_MAT.ITEM SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"));
        Upd_Item.DeleteSQL().Add(QStringLiteral("DELETE FROM NORVA_MAT.ITEM WHERE CODIGO = :OLD_CODIGO"));
        Q_Item.SetDatabaseName(QString::fromLatin1(kDataBase));
        Q_Item.SQL().Add(QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.ITEM"));
        Q_Item.SetUpdateObject(&Upd_Item);
        // Posted changes wait in the dataset until they are applied. That is why the tests look at
        // UpdatesPending() besides the state: a discarded or failed change must not stay behind in
        // the cache.
        Q_Item.SetCachedUpdates(true);
        Q_Item.Open();

        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        form = std::make_unique<Form>(nullptr);
        form->DS_Item.SetDataSet(&Q_Item);
        // Opening the query is itself logged; clearing at the end lets each test start from an
        // empty trail.
        server.clearLog();
    }

    ~RecordForm() override
    {
        // The form goes first, so that the check below also covers what its destruction brings
        // about. Anything still pending is a form or message that was scripted and never came.
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // What reached the server, rights queries left out: "START", "COMMIT", "ROLLBACK" and the
    // first word of each statement (with "!" when it failed).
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
                // The rights query names the package and is left out by that. "INSERT INTO
                // NORVA_MAT.ITEM ..." gives "INSERT", and "INSERT!" when the server refused it.
                if (!e.text.contains(QLatin1String("pkg_norva")))
                    out << e.text.section(QLatin1Char(' '), 0, 0) + (e.error.isEmpty() ? "" : "!");
                break;
            }
        }
        return out;
    }

    // Typed by the person into the form's edits.
    void preenche(const QString& nome, int codigo = 3)
    {
        ui::person::fill(form->DBE_Codigo, QString::number(codigo));
        ui::person::fill(form->DBE_Nome, nome);
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    db::UpdateSQL Upd_Item;
    db::Query Q_Item;
    ui::ScriptedHost host;
    // Errors that reach the event loop are shown as the application does by default.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        // An error that gets this far becomes a message box, so a test that expects one scripts it
        // with expectMessage and mtError. Errors thrown to a direct caller are checked with
        // EXPECT_THROW instead.
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // Declared after the dataset, the host and the handler, all of which the form may use until it
    // is destroyed.
    std::unique_ptr<Form> form;
    QString erroServidor;
    // True takes a right away or makes the rights query fail; by default everything is permitted.
    bool semIncluir = false, semAlterar = false, semExcluir = false, falhaDireitos = false;
};

using BaseForms = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
// Every TYPED_TEST below is instantiated for both bases; TypeParam tells which one is running.
TYPED_TEST_SUITE(RecordForm, BaseForms);

TYPED_TEST(RecordForm, NewRecordIsSavedInOneTransactionWithOnCommitBeforeTheCommit)
{
    auto& f = *this->form;
    QStringList vistoNoCommit;
    std::vector<bool> exclusoes;
    f.OnCommit = [&](bool exclusao) {
        exclusoes.push_back(exclusao);
        // The trail is copied inside the handler. It shows START and INSERT without COMMIT, which
        // proves that the handler runs while the transaction is still open.
        vistoNoCommit = this->trilha();
    };
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Insert);
        // DBE_Codigo was created first, so the focus on DBE_Nome comes from FirstTabField and not
        // from the order of creation.
        EXPECT_EQ(f.ActiveControl(), &f.DBE_Nome);
        this->preenche(QStringLiteral("NOVILHA"));
        ui::person::click(f.B_Grava);
    });
    f.NovoRegistro(this->Q_Item);

    EXPECT_EQ(vistoNoCommit, QStringList({ "START", "INSERT" }));
    EXPECT_EQ(exclusoes, std::vector<bool> { false });
    EXPECT_EQ(this->trilha(), QStringList({ "START", "INSERT", "COMMIT" }));
    const auto insert = this->server.statements("^INSERT").at(0);
    EXPECT_EQ(insert.params.at(1).value.toString(), "NOVILHA");
    EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Browse);
    EXPECT_FALSE(this->Q_Item.UpdatesPending());
    // The two rows loaded at the start and the new one; no second query was needed to see it.
    EXPECT_EQ(this->Q_Item.RecordCount(), 3);
}

TYPED_TEST(RecordForm, SaveRefusedByTheServerRollsBackAndStaysInEditState)
{
    auto& f = *this->form;
    // Holds for one statement, so the second attempt further down gets through.
    this->erroServidor = QStringLiteral("ORA-00001: restrição exclusiva violada");
    int commits = 0;
    f.OnCommit = [&](bool) { ++commits; };
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        this->preenche(QStringLiteral("NOVILHA"));
        ui::person::click(f.B_Grava);
        EXPECT_FALSE(f.closedModal());
        // The record began in Insert and comes back in Edit. It is still a new row all the same:
        // the second attempt sends another INSERT, not an UPDATE.
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Edit);
        EXPECT_EQ(this->trilha(), QStringList({ "START", "INSERT!", "ROLLBACK" }));
        EXPECT_EQ(commits, 0);
        // Corrected, the same row saves.
        this->preenche(QStringLiteral("NOVILHA"), 4);
        ui::person::click(f.B_Grava);
    });
    // Scripted after the form but before the call that shows it, since the box appears while the
    // form is up.
    this->host.expectMessage(QStringLiteral("ORA-00001: restrição exclusiva violada"), mrOk, ui::mtError);
    f.NovoRegistro(this->Q_Item);

    EXPECT_EQ(commits, 1);
    EXPECT_EQ(this->trilha(), QStringList({ "START", "INSERT!", "ROLLBACK", "START", "INSERT", "COMMIT" }));
    // The second INSERT carries the corrected code 4, so the refused values were not sent again
    // from the cache.
    EXPECT_EQ(this->server.statements("^INSERT").back().params.at(0).value.toDouble(), 4.0);
}

TYPED_TEST(RecordForm, CloseQuestionAnswers)
{
    struct Caso {
        int resposta;
        QStringList trilha;
        bool gravado;
    };
    // Yes saves in a transaction. No and Cancel send nothing, and differ in whether the form
    // closes.
    const Caso casos[] = {
        { mrYes, { "START", "UPDATE", "COMMIT" }, true },
        { mrNo, {}, false },
        { mrCancel, {}, false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        auto& f = *this->form;
        this->server.clearLog();
        // Read anew in each round, because the rounds share one row: after Yes it is "BOI GORDO
        // MAGRO", and the next round tries "BOI GORDO MAGRO MAGRO" and drops it.
        const QString antes = this->Q_Item.FieldByName(QStringLiteral("NOME"))->AsString();
        const QString novo = antes + QStringLiteral(" MAGRO");
        this->host.expectForm("TF_Item", [&](ui::Form&) {
            this->Q_Item.FieldByName(QStringLiteral("NOME"))->SetValue(novo);
            ui::person::click(f.B_Sair);
            if (caso.resposta == mrCancel) {
                // The form stays open with the row still being edited; leaving with No ends it.
                EXPECT_FALSE(f.closedModal());
                EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Edit);
                EXPECT_EQ(this->Q_Item.FieldByName(QStringLiteral("NOME"))->AsString(), novo);
                // After Cancel the form has to be left somehow, so a second question is scripted
                // and answered with No. The outcome after closing is then the same as in the No
                // round.
                this->host.expectMessage(kSalvar, mrNo, ui::mtConfirmation);
                ui::person::click(f.B_Sair);
            }
        });
        this->host.expectMessage(kSalvar, caso.resposta, ui::mtConfirmation);
        f.AlteraRegistro(this->Q_Item);

        EXPECT_EQ(this->trilha(), caso.trilha);
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Browse);
        EXPECT_FALSE(this->Q_Item.UpdatesPending());
        // After No the old name must be back in the dataset itself, not merely unsent.
        EXPECT_EQ(this->Q_Item.FieldByName(QStringLiteral("NOME"))->AsString(), caso.gravado ? novo : antes);
    }
}

TYPED_TEST(RecordForm, ASaveRefusedFromTheCloseQuestionKeepsTheFormOpen)
{
    auto& f = *this->form;
    // The refusal is scripted; the name typed below is that of the second row, but no uniqueness
    // is checked here.
    this->erroServidor = QStringLiteral("ORA-20001: Nome já cadastrado");
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        ui::person::fill(f.DBE_Nome, QStringLiteral("VACA"));
        // Two boxes come out of one click: the question, then the error of the save that Yes
        // started.
        this->host.expectMessage(kSalvar, mrYes, ui::mtConfirmation);
        this->host.expectMessage(QStringLiteral("ORA-20001: Nome já cadastrado"), mrOk, ui::mtError);
        ui::person::click(f.B_Sair);
        // A failed save must cancel the closing, or the person would lose what was typed.
        EXPECT_FALSE(f.closedModal());
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Edit);
        EXPECT_EQ(this->trilha(), QStringList({ "START", "UPDATE!", "ROLLBACK" }));
        // The form can still be closed.
        this->host.expectMessage(kSalvar, mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    });
    f.AlteraRegistro(this->Q_Item);
    EXPECT_EQ(this->Q_Item.FieldByName(QStringLiteral("NOME"))->AsString(), "BOI GORDO");
    EXPECT_FALSE(this->Q_Item.UpdatesPending());
}

TYPED_TEST(RecordForm, NoQuestionForAnUnchangedRecordOrAfterASave)
{
    auto& f = *this->form;
    // No message is scripted in this test, so a question put to the person would have nothing to
    // answer it.
    this->host.expectForm("TF_Item", [&](ui::Form&) { ui::person::press(f, QStringLiteral("Esc")); });
    f.AlteraRegistro(this->Q_Item);
    this->host.expectForm("TF_Item", [&](ui::Form&) { ui::person::click(f.B_Sair); });
    // A new record left untouched is thrown away on closing, so the count stays at 2.
    f.NovoRegistro(this->Q_Item);
    EXPECT_EQ(this->Q_Item.RecordCount(), 2);
    EXPECT_TRUE(this->trilha().isEmpty());
}

TYPED_TEST(RecordForm, NovoSavesAndInsertsAgainWithoutLeavingTheForm)
{
    auto& f = *this->form;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        this->preenche(QStringLiteral("NOVILHA"), 3);
        // The focus is moved away from DBE_Nome on purpose; otherwise finding it there after the
        // insert would prove nothing.
        ui::person::focus(f.DBE_Codigo);
        // The Insert key acts as the new-record command: it saves the current row and begins
        // another in the same modal run.
        ui::person::press(f, QStringLiteral("Insert"));
        EXPECT_FALSE(f.closedModal());
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Insert);
        // The show handler ran again.
        EXPECT_EQ(f.ActiveControl(), &f.DBE_Nome);
        this->preenche(QStringLiteral("GARROTE"), 4);
        ui::person::press(f, QStringLiteral("Ctrl+S"));
    });
    f.NovoRegistro(this->Q_Item);
    // Each record has its own transaction, so a refusal of the second would not undo the first.
    EXPECT_EQ(this->trilha(), QStringList({ "START", "INSERT", "COMMIT", "START", "INSERT", "COMMIT" }));
    EXPECT_EQ(this->Q_Item.RecordCount(), 4);
}

TYPED_TEST(RecordForm, WithoutTheUpdateRightTheRecordIsShownReadOnlyUntilTheNextNewRecord)
{
    auto& f = *this->form;
    // Disabled before the form is shown, so that giving back the former states can be told from
    // simply enabling everything at the end.
    f.B_Historico.SetEnabled(false);
    f.Historico1.SetEnabled(false);
    this->semAlterar = true;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        for (ui::SpeedButton* b : { &f.B_Novo, &f.B_Grava, &f.B_Historico })
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // The way out stays enabled in the read-only display, or the form could not be closed.
        EXPECT_TRUE(f.B_Sair.Enabled());
        for (ui::MenuItem* m :
            { &f.Novo1, &f.Grava1, &f.N1, &f.Adiciona1, &f.Modifica1, &f.Exclui1, &f.Historico1 })
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        EXPECT_TRUE(f.Sair1.Enabled());
        EXPECT_TRUE(f.DBGrid1.ReadOnly());
        // The show handler is removed for the read-only display and has to be present again after
        // the restore.
        EXPECT_FALSE(f.OnShow);
        // Twelve saved states: the three buttons and seven menu items listed above, plus one each
        // for the grid and the show handler.
        EXPECT_EQ(f.SavedObjectsCount(), 1 + 3 + 7 + 1);
        // Set by code, past the disabled controls. Closing drops the change without asking, since
        // it could not be saved anyway.
        this->Q_Item.FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("BOI MAGRO"));
        ui::person::press(f, QStringLiteral("Esc"));
    });
    f.AlteraRegistro(this->Q_Item);
    EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Browse);
    EXPECT_EQ(this->Q_Item.FieldByName(QStringLiteral("NOME"))->AsString(), "BOI GORDO");

    // A second read-only display keeps the states from before the first one.
    this->host.expectForm("TF_Item", [&](ui::Form&) { ui::person::click(f.B_Sair); });
    // Were the states saved afresh here, the disabled ones would pass for the originals and the
    // form would stay locked for good.
    f.AlteraRegistro(this->Q_Item);

    // Granting the right changes nothing yet; the states come back when the next operation asks
    // for the rights.
    this->semAlterar = false;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        for (ui::SpeedButton* b : { &f.B_Novo, &f.B_Grava, &f.B_Sair })
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        EXPECT_FALSE(f.B_Historico.Enabled());
        for (ui::MenuItem* m :
            { &f.Novo1, &f.Grava1, &f.N1, &f.Sair1, &f.Adiciona1, &f.Modifica1, &f.Exclui1 })
            EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
        EXPECT_FALSE(f.Historico1.Enabled());
        EXPECT_FALSE(f.DBGrid1.ReadOnly());
        EXPECT_TRUE(f.OnShow);
        EXPECT_EQ(f.ActiveControl(), &f.DBE_Nome);
        // An emptied list lets the next read-only display save the states anew.
        EXPECT_EQ(f.SavedObjectsCount(), 0);
        ui::person::click(f.B_Sair);
    });
    f.NovoRegistro(this->Q_Item);
    EXPECT_TRUE(this->trilha().isEmpty());
}

TYPED_TEST(RecordForm, GravaEnforcesTheInsertAndUpdateRights)
{
    auto& f = *this->form;
    struct Caso {
        bool semIncluir, semAlterar, novo;
        QString mensagem;
    };
    // Each case withholds just the right its operation needs: update for an existing record,
    // insert for a new one.
    const Caso casos[] = {
        { false, true, false, kSemAlterar },
        { true, false, true, kSemIncluir },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        this->semIncluir = caso.semIncluir;
        this->semAlterar = caso.semAlterar;
        this->host.expectForm("TF_Item", [&](ui::Form&) {
            this->preenche(QStringLiteral("NOVILHA"));
            // The button may be disabled for the person; code still reaches the save.
            this->host.expectMessage(caso.mensagem, mrOk, ui::mtWarning);
            // Called directly, the refusal leaves as an Abort after the warning, so a caller
            // cannot go on as if the record were saved.
            EXPECT_THROW(f.Grava(), ui::Abort);
            this->host.expectMessage(caso.mensagem, mrOk, ui::mtWarning);
            // The same through the button's click: guarded returns false for the Abort. The
            // warning comes a second time and therefore had to be scripted a second time.
            EXPECT_FALSE(ui::guarded([&] { f.B_Grava.Click(); }));
            EXPECT_FALSE(f.closedModal());
            // Leaving brings no save question in either case, even though the edits were filled.
            ui::person::click(f.B_Sair);
        });
        if (caso.novo)
            f.NovoRegistro(this->Q_Item);
        else
            f.AlteraRegistro(this->Q_Item);
    }
    EXPECT_TRUE(this->trilha().isEmpty());
    EXPECT_EQ(this->Q_Item.RecordCount(), 2);
}

TYPED_TEST(RecordForm, ExcluiRegistroDeletesInATransactionOrNothing)
{
    auto& f = *this->form;
    std::vector<bool> exclusoes;
    QStringList vistoNoCommit;
    f.OnCommit = [&](bool exclusao) {
        exclusoes.push_back(exclusao);
        // As with the insert, the trail seen by the handler ends before COMMIT; the flag is true
        // for a deletion and false for a save.
        vistoNoCommit = this->trilha();
    };

    this->host.expectMessage(kExcluir, mrNo, ui::mtConfirmation);
    exclui(f, this->Q_Item);
    // Answering No leaves not even a START behind: the transaction begins after the question.
    EXPECT_TRUE(this->trilha().isEmpty());

    this->host.expectMessage(kExcluir, mrYes, ui::mtConfirmation);
    exclui(f, this->Q_Item);
    EXPECT_EQ(vistoNoCommit, QStringList({ "START", "DELETE" }));
    EXPECT_EQ(exclusoes, std::vector<bool> { true });
    EXPECT_EQ(this->trilha(), QStringList({ "START", "DELETE", "COMMIT" }));
    // One of the two rows is left, and the rest of the test works on it.
    EXPECT_EQ(this->Q_Item.RecordCount(), 1);
    EXPECT_FALSE(this->Q_Item.UpdatesPending());

    // Refused by the server: rolled back, the row is back, the error reaches the caller.
    this->server.clearLog();
    this->erroServidor = QStringLiteral("ORA-02292: registro filho encontrado");
    this->host.expectMessage(kExcluir, mrYes, ui::mtConfirmation);
    // Called from the test and not from a click, so the error arrives here as an exception and no
    // error box is scripted.
    EXPECT_THROW(exclui(f, this->Q_Item), db::Error);
    EXPECT_EQ(this->trilha(), QStringList({ "START", "DELETE!", "ROLLBACK" }));
    EXPECT_EQ(this->Q_Item.RecordCount(), 1);
    // The deletion was taken out of the cache too; otherwise the next save would send it again.
    EXPECT_FALSE(this->Q_Item.UpdatesPending());

    // Without the delete right: told so, nothing asked or sent.
    this->server.clearLog();
    this->semExcluir = true;
    // The right is checked ahead of the question, so the warning is the only box.
    this->host.expectMessage(kSemExcluir, mrOk, ui::mtWarning);
    EXPECT_THROW(exclui(f, this->Q_Item), ui::Abort);
    EXPECT_TRUE(this->trilha().isEmpty());
    EXPECT_EQ(this->Q_Item.RecordCount(), 1);
}

TYPED_TEST(RecordForm, ConsultaRegistroShowsWithoutSaving)
{
    auto& f = *this->form;
    // Disabled beforehand to tell the two bases apart at the end: one enables it regardless, the
    // other finds it disabled and leaves it so.
    f.B_Novo.SetEnabled(false);
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        for (ui::SpeedButton* b : { &f.B_Novo, &f.B_Grava })
            EXPECT_FALSE(b->Enabled());
        EXPECT_FALSE(f.Novo1.Enabled());
        EXPECT_FALSE(f.Grava1.Enabled());
        // The record is not put into Edit, so closing has nothing to ask about.
        EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Browse);
        ui::person::click(f.B_Sair);
    });
    f.ConsultaRegistro(this->Q_Item);
    // The older form enables all four; the newer one gives each its former state.
    EXPECT_EQ(f.B_Novo.Enabled(), (std::is_same_v<TypeParam, TF_DetailGrid2>));
    EXPECT_TRUE(f.B_Grava.Enabled());
    EXPECT_TRUE(f.Novo1.Enabled());
    EXPECT_TRUE(f.Grava1.Enabled());
    // Looks at the whole log, not at trilha(), so it also shows that viewing a record asks for no
    // rights.
    EXPECT_TRUE(this->server.log().empty());
}

TYPED_TEST(RecordForm, FailingRightsQueryEndsTheOperationBeforeAnything)
{
    auto& f = *this->form;
    this->falhaDireitos = true;
    // No form is scripted: the error must come before the form is shown and before the dataset
    // leaves Browse.
    EXPECT_THROW(f.NovoRegistro(this->Q_Item), db::Error);
    EXPECT_THROW(f.AlteraRegistro(this->Q_Item), db::Error);
    EXPECT_EQ(this->Q_Item.State(), db::DataSetState::Browse);
    EXPECT_EQ(this->Q_Item.RecordCount(), 2);
}

TYPED_TEST(RecordForm, EnterMovesToTheNextControlOrGridColumn)
{
    auto& f = *this->form;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        ui::person::press(f.DBE_Codigo, QStringLiteral("Enter"));
        EXPECT_EQ(f.ActiveControl(), &f.DBE_Nome);
        // A memo keeps Enter for its line breaks, so the focus stays, unlike in the edit above.
        ui::person::press(f.M_Obs, QStringLiteral("Enter"));
        EXPECT_EQ(f.ActiveControl(), &f.M_Obs);
        // The grid has two columns, so the first Enter goes to index 1 and the second wraps to 0
        // without leaving the grid.
        ui::person::press(f.DBGrid1, QStringLiteral("Enter"));
        EXPECT_EQ(f.DBGrid1.SelectedIndex(), 1);
        ui::person::press(f.DBGrid1, QStringLiteral("Enter"));
        EXPECT_EQ(f.DBGrid1.SelectedIndex(), 0);
        EXPECT_EQ(f.ActiveControl(), &f.DBGrid1);
        ui::person::click(f.B_Sair);
    });
    f.AlteraRegistro(this->Q_Item);
}

TYPED_TEST(RecordForm, TheSavedStateListHasNoFixedLimit)
{
    auto& f = *this->form;
    std::vector<ui::SpeedButton*> botoes;
    // The form owns these buttons and frees those that are left; the test keeps plain pointers to
    // reach them.
    for (int i = 0; i < 600; ++i)
        botoes.push_back(new ui::SpeedButton(&f, QStringLiteral("B_%1").arg(i), &f.Panel_Dados));
    // The last one starts out disabled, so a list cut short or a blanket enabling would show at
    // this end.
    botoes[599]->SetEnabled(false);
    this->semAlterar = true;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        EXPECT_FALSE(botoes[0]->Enabled());
        EXPECT_FALSE(botoes[598]->Enabled());
        ui::person::click(f.B_Sair);
    });
    f.AlteraRegistro(this->Q_Item);
    // A control freed meanwhile is skipped when the states come back.
    delete botoes[0];
    // The deleted button was in the saved list when it was freed. The restore below has to pass
    // over it and still reach the ones behind it.
    this->semAlterar = false;
    this->host.expectForm("TF_Item", [&](ui::Form&) { ui::person::click(f.B_Sair); });
    f.NovoRegistro(this->Q_Item);
    EXPECT_TRUE(botoes[1]->Enabled());
    EXPECT_TRUE(botoes[598]->Enabled());
    // Restored to its own former state, which was disabled, while its neighbour 598 is enabled
    // again.
    EXPECT_FALSE(botoes[599]->Enabled());
}

TYPED_TEST(RecordForm, ExitRuleOfTheFocusedEditRunsOnceBeforeTheSave)
{
    auto& f = *this->form;
    int saidas = 0;
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        ui::person::fill(f.DBE_Codigo, QStringLiteral("3"));
        // Installed once the code has been filled in, so no earlier change of focus can add to the
        // count.
        f.DBE_Nome.OnExit = [&](ui::Component*) {
            ++saidas;
            auto* nome = this->Q_Item.FieldByName(QStringLiteral("NOME"));
            nome->SetValue(nome->AsString().toUpper());
        };
        ui::person::fill(f.DBE_Nome, QStringLiteral("novilha"));
        ui::person::press(f, QStringLiteral("Ctrl+S"));
    });
    f.NovoRegistro(this->Q_Item);
    // Saving runs the rule although the focus has not moved, and the closing that follows must not
    // run it again.
    EXPECT_EQ(saidas, 1);
    // Typed as "novilha": the capitals show that the rule had changed the field before the INSERT
    // was built.
    EXPECT_EQ(this->server.statements("^INSERT").at(0).params.at(1).value.toString(), "NOVILHA");

    // A rule that refuses stops the save and keeps the focus; its handler is given back.
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        ui::person::fill(f.DBE_Codigo, QStringLiteral("4"));
        f.DBE_Nome.OnExit = [&](ui::Component*) { throw ui::Abort(); };
        ui::person::fill(f.DBE_Nome, QStringLiteral("garrote"));
        ui::person::click(f.B_Grava);
        EXPECT_FALSE(f.closedModal());
        EXPECT_EQ(f.ActiveControl(), &f.DBE_Nome);
        EXPECT_TRUE(f.DBE_Nome.OnExit);
        // Removed so that the refusing rule does not get in the way of leaving the form.
        f.DBE_Nome.OnExit = nullptr;
        this->host.expectMessage(kSalvar, mrNo);
        ui::person::click(f.B_Sair);
    });
    f.NovoRegistro(this->Q_Item);
    // Still the single INSERT of the first round; the refused save sent nothing.
    EXPECT_EQ(this->server.statements("^INSERT").size(), 1u);

    // Another control's exit rule: the newer form lets it run by moving the focus, the older
    // form leaves it alone.
    int saidasMemo = 0;
    f.M_Obs.OnExit = [&](ui::Component*) { ++saidasMemo; };
    this->host.expectForm("TF_Item", [&](ui::Form&) {
        this->preenche(QStringLiteral("GARROTE"), 5);
        ui::person::focus(f.M_Obs);
        ui::person::press(f, QStringLiteral("Ctrl+S"));
    });
    f.NovoRegistro(this->Q_Item);
    EXPECT_EQ(saidasMemo, (std::is_same_v<TypeParam, TF_DetailGrid5> ? 1 : 0));
    // Both forms save this record, so running or skipping the memo's rule does not decide whether
    // the save succeeds.
    EXPECT_EQ(this->server.statements("^INSERT").size(), 2u);
}

// A named fixture for what the newer form alone offers; as it is no template, its tests reach the
// members without this->.
class RecordForm5 : public RecordForm<TF_DetailGrid5> { };

TEST_F(RecordForm5, ExcluiRegistroWithoutAskingFollowsTheAnswerGiven)
{
    // With false nothing is asked and the last argument stands for the answer: mrNo leaves the
    // server untouched, mrYes deletes.
    form->ExcluiRegistro(Q_Item, false, mrNo);
    EXPECT_TRUE(server.log().empty());
    form->ExcluiRegistro(Q_Item, false, mrYes);
    EXPECT_EQ(trilha(), QStringList({ "START", "DELETE", "COMMIT" }));
    EXPECT_EQ(Q_Item.RecordCount(), 1);
}

TEST_F(RecordForm5, TitleClickOrdersTheGridsQueryByTheColumn)
{
    // The test connects the handler itself and calls it with column 1, the one bound to NOME.
    form->DBGrid1.OnTitleClick = ui::bind(form.get(), &TF_DetailGrid5::CliqueTitulo);
    form->DBGrid1.OnTitleClick(form->DBGrid1.Columns(1));
    // The query had no markers: both are added below it, and its own line is kept without being
    // wrapped in a subquery.
    EXPECT_EQ(Q_Item.SQL().Text(),
        "SELECT CODIGO, NOME FROM NORVA_MAT.ITEM\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY "
        "\"NOME\"");
    EXPECT_TRUE(Q_Item.Active());
}

TEST_F(RecordForm5, TextsFollowTheLanguage)
{
    // The constructor does not set FirstTabField for this base; it was taken from the active
    // control during creation.
    EXPECT_EQ(form->FirstTabField, &form->DBE_Nome);
    form->siLang_F_DetailGrid5.SetActiveLanguage(i18n::Spanish);
    EXPECT_EQ(form->B_Novo.Caption(), "&Nuevo");
    EXPECT_EQ(form->Sair1.Caption(), "&Salir");
    EXPECT_EQ(form->Exclui1.Caption(), "&Borra");
    // This caption reads the same as before in Spanish, so it does not by itself show a change of
    // language.
    EXPECT_EQ(form->B_Grava.Caption(), "&Grava");
    // The questions follow the language as well. Answered with No, so the row is still there for
    // the edit below.
    host.expectMessage(QStringLiteral("Desea borrar el registro?"), mrNo);
    form->ExcluiRegistro(Q_Item, true, 0);
    form->siLang_F_DetailGrid5.SetActiveLanguage(i18n::English);
    host.expectForm("TF_Item", [&](ui::Form&) {
        Q_Item.FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("OX"));
        // Matched in English, which shows that the text is chosen when the question is asked and
        // not when the form is created.
        host.expectMessage(QStringLiteral("Do you save record?"), mrNo);
        ui::person::click(form->B_Sair);
    });
    form->AlteraRegistro(Q_Item);
}

TEST(RecordForm2, TranslatesOnlyItsMenuCaptions)
{
    // Needs no server or dataset, so it stands outside the fixture and builds the base form
    // directly.
    TF_DetailGrid2 form(nullptr);
    form.siLang_F_DetailGrid2.SetActiveLanguage(i18n::English);
    EXPECT_EQ(form.Sair1.Caption(), "E&xit");
    EXPECT_EQ(form.Adiciona1.Caption(), "&Adds");
    EXPECT_EQ(form.Exclui1.Caption(), "&Delete");
    // The button and the menu item below keep their captions, while "E&xit" above shows that the
    // change of language took effect.
    EXPECT_EQ(form.B_Sair.Caption(), "&Sair");
    EXPECT_EQ(form.Novo1.Caption(), "&Novo");
}

} // namespace
