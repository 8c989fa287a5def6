/*
 * Drives the error form against a scripted database server and checks what a person sees for each
 * kind of failure. A test registers the server's answers and the forms it expects, then throws
 * inside a guarded call; the installed handler passes the exception to the form's Translate, and
 * the test checks which statements followed. Accounting failures take another path, which records
 * rows, lists them and clears them, and the fixture's handlers play that path over one in-memory
 * table. Expectations must be registered before the failure is raised, because the form is shown
 * and answered within that call.
 */
#include "framework/U_Erro.h"

#include <optional>
#include <stdexcept>

#include <QColor>
#include <QImage>
#include <QStringList>

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/tests/GuardasDeTeste.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// The scripted server reads this text as a pattern, so the parentheses are escaped; bare ones
// would form a group and miss the statement's literal parentheses.
const char* kTraducao = "select norva.pkg_erro.mensagem_erro\\(:1\\) mensagem from dual";
const char* kTabela = "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO";

// Stands in for the printer: it accepts the print dialog and keeps a text dump of what was
// printed, so a test can search the report's wording without a device.
class CapturaImpressao : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        paginas << document.dump();
    }
    QStringList paginas;
};

// "Data_Base" on a scripted server, the error form installed as the application's handler, and
// the database package that records, lists and clears the accounting inconsistencies.
class ErrorForm : public ::testing::Test {
protected:
    // Wires the fixture before a test body runs. The patterns registered here answer the
    // accounting path, while the translation query is left to each test, since its answer is what
    // varies.
    ErrorForm()
        : connection(server)
        , database("Data_Base")
    {
        database.Attach(connection);
        // A mismatch reported by the host becomes a non-fatal test failure, so the rest of the
        // test still runs and reports.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };

        // Column order matters: the rows in aGravar are positional, and the listing handler reads
        // DESCRICAO_ERRO as index 5.
        server.addTable({ kTabela,
            { { "CODIGO_EMPRESA", FieldType::Float }, { "DATA", FieldType::Date },
                { "CHAVE", FieldType::Float }, { "ESPECIE", FieldType::String },
                { "DOCUMENTO", FieldType::String }, { "DESCRICAO_ERRO", FieldType::String } } });
        // Recording copies whatever aGravar holds at the time of the call, so a test sets it
        // before raising the failure. An empty list records nothing, yet the call still succeeds.
        server.addHandler("grava_inconsistencia", [this](Call& call) {
            for (const auto& row : aGravar)
                call.table(kTabela).insert(row);
            return Answer::affected(0);
        });
        // A non-empty erroListagem makes the listing fail with that text; otherwise the rows come
        // from the same table that the recording handler filled.
        server.addHandler("from norva_fis.inconsistencia_contabilizacao i", [this](Call& call) {
            if (!erroListagem.isEmpty())
                return Answer::failure(erroListagem);
            Answer a = call.table(kTabela).selectAll();
            // The listing has one computed column more than the table. Column and value are both
            // appended, so rows keep as many values as there are columns; a description of 300
            // characters gives a DESCRICAO of its first 250.
            a.columns.push_back({ "DESCRICAO", FieldType::String });
            for (auto& row : a.rows)
                row.push_back(row[5].toString().left(250));
            return a;
        });
        // The pattern spans the package call and the DELETE, so this handler answers a statement
        // that carries both together.
        server.addHandler(
            "zera_inconsistencia; DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;", [](Call& call) {
                call.table(kTabela).rows().clear();
                return Answer::affected(0);
            });
        server.addResult("Get_Empresa", { { "EMPRESA", FieldType::Float } }, { { 1.0 } });
        server.addResult("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA",
            { { "RAZAO_SOCIAL", FieldType::String } }, { { QString("Frigorífico Modelo") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 3, 5), QTime(10, 0)) } });
    }
    // Raises the error inside a handler, as a click does.
    void falha(const QString& texto)
    {
        // ui::guarded hands the exception to the installed handler, so falha returns after the
        // form has been answered and the test can go on to check the result.
        ui::guarded([&] { throw db::Error(texto); });
    }

    // Declaration order is also lifetime order: the connection is built over the server and the
    // database is attached to the connection, so reverse destruction takes down the users before
    // what they use.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    TF_Erro erro { nullptr };
    // Declared after erro so that it is destroyed first, while the form it points to still exists.
    core::ScopedValue<GlobalForm<TF_Erro>> usaErro { F_Erro, &erro };
    // F_Erro is read when an exception arrives, not when the handler is installed, so usaErro must
    // already have set it by then.
    ui::ScopedExceptionHandler tratador { [](const std::exception& E) { F_Erro->Translate(nullptr, E); } };
    // Rows to be recorded, in the column order of kTabela. Recording does not empty the list, so a
    // test that wants a second failure with no rows clears it itself.
    std::vector<Row> aGravar;
    QString erroListagem;
};

// The translation goes to the memo while the raw text is kept for the clipboard, so the copy must
// contain both.
TEST_F(ErrorForm, ShowsTheServersTranslationAndCopiesBothTextsInFiveLines)
{
    server.addResult(
        kTraducao, { { "MENSAGEM", FieldType::String } }, { { QString("O fornecedor está inativo.") } });
    host.expectForm("TF_Erro", [this](ui::Form&) {
        EXPECT_EQ(erro.Memo1.Text(), "O fornecedor está inativo.");
        // The copy has to happen while the form is up, since the Enter that follows closes it with
        // mrOk.
        ui::person::click(erro.Copiarinformaestcnicas1);
        ui::person::press(erro.Memo1, "Enter");
    });
    falha("ORA-20001: FORNECEDOR_INATIVO\nORA-06512: at line 1");

    host.verify();
    EXPECT_EQ(erro.ModalResult(), ui::mrOk);
    const auto traducao = server.statements("mensagem_erro");
    ASSERT_EQ(traducao.size(), 1u);
    EXPECT_EQ(traducao[0].params.at(0).type, db::ParamType::String);
    // The whole raw text is bound, including the second ORA line, not just the code or the first
    // line.
    EXPECT_EQ(
        traducao[0].params.at(0).value.toString(), "ORA-20001: FORNECEDOR_INATIVO\nORA-06512: at line 1");
    // Two headings, the message and a blank line make four lines, and the technical text adds its
    // own. Here that text holds one line break, so the split gives six entries.
    const QStringList copia = ui::clipboardText().split('\n');
    EXPECT_EQ(copia,
        QStringList({ "****** Mensagem Exibida ******", "O fornecedor está inativo.", "",
            "****** Mensagem Técnica ******", "ORA-20001: FORNECEDOR_INATIVO", "ORA-06512: at line 1" }));
}

// Checks the layout by geometry first and then by sampled pixels, because a control can have the
// right bounds and still draw nothing.
TEST_F(ErrorForm, ShowsItsBackgroundAndTheErrorIconBesideTheMessage)
{
    server.addResult(
        kTraducao, { { "MENSAGEM", FieldType::String } }, { { QString("Nota já cadastrada.") } });
    QImage tela;
    host.expectForm("TF_Erro", [&](ui::Form&) {
        // The image is taken before the click, which closes the form; the pixel checks later work
        // on this copy.
        tela = ui::renderImage(erro);
        ui::person::click(erro.SpeedButton1);
    });
    falha("ORA-00001: unique constraint violated");
    host.verify();

    // The background fills the form; the icon stands at the left, clear of the text and the button.
    const QRect forma(0, 0, erro.Width(), erro.Height());
    ASSERT_FALSE(erro.Image1.Empty());
    EXPECT_EQ(QRect(erro.Image1.Left(), erro.Image1.Top(), erro.Image1.Width(), erro.Image1.Height()), forma);
    EXPECT_EQ(erro.Image1.pictureRect(), QRect(0, 0, erro.Width(), erro.Height()));
    ASSERT_FALSE(erro.Image2.Empty());
    const QRect icone(erro.Image2.Left(), erro.Image2.Top(), erro.Image2.Width(), erro.Image2.Height());
    const QRect memo(erro.Memo1.Left(), erro.Memo1.Top(), erro.Memo1.Width(), erro.Memo1.Height());
    const QRect botao(erro.SpeedButton1.Left(), erro.SpeedButton1.Top(), erro.SpeedButton1.Width(),
        erro.SpeedButton1.Height());
    EXPECT_TRUE(forma.contains(icone));
    // QRect::right() is the last column inside the rectangle, so the strict comparison lets the
    // icon touch the memo without sharing a column. An icon at 10 with width 32 ends at 41, and a
    // memo starting at 42 passes.
    EXPECT_LT(icone.right(), memo.left());
    EXPECT_FALSE(icone.intersects(botao));

    // Both pictures are drawn: the icon's centre is not the background, and the band behind the
    // icon is not the white of the text.
    ASSERT_FALSE(tela.isNull());
    // The sample sits in the icon's column but near the bottom of the form, to read the background
    // and not the icon. With a height of 200, bottom() is 199 and the sampled row is 195.
    const QColor fundo = tela.pixelColor(icone.left() + 2, forma.bottom() - 4);
    EXPECT_NE(fundo, QColor(Qt::white));
    EXPECT_NE(tela.pixelColor(icone.center()), fundo);
    EXPECT_EQ(tela.pixelColor(memo.right() - 2, forma.bottom() - 4), QColor(Qt::white));
}

// An echoed text, a null and a failed query must all end in the same place: the form shows the
// error that was raised, and a failure of the translation itself does not replace it.
TEST_F(ErrorForm, ShowsTheRawTextWhenTheTranslationIsEmptyOrFails)
{
    struct Caso {
        const char* nome;
        Answer resposta;
    };
    const Caso casos[] = {
        { "same text",
            Answer::result({ { "MENSAGEM", FieldType::String } }, { { QString("ORA-01013: cancelado") } }) },
        { "null", Answer::result({ { "MENSAGEM", FieldType::String } }, { { QVariant() } }) },
        { "failure", Answer::failure("ORA-03113: end-of-file on communication channel") },
    };
    for (const auto& c : casos) {
        // The rule's number lets the case check that its own answer was used, and not one
        // registered for the same pattern by an earlier pass.
        const int n = server.addRule({ kTraducao, c.resposta, {}, 1 });
        host.expectForm("TF_Erro", [this, &c](ui::Form&) {
            EXPECT_EQ(erro.Memo1.Text(), "ORA-01013: cancelado") << c.nome;
            ui::person::click(erro.SpeedButton1);
        });
        falha("ORA-01013: cancelado");
        EXPECT_EQ(server.timesMatched(n), 1) << c.nome;
        EXPECT_EQ(erro.sMensagemTecnica, "ORA-01013: cancelado");
    }
    // A plain error of the code takes the same road.
    server.addResult(kTraducao, { { "MENSAGEM", FieldType::String } }, { { QString("Falha interna.") } });
    host.expectForm("TF_Erro", ui::mrOk);
    // The exception is not a database error, yet its text is still bound to the translation query.
    ui::guarded([] { throw std::runtime_error("índice fora do limite"); });
    EXPECT_EQ(
        server.statements("mensagem_erro").back().params.at(0).value.toString(), "índice fora do limite");
    host.verify();
}

// A ModuleError already carries text meant for the user, so it goes to the memo directly. The
// empty statement list proves that no query of any kind was sent.
TEST_F(ErrorForm, TheModulesOwnFailuresAreShownAsTheyAreWithoutTheServer)
{
    host.expectForm("TF_Erro", [this](ui::Form&) {
        EXPECT_EQ(erro.Memo1.Text(), "Tipo de dado inválido!");
        ui::person::click(erro.SpeedButton1);
    });
    ui::guarded([] { throw core::ModuleError("Tipo de dado inválido!"); });
    host.verify();
    EXPECT_EQ(erro.sMensagemTecnica, "Tipo de dado inválido!");
    EXPECT_TRUE(server.statements().empty());
}

// One failure with the marker runs record, list and clear in turn; the list form takes the place
// of the error form, and the report is printed from it.
TEST_F(ErrorForm, AccountingErrorsListTheInconsistenciesAndClearThemWithoutTheErrorForm)
{
    // Registered for the last failure of the test, which is an ordinary one; the two accounting
    // failures before it must not ask for it.
    server.addResult(kTraducao, { { "MENSAGEM", FieldType::String } }, { { QString("traduzida") } });
    // The phrase has 44 characters, so eight repeats give 352, long enough for the cut at 250 to
    // show.
    const QString descricao = QString("Conta contábil não cadastrada para o evento ").repeated(8);
    aGravar = { { 1.0, QDate(2024, 3, 5), 77.0, QString("NF"), QString("1234"), descricao } };
    CapturaImpressao impressora;
    // Held in optionals so that both can be removed in mid-test by reset(). They are declared
    // after impressora, so the printer outlives its use even if the test ends early.
    std::optional<teste::ImpressoraDoTeste> usaImpressora(std::in_place, impressora);
    std::optional<teste::RelogioDosRelatorios> relogio(
        std::in_place, [] { return QDateTime(QDate(2024, 3, 5), QTime(11, 0)); });

    host.expectForm("TF_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        // The cast to a reference throws if another form type was shown, so the checks below
        // cannot run on the wrong form.
        auto& lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(lista.Q_Inconsistencia.RecordCount(), 1);
        EXPECT_EQ(lista.Q_Inconsistencia.FieldByName("DESCRICAO")->AsString(), descricao.left(250));
        auto& visao = lista.cxGrid1DBTableView1;
        EXPECT_EQ(visao.Columns(4)->Caption(), "Documento");
        EXPECT_EQ(visao.DisplayText(0, visao.Columns(4)), "1234");
        EXPECT_EQ(visao.FooterSummaryText(0), "Total:1");
        EXPECT_EQ(lista.sPeriodoContabil, "05/03/2024 a 05/03/2024");
        ui::person::click(lista.B_Imprime);
        ui::person::press(f, "Esc");
    });
    falha("ORA-20100: CTB_ONLINE - lançamento sem conta");
    EXPECT_EQ(server.table(kTabela).rowCount(), 0);

    // Nothing recorded: nothing shown at all.
    aGravar.clear();
    // No form is expected here, so one that opened for an empty list would be reported by the
    // host.
    falha("ORA-20100: CTB_ONLINE");
    host.verify();
    EXPECT_TRUE(server.statements("mensagem_erro").empty());
    // Two failures, two clears: the second ran even though nothing had been recorded.
    EXPECT_EQ(server.statements("zera_inconsistencia").size(), 2u);

    ASSERT_EQ(impressora.paginas.size(), 1);
    const QString& pagina = impressora.paginas[0];
    for (const char* texto :
        { "Relação Inconsistências Contabilização", "FRIGORÍFICO MODELO", "05/03/2024 a 05/03/2024",
            "Conta contábil não cadastrada", "Norva - Sistemas Corporativos - RB", "1234" })
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(texto))) << texto;
    usaImpressora.reset();
    relogio.reset();

    // The marker only in lower case is an ordinary error.
    host.expectForm("TF_Erro", ui::mrOk);
    falha("ORA-20100: ctb_online");
    host.verify();
}

// The listing error raised while handling the first failure takes over: it is translated and shown
// like an ordinary one, and the recorded row is still removed.
TEST_F(ErrorForm, AFailedListingStillClearsTheInconsistenciesAndShowsTheFailure)
{
    server.addResult(
        kTraducao, { { "MENSAGEM", FieldType::String } }, { { QString("Tabela indisponível.") } });
    erroListagem = "ORA-00942: table or view does not exist";
    aGravar = { { 1.0, QDate(2024, 3, 5), 77.0, QString("NF"), QString("1234"), QString("x") } };
    host.expectForm("TF_Erro", [this](ui::Form&) {
        EXPECT_EQ(erro.Memo1.Text(), "Tabela indisponível.");
        // The technical text is that of the listing failure, not the accounting error that started
        // the sequence.
        EXPECT_EQ(erro.sMensagemTecnica, "ORA-00942: table or view does not exist");
        ui::person::click(erro.SpeedButton1);
    });
    falha("ORA-20100: CTB_ONLINE");
    host.verify();
    EXPECT_EQ(server.table(kTabela).rowCount(), 0);
    EXPECT_EQ(server.statements("zera_inconsistencia").size(), 1u);
}

} // namespace
