/*
 * Drives TF_ImprimeDocumento the way a user would, against a scripted database that answers by
 * matching statement text, so no real server, printer or office program is needed. The fixture
 * scripts the templates, their parameters and the look-up queries; each test then creates the
 * form, states which windows or messages it expects, and starts it with ShowModal or
 * ImprimeDocumentoSemTela. Expectations have to be registered before the action that triggers
 * them, because the callback runs while the modal call is still in progress. Afterwards the tests
 * read the server's recorded statements to check what was sent and how it was bound.
 */
#include "edoc/documents/ImprimeDocumento.h"

#include <QTemporaryDir>

#include "edoc/documents/tests/OdtTeste.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Programs.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Row;
using ui::person::click;
using ui::person::fill;
using ui::person::focus;

// Template 9, "Termo Compromisso": a customer with a look-up, a value, a date and the list of
// shipping lists (key 4). Template 10 has forty text parameters.
class ImprimeDocumento : public ::testing::Test {
protected:
    // Declaration order matters from here down: members are destroyed in reverse, so the
    // connection goes before the server it was built on, and each guard goes before the object it
    // refers to.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    // The look-up form is reached through the global F_PesquisaGlobal5, so the fixture points that
    // global at its own instance; tests then work on the same object through `pesquisa`.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisaGlobal { F_PesquisaGlobal5, pesquisa.get() };
    sys::RecordingProgramHost programas;
    sys::ScopedProgramHost programasGuarda { programas };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellGuarda { shell };

    ImprimeDocumento()
    {
        // Turns a complaint of the scripted host into a test failure; without this handler it
        // would not reach the test's result.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        // Names soffice as a present program, so the empty run list checked after a cancelled
        // print does not come from the program being absent.
        programas.programs = QStringList { QStringLiteral("soffice") };
        server.addHandler(
            "M.NOME_ARQUIVO, M.MODELO FROM NORVA.MODELO_DOCUMENTO M", [](db::scripted::Call& c) {
                std::vector<Row> linhas;
                const double id = c.value("ID_MODELO_DOCUMENTO").toDouble();
                // Any other number gets the columns with no row, which is how the form learns that
                // a template does not exist; the first test uses 99 for this.
                if (id == 9 || id == 10)
                    linhas.push_back({ id, QStringLiteral("Termo Compromisso"), QStringLiteral("D"),
                        QStringLiteral("termo.odt"),
                        teste::odt("Termo do romaneio &lt;&lt;ROMANEIO&gt;&gt;.") });
                return Answer::result({ { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "DESCRICAO" },
                                          { "TIPO" }, { "NOME_ARQUIVO" }, { "MODELO", FieldType::Blob } },
                    linhas);
            });
        server.addHandler("M.TIPO TIPO_MODELO, P.\\*", [](db::scripted::Call& c) {
            std::vector<Row> linhas;
            if (c.value("ID_MODELO_DOCUMENTO").toDouble() == 9) {
                // Values follow the column list returned below. For CLIENTE: width 120, order 1,
                // description look-up on, not internal, look-up query 31. VALOR and DATA_INI have
                // a null query number, and the first test expects no search button for VALOR.
                linhas = { { "D", 9.0, "CLIENTE", "Cliente", "Caracter", "", 120.0, 1.0, 1.0, 0.0, 31.0 },
                    { "D", 9.0, "VALOR", "Valor", "Numérico", "10", 80.0, 2.0, 0.0, 0.0, QVariant() },
                    { "D", 9.0, "DATA_INI", "Data", "Data", "", 100.0, 3.0, 0.0, 0.0, QVariant() },
                    { "D", 9.0, "SEQUENCIAL_ROMANEIO", "Romaneios", "Lista de Valores", "", 150.0, 4.0, 1.0,
                        0.0, 32.0 } };
            } else {
                // Gives P0 to P39, all plain text with neither default nor look-up, enough to push
                // the form's height to its limit.
                for (int i = 0; i < 40; ++i)
                    linhas.push_back({ "D", 10.0, QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i),
                        "Caracter", "", 80.0, double(i), 0.0, 0.0, QVariant() });
            }
            return Answer::result(
                { { "TIPO_MODELO" }, { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "NOME" }, { "LABEL" },
                    { "TIPO" }, { "VALOR_DEFAULT" }, { "TAMANHO", FieldType::Float },
                    { "ORDEM", FieldType::Float }, { "PESQUISA_DESCRICAO", FieldType::Float },
                    { "PARAMETRO_INTERNO", FieldType::Float },
                    { "ID_MODELO_DOCUMENTO_QUERY", FieldType::Float } },
                linhas);
        });
        // Lists just the two parameters that the TERMO query binds by name; the list parameter
        // reaches that query by another route, through the rows of CLAUSULA_IN.
        server.addResult("NOME, TIPO, VALOR_DEFAULT, PARAMETRO_INTERNO FROM NORVA.MODELO_DOCUMENTO_PARAMETRO",
            { { "NOME" }, { "TIPO" }, { "VALOR_DEFAULT" }, { "PARAMETRO_INTERNO", FieldType::Float } },
            { { QStringLiteral("CLIENTE"), QStringLiteral("Caracter"), QString(), 0.0 },
                { QStringLiteral("VALOR"), QStringLiteral("Numérico"), QStringLiteral("10"), 0.0 } });
        // The template's data query. CLIENTE and VALOR are its only binds, in that order, which is
        // why the printing test reads them as parameters 0 and 1. The list's values are picked up
        // by the subselect on key 4.
        server.addResult("FROM NORVA.MODELO_DOCUMENTO_QUERY Q, NORVA.MODELO_DOCUMENTO_QUERY QM",
            { { "NOME" }, { "COMANDO_SQL" }, { "MASTER" }, { "DESCRICAO" } },
            { { QStringLiteral("TERMO"),
                QStringLiteral(
                    "SELECT ROMANEIO FROM TESTE_TERMO WHERE CLIENTE = :CLIENTE AND VALOR = :VALOR AND "
                    "ROMANEIO IN (SELECT CARACTER FROM NORVA.CLAUSULA_IN WHERE CHAVE = 4)"),
                QVariant(), QStringLiteral("Termo Compromisso") } });
        server.addResult("FROM TESTE_TERMO", { { "ROMANEIO" } }, { { QStringLiteral("101") } });
        server.addHandler(
            "Q.COMANDO_SQL, M.DESCRICAO FROM NORVA.MODELO_DOCUMENTO_PARAMETRO", [](db::scripted::Call& c) {
                // The parameter's name decides which look-up is returned. The list's SQL carries
                // :edtDocumento, a name that matches a field of the form and not a template
                // parameter.
                const QString sql = c.value("NOME").toString() == u"SEQUENCIAL_ROMANEIO"
                    ? QStringLiteral(
                        "SELECT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.PLACA \"Placa\" FROM TESTE_ROMANEIOS R "
                        "WHERE R.ID_MODELO = :edtDocumento")
                    : QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\" FROM TESTE_CLIENTES");
                return Answer::result(
                    { { "COMANDO_SQL" }, { "DESCRICAO" } }, { { sql, QStringLiteral("Termo Compromisso") } });
            });
        server.addResult("FROM TESTE_ROMANEIOS", { { "Romaneio", FieldType::Float }, { "Placa" } },
            { { 101.0, QStringLiteral("ABC1D23") }, { 102.0, QStringLiteral("EFG4H56") } });
        server.addHandler("FROM TESTE_CLIENTES", [](db::scripted::Call& c) {
            std::vector<Row> linhas;
            // Serves two uses of the same table: without a VALOR bind it is the plain look-up and
            // returns the customer; with one it is the search for a typed value, which finds the
            // row only when the bound text is exactly D'AVILA.
            if (!c.hasParam(QStringLiteral("VALOR")) || c.value("VALOR").toString() == u"D'AVILA")
                linhas.push_back({ QStringLiteral("D'AVILA"), QStringLiteral("CASA D'AVILA CARNES") });
            return Answer::result({ { "Código" }, { "Nome" } }, linhas);
        });
        server.addAffected("CLAUSULA_IN", 1);
    }
    // The destructor's body runs before any member is destroyed, so what the application still
    // owns is freed while the connection and the scripted host exist.
    ~ImprimeDocumento() override { ui::application().freeOwned(); }

    // Chooses a template as a user does: the number is typed and Enter confirms it. The tests call
    // this inside the form's callback, once the form is showing.
    void escolhe(TF_ImprimeDocumento& f, const QString& numero)
    {
        fill(f.edtDocumento, numero);
        ui::person::press(f.edtDocumento, QStringLiteral("Enter"));
    }
};

TEST_F(ImprimeDocumento, TheEditorsStandAtTheirPlacesAndTheSameNumberBuildsNothingAnew)
{
    TF_ImprimeDocumento f(nullptr);
    // The callback runs inside the ShowModal call further down and has to end with Close, or the
    // modal call would not return.
    host.expectForm(QStringLiteral("TF_ImprimeDocumento"), [&](ui::Form&) {
        EXPECT_EQ(f.lblDocumento.Caption(), "<Nenhum>");
        escolhe(f, QStringLiteral("9"));
        EXPECT_EQ(f.lblDocumento.Caption(), "Termo Compromisso");
        // Each row of parameters takes 25 units, so the tops are 25 times the order: 25, 50, 75
        // and 100. Widths come from the TAMANHO column, and the list gets a memo of height 50
        // instead of 24.
        const struct {
            const char* nome;
            int top, largura, altura;
        } editores[] = { { "CLIENTE", 25, 120, 24 }, { "VALOR", 50, 80, 24 }, { "DATA_INI", 75, 100, 24 },
            { "SEQUENCIAL_ROMANEIO", 100, 150, 50 } };
        for (const auto& e : editores) {
            SCOPED_TRACE(e.nome);
            ui::Control* c = f.editor(QString::fromLatin1(e.nome));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Left(), 104);
            EXPECT_EQ(c->Top(), e.top);
            EXPECT_EQ(c->Width(), e.largura);
            EXPECT_EQ(c->Height(), e.altura);
        }
        // Asked for in lower case on purpose: editors are found by name regardless of case. The
        // text is the parameter's default.
        EXPECT_EQ(f.editor(QStringLiteral("valor"))->Text(), "10");
        // DATA_INI has an empty default, and a date editor without one starts at the current day.
        EXPECT_EQ(dynamic_cast<ui::DateTimePicker*>(f.editor(QStringLiteral("DATA_INI")))->Date(),
            QDate::currentDate());
        EXPECT_EQ(f.editor(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Hint(),
            "Pressione Ctrl+ENTER para adicionar itens");
        ASSERT_NE(f.botaoPesquisa(QStringLiteral("CLIENTE")), nullptr);
        // The button stands 2 units right of its editor: 104 + 120 + 2 = 226.
        EXPECT_EQ(f.botaoPesquisa(QStringLiteral("CLIENTE"))->Left(), 226);
        // For the taller list the button sits one row below the memo's top: 100 + 25 = 125.
        EXPECT_EQ(f.botaoPesquisa(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Top(), 125);
        EXPECT_EQ(f.botaoPesquisa(QStringLiteral("VALOR")), nullptr);
        // Four parameters give 25 + 100 + 28 = 153, the 28 being the extra room for the list's
        // memo. The form's own height follows the same growth from 145, giving 273.
        EXPECT_EQ(f.gbParametros.Height(), 25 + 4 * 25 + 28);
        EXPECT_EQ(f.Height(), 145 + 4 * 25 + 28);

        // Counts how often the parameter query has run. The count staying the same after choosing
        // 9 again shows that the editors were kept and not rebuilt.
        const auto montagens = [this] { return server.statements("M.TIPO TIPO_MODELO").size(); };
        const auto antes = montagens();
        escolhe(f, QStringLiteral("9"));
        EXPECT_EQ(montagens(), antes);

        host.expectMessage(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."),
            ui::mrOk, ui::mtWarning);
        escolhe(f, QStringLiteral("99"));
        // An unknown number also clears the previous template: its editors are gone and both
        // heights fall back to their values without parameters.
        EXPECT_EQ(f.editor(QStringLiteral("CLIENTE")), nullptr);
        EXPECT_EQ(f.gbParametros.Height(), 25);
        EXPECT_EQ(f.Height(), 145);

        // Forty parameters: the group box grows with each, the form up to the screen's height less 70.
        escolhe(f, QStringLiteral("10"));
        EXPECT_EQ(f.gbParametros.Height(), 25 + 40 * 25);
        // The form may stop anywhere in the last 25 units below the limit. With a screen area 1080
        // high the limit is 1010, and heights from 986 to 1010 pass, whereas forty full rows would
        // need 145 + 1000 = 1145.
        const int limite = ui::screenArea().height() - 70;
        EXPECT_LE(f.Height(), limite);
        EXPECT_GT(f.Height() + 25, limite);
        f.Close();
    });
    f.ShowModal();
    // An expectation still pending means its callback did not run, so the checks inside it would
    // have been skipped without notice.
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// A typed value with a quote is bound in the description's look-up, never pasted into it.
TEST_F(ImprimeDocumento, TheDescriptionOfATypedValueIsLookedUpBound)
{
    TF_ImprimeDocumento f(nullptr);
    host.expectForm(QStringLiteral("TF_ImprimeDocumento"), [&](ui::Form&) {
        escolhe(f, QStringLiteral("9"));
        fill(*f.editor(QStringLiteral("CLIENTE")), QStringLiteral("D'AVILA"));
        // Moving the focus away from the customer's editor is what starts the search for its
        // description.
        focus(f.edtDocumento);
        EXPECT_EQ(f.descricao(QStringLiteral("CLIENTE"))->Caption(), "CASA D'AVILA CARNES");
        f.Close();
    });
    f.ShowModal();
    // The look-up's SQL is wrapped in an outer SELECT to filter it by the typed value; this
    // pattern matches that wrapped form alone. The dots and brackets are escaped because the text
    // is a regular expression.
    const auto descricoes = server.statements("SELECT \\* FROM \\(SELECT CODIGO");
    ASSERT_EQ(descricoes.size(), 1u);
    EXPECT_FALSE(descricoes[0].sql.contains(u"D'AVILA"));
    EXPECT_EQ(descricoes[0].params.at(0).value.toString(), "D'AVILA");
}

// The list's look-up names the template's number as ":edtDocumento", bound as an integer; the choice
// is a new line of the memo.
TEST_F(ImprimeDocumento, TheListLookUpBindsTheTemplateNumberAndAddsALine)
{
    TF_ImprimeDocumento f(nullptr);
    host.expectForm(QStringLiteral("TF_ImprimeDocumento"), [&](ui::Form&) {
        escolhe(f, QStringLiteral("9"));
        auto* memo = dynamic_cast<ui::Memo*>(f.editor(QStringLiteral("SEQUENCIAL_ROMANEIO")));
        ASSERT_NE(memo, nullptr);
        // Starts with one line already in the memo, so the test can tell adding a line from
        // replacing the content.
        memo->SetLines({ QStringLiteral("101") });
        // Nested expectation: the look-up opens from inside the first form's callback, when F3 is
        // pressed below. Its handler picks the row for 102 and confirms with OK.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Romaneio"), 102.0));
            click(pesquisa->B_OK);
        });
        ui::person::press(*memo, QStringLiteral("F3"));
        EXPECT_EQ(memo->Lines(), QStringList({ "101", "102" }));
        f.Close();
    });
    f.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto consultas = server.statements("FROM TESTE_ROMANEIOS");
    // The number of times the look-up runs is left open; the first statement is enough to check
    // the bind.
    ASSERT_FALSE(consultas.empty());
    EXPECT_EQ(consultas[0].params.at(0).value, QVariant(9LL));
}

// Without the form: the editors take the values by name (an unknown name is dropped); the list's
// lines go under its key, one row each; a cancelled print dialog prints nothing and ends quietly.
TEST_F(ImprimeDocumento, PrintingWithoutTheFormFillsTheEditorsByName)
{
    TF_ImprimeDocumento f(nullptr);
    // No value stands for a print dialog that the user cancels.
    host.expectPrint(std::nullopt);
    // The list arrives as one text with its lines parted by CR LF, and "cliente" in lower case
    // still reaches the CLIENTE editor. VALOR is not passed, so it keeps its default of 10.
    f.ImprimeDocumentoSemTela(9,
        { { QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("101\r\n102\r\n103") },
            { QStringLiteral("cliente"), QStringLiteral("41") }, { QStringLiteral("NAO_EXISTE"), 1 } },
        &f.B_Imprime);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    QStringList linhas;
    // Parameter 0 is the key that the data query's subselect filters on, parameter 1 the line's
    // text. Collecting the texts in order checks both the split into three rows and their
    // sequence.
    for (const auto& e : server.statements("INSERT INTO NORVA.CLAUSULA_IN")) {
        EXPECT_EQ(e.params.at(0).value.toInt(), 4);
        linhas << e.params.at(1).value.toString();
    }
    EXPECT_EQ(linhas, QStringList({ "101", "102", "103" }));
    const auto dados = server.statements("FROM TESTE_TERMO");
    // The data query runs once even though printing is cancelled.
    ASSERT_EQ(dados.size(), 1u);
    EXPECT_EQ(dados[0].params.at(0).value.toString(), "41");
    // The default is the text "10" of a numeric parameter; it is compared as a number, so its
    // textual form does not matter.
    EXPECT_EQ(dados[0].params.at(1).value.toDouble(), 10);
    EXPECT_TRUE(programas.runs.empty());
    EXPECT_TRUE(shell.requests.empty());
}

// With no template chosen, B_Visualiza answers with a warning and leaves the form open, which is
// why the callback still closes it.
TEST_F(ImprimeDocumento, AModelMustBeGivenFirst)
{
    TF_ImprimeDocumento f(nullptr);
    host.expectForm(QStringLiteral("TF_ImprimeDocumento"), [&](ui::Form&) {
        host.expectMessage(QStringLiteral("Informe um modelo antes !!!"), ui::mrOk, ui::mtWarning);
        click(f.B_Visualiza);
        f.Close();
    });
    f.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

} // namespace
