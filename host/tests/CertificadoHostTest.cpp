// The host prints through a certificate export over a certificate form of its own: the scenario's
// "certificate_form" reaches the test module's small layouts, and what they print, the settings
// they leave and the working fields appear in the transcript.

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/Scenario.h"
#include "host/tests/HostRun.h"
#include "modules/sales/P71503_KT38716_2.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Answers that stand in for the database, each chosen by a regular expression over the SQL text.
// The value is a run of JSON objects without the enclosing brackets, which run() adds. Backslashes
// are doubled for JSON, not for C++, as this is a raw string: "\\." reaches the expression as an
// escaped dot. The items query is recognised by its PRG# 247 mark, and its rule returns three
// columns although the SQL names only DESCRICAO. Its quantities, 12 and 3, are the source of the
// total 15 expected below.
const QByteArray kRules = R"({"pattern": "^set role", "affected": 0},
    {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
    {"pattern": "^DELETE NORVA\\.CLAUSULA_IN", "affected": 2},
    {"pattern": "^INSERT INTO NORVA\\.CLAUSULA_IN", "affected": 1},
    {"pattern": "FROM NORVA_VEN\\.V_PEDIDO",
     "columns": [{"name": "SEQUENCIAL_PEDIDO", "type": "Integer"}, {"name": "OBSERVACAO_CERTIFICADO", "type": "String"}],
     "rows": [[501, "lote A"], [502, "lote B"], [503, "lote C"]]},
    {"pattern": "PRG# 247",
     "columns": [{"name": "DESCRICAO", "type": "String"}, {"name": "QUANTIDADE", "type": "Float"},
                 {"name": "CONSIGNATARIO", "type": "String"}],
     "rows": [["CARNE BOVINA", 12, "FRIGO SUL"], ["MIUDOS", 3, "FRIGO NORTE"]]},
    {"pattern": "FROM NORVA_FIS\\.EMPRESA", "columns": [{"name": "NOME_EMPRESA", "type": "String"}],
     "rows": [["FRIG MATRIZ"]]},
    {"pattern": "FROM NORVA_VEN\\.TEMP_CERTIFICADO_AVULSA", "columns": [{"name": "DESCRICAO", "type": "String"}],
     "rows": [["COURO SALGADO"]]},
    {"pattern": "from norva\\.certificado", "affected": 0})";

// One member of the scenario object, without outer braces, for run() to insert. selected_orders
// holds row positions from zero, so 0 and 2 select orders 501 and 503 and skip 502. The memo
// breaks between words at 14 characters: "carne bovina" takes 12 and "resfriada sem" 13, which
// leaves "osso" for a third line. NumeroCertificado starts at 41 so that the 42 after printing
// shows the increment.
const QByteArray kForm = R"("certificate_form": {
    "class": "TF_CertificadoInspecao",
    "edits": {"edSerie": "A", "edVias": "2"},
    "radio": 0,
    "memo": {"text": "carne bovina resfriada sem osso", "width": 14},
    "fields": {"NumeroCertificado": 41, "ColunaBase": 2, "ConsignatarioReferencia": "FRIGO SUL"},
    "selected_orders": [0, 2],
    "queries": {"Q_Pedidos": "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM NORVA_VEN.V_PEDIDO",
                "Q_RelatorioFrig": "SELECT /* PRG# 247 */ DESCRICAO FROM NORVA.CLAUSULA_IN",
                "Q_Empresa": "SELECT NOME_EMPRESA FROM NORVA_FIS.EMPRESA"},
    "printers": {"ImpressoraMatricial2": {"lines": 66, "cpi": 12}}})";

// Gives each test a folder of its own, since googletest builds a new fixture object for every
// test. The scenario file can therefore have a fixed name without one test reading another's.
class CertificateExports : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Joins the fragments into a scenario by plain concatenation. The form must be a complete
    // "name": value member with no comma at either end, and the calls a comma-separated run of
    // objects; an empty form would leave two commas together and the JSON wouldn't parse.
    HostRun run(const QByteArray& form, const QByteArray& calls)
    {
        const QString path = writeFile(
            dir, "s.json", "{\"rules\": [" + kRules + "], " + form + ", \"calls\": [" + calls + "]}");
        // Uses the test module, whose small layouts print few enough lines to be compared one by
        // one.
        return runHost({ "--batch", "--scenario", path, TEST_MODULE });
    }
};

// Prints the same guide twice in one run, to tell what stays on the form between calls from what
// the host sets again before each.
TEST_F(CertificateExports, TheFormReachesTheLayoutAndItsPrintShowsInTheTranscript)
{
    const HostRun r = run(kForm,
        R"({"export": "DBSync"}, {"export": "ex_impressao_guia_transito_norbesca"},
           {"export": "ex_impressao_guia_transito_norbesca"}, {"export": "LibExit"})");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    // Two selected orders give "PEDIDOS 2 DE 2" and the last of them "ULTIMO 503". The items add
    // up to 12 + 3 = 15; the second print adds the same 15 to the total left on the form, hence
    // 30. NumeroCertificado is 42 both times, because the host puts 41 back before each call.
    // ConsignatarioAtual ends as FRIGO NORTE, the value of the last item row.
    const QStringList expected = {
        // Key 0 holds the selected orders before the item query opens.
        "SQL: SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM NORVA_VEN.V_PEDIDO",
        "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 0]",
        "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer 0, "
        "DADOS=Float 501]",
        "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer 0, "
        "DADOS=Float 503]",
        "SQL: SELECT NOME_EMPRESA FROM NORVA_FIS.EMPRESA",
        "SQL: SELECT /* PRG# 247 */ DESCRICAO FROM NORVA.CLAUSULA_IN",
        // The layout reopens the item query on the module's own database.
        "SQL: SELECT /* PRG# 247 */ DESCRICAO FROM NORVA.CLAUSULA_IN",
        "PRINTER: ImpressoraMatricial1 66 linhas, 136 colunas, 6 lpp, 17 cpp",
        "PRINT: === página 1 ===",
        "PRINT:   {N17|GUIA A VIAS 2 TIPO G}",
        "PRINT:   carne bovina",
        "PRINT:   resfriada sem",
        "PRINT:   osso",
        "PRINT:   CARNE BOVINA 12",
        "PRINT:   MIUDOS 3",
        "PRINT:   PEDIDOS 2 DE 2",
        "PRINT:   ULTIMO 503",
        "PRINTER: ImpressoraMatricial2 66 linhas, 92 colunas, 6 lpp, 12 cpp",
        "PRINT: === página 1 ===",
        "PRINT: FRIG MATRIZ",
        "FIELD: ColunaBase=2",
        "FIELD: ConsignatarioReferencia=FRIGO SUL",
        "FIELD: ConsignatarioAtual=FRIGO NORTE",
        "FIELD: QuantidadeTotal=15",
        "FIELD: NumeroCertificado=42",
        "FIELD: QuantidadeSelecionada=2",
        "called ex_impressao_guia_transito_norbesca",
        // The host keeps its form: a second print finds what the first left, but the fields the
        // host sets are set again.
        "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 0]",
        "PRINTER: ImpressoraMatricial1 66 linhas, 136 colunas, 6 lpp, 17 cpp",
        "FIELD: QuantidadeTotal=30",
        "FIELD: NumeroCertificado=42",
        "called ex_impressao_guia_transito_norbesca",
        "called LibExit",
    };
    // Nothing is indexed afterwards, so EXPECT is enough and the next check still runs.
    EXPECT_EQ(linesInOrder(r, expected).size(), expected.size());
    // The layouts report a wrong form by querying this table, as the next test shows. Its absence
    // means that neither print took that path.
    EXPECT_FALSE(r.out.contains("norva.certificado")) << r.out.toStdString();
}

TEST_F(CertificateExports, TheStandaloneFormPrintsOnItsOneComponentWithItsDesignValues)
{
    // Only Edit2 is given a value, so the other texts on its printed line come from the form as
    // designed. The second export belongs to the other form class and is called on purpose over
    // this one.
    const HostRun r = run(R"("certificate_form": {"class": "TF_CertificadoInspecaoAvulsa",
        "edits": {"Edit2": "FRIGO SUL"},
        "queries": {"Q_Certificado_Avulsa": "SELECT DESCRICAO FROM NORVA_VEN.TEMP_CERTIFICADO_AVULSA"}})",
        R"({"export": "DBSync"}, {"export": "ex_impressao_guia_transito_avulso_ostravel"},
           {"export": "ex_impressao_guia_transito_norbesca"})");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    // The refusal shows as a query that carries the message as its parameter. The export is still
    // reported as called and the exit code stays 0, so a wrong form ends that print without ending
    // the run.
    const QStringList expected = {
        "PRINTER: ImpressoraMatricial1 44 linhas, 136 colunas, 6 lpp, 17 cpp",
        "PRINT: FRIGO SUL|PLACA: |GRAUS",
        "PRINT: COURO SALGADO",
        "called ex_impressao_guia_transito_avulso_ostravel",
        // The other class's layout tells it has the wrong form and prints nothing.
        "SQL: select erro from norva.certificado where texto = :TEXTO [TEXTO=String 'formulário de outra "
        "classe']",
        "called ex_impressao_guia_transito_norbesca",
    };
    EXPECT_EQ(linesInOrder(r, expected).size(), expected.size());
    // The other form's test lists its working fields after each print. This form must list none,
    // even after the refused call.
    EXPECT_FALSE(r.out.contains("FIELD:")) << r.out.toStdString();
}

// The certificate sandbox calls every export of the sales module, each over the form of its class:
// a built layout prints its pages, one not built yet ends with its own text on the module's error form.
TEST(CertificateSandbox, EveryExportReachesItsLayoutOverTheFormOfItsClass)
{
    // The scenario must call the exports in the order of the macro list used below, because the
    // expected lines are generated in that order.
    const QString cenario = QStringLiteral(EXAMPLES_DIR "/certificados.json");
    const HostRun r = runHost({ "--batch", "--scenario", cenario, SALES_MODULE });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    QStringList expected;
    // Layouts that are expected to print. The names are compared with the macro's layout argument
    // turned into text, so the spelling must match exactly; a name missing here is expected on the
    // error form instead. When a layout is built, its name has to be added in the same change.
    const QStringList construidos = { "ImprimeGuiaTransitoNorbesca", "ImprimeGuiaTransitoNorbescaCobrelli",
        // The Ostravel, Lintarro, Celtrine, Skeldavor, Pimbor, Mirvelo Brumeira and Orquendo layouts.
        "ImprimeCertificadoSanitarioAvulsoOstravel", "ImprimeGuiaTransitoAvulsoOstravel", //
        "ImprimeGuiaTransitoLintarro", "ImprimeGuiaTransitoOstravelBeef",
        "ImprimeCertificadoSanitarioOstravel", "ImprimeCertificadoSanitarioLintarro",
        "ImprimeCertificadoSanitarioLintarroNorte", "ImprimeGuiaTransitoLintarroNorte", //
        "ImprimeCertificadoSanitarioCeltrine", "ImprimeGuiaTransitoCeltrine",
        "ImprimeCertificadoSanitarioSkeldavor", "ImprimeCertificadoSanitarioPimborAlimentos",
        "ImprimeGuiaTransitoMirveloBrumeira", "ImprimeGuiaTransitoOrquendo",
        "ImprimeCertificadoSanitarioOrquendo", "ImprimeGuiaTransitoSkeldavor",
        "ImprimeGuiaTransitoPimborAlimentos", //
        "ImprimeGuiaTransitoNorbescaDravo", "ImprimeCertificadoSanitarioNorbesca",
        "ImprimeCertificadoSanitarioNorbescaCobrelli", "ImprimeCertificadoSanitarioNorbescaTolvessa",
        "ImprimeCertificadoSanitarioNorbescaDravo", "ImprimeCertificadoSanitarioKurvela",
        "ImprimeCertificadoSanitarioPivanto", "ImprimeGuiaTransitoGomblera", "ImprimeGuiaTransitoMirvelo",
        "ImprimeGuiaTransitoDravo", "ImprimeGuiaTransitoMendraxa", "ImprimeCertificadoSanitarioMendraxa",
        "ImprimeCertificadoSanitarioCalunde", "ImprimeCertificadoSanitarioCalundePara",
        "ImprimeGuiaTransitoCalunde", "ImprimeGuiaTransitoCalundePara", "ImprimeGuiaTransitoDitrevia",
        "ImprimeGuiaTransitoGessaldo", "ImprimeCertificadoSanitarioZantorel" };
// Expands to two expected lines for one export. With the layout in construidos they are the header
// of page 1 and the "called" line; otherwise the first is the error form naming the layout, for
// which #layout is pasted onto the end of the message. The classe argument is accepted because the
// list passes it, but it isn't used here.
#define NORVA_EXPECTED_LAYOUT(exportName, layout, classe)                                                    \
    expected << (construidos.contains(#layout)                                                               \
            ? QStringLiteral("PRINT: === página 1 ===")                                                      \
            : QStringLiteral("FORM TF_Erro text: Layout de impressão não "                                 \
                             "disponível: " #layout))                                                        \
             << "called " #exportName;
    // The list comes from the sales module's header, so an export added there is expected here at
    // once. Until the example scenario calls it as well, this test fails.
    NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_EXPECTED_LAYOUT)
#undef NORVA_EXPECTED_LAYOUT
    EXPECT_EQ(linesInOrder(r, expected).size(), expected.size());
    // Each call opens the queries of its form again.
    EXPECT_EQ(
        r.out.count(QRegularExpression("^SQL: SELECT T\\.DESCRICAO", QRegularExpression::MultilineOption)),
        2);

    // Handed a form of the other class, the standalone layout refuses it and prints nothing.
    QJsonObject s = readJsonObject(cenario);
    // The example holds an array of forms, one for each class. Keeping only its first element
    // leaves the standalone layout without a form of its own class.
    s["certificate_form"] = s["certificate_form"].toArray().at(0);
    // The example's calls are replaced as well: the other exports would print over the form that
    // remains, and the check that nothing prints would fail.
    s["calls"] = QJsonArray { QJsonObject { { "export", "DBSync" } },
        QJsonObject { { "export", "ex_impressao_guia_transito_avulso_ostravel" } } };
    // Scripts the closing of the error form, which an unattended run has nobody to answer.
    s["forms"] = QJsonArray { QJsonObject { { "class", "TF_Erro" }, { "result", "OK" } } };
    QTemporaryDir dir;
    const HostRun outra = runHost(
        { "--batch", "--scenario", writeFile(dir, "outra.json", QJsonDocument(s).toJson()), SALES_MODULE });
    ASSERT_EQ(outra.exitCode, 0) << outra.err.toStdString() << outra.out.toStdString();
    // The message names the class that the layout reads, and the call is still reported
    // afterwards: the refusal ends on the error form, not in a failed run.
    EXPECT_EQ(linesInOrder(outra,
                  { "FORM TF_Erro text: Não foi possível imprimir: este layout lê o formulário "
                    "TF_CertificadoInspecaoAvulsa e recebeu outro.",
                      "called ex_impressao_guia_transito_avulso_ostravel" })
                  .size(),
        2);
    EXPECT_FALSE(outra.out.contains("PRINT:")) << outra.out.toStdString();
}

// A billing date the database cannot give ends the Gessaldo guide on the error form before its
// first line: nothing of it is printed.
TEST(CertificateSandbox, ABillingDateErrorReachesTheErrorFormAndNothingPrints)
{
    // Starts from the full example so that everything but the two rules placed in front, the calls
    // and the forms stays as in a good print. The billing date is then the only thing that can
    // stop the guide.
    QJsonObject s = readJsonObject(QStringLiteral(EXAMPLES_DIR "/certificados.json"));
    QJsonArray rules = s["rules"].toArray();
    // Goes to the front so that it is met before the example's own rules. It answers with an error
    // instead of rows, as a server does when the package can't be used.
    rules.prepend(QJsonObject { { "pattern", "pkg_nota_saida\\.data_faturamento" },
        { "error", "ORA-04063: package body NORVA_VEN.PKG_NOTA_SAIDA has errors" } });
    // The error form asks for the server message's own text: none.
    rules.prepend(QJsonObject { { "pattern", "norva\\.pkg_erro\\.mensagem_erro" },
        { "columns", QJsonArray { QJsonObject { { "name", "MENSAGEM" }, { "type", "String" } } } },
        { "rows", QJsonArray {} } });
    // The array read above is a copy; without this assignment the run would use the example's
    // rules and the guide would print.
    s["rules"] = rules;
    // Only the Gessaldo guide is called, so any PRINT line in the transcript could come from
    // nowhere else.
    s["calls"] = QJsonArray { QJsonObject { { "export", "DBSync" } },
        QJsonObject { { "export", "ex_impressao_guia_transito_gessaldo" } } };
    s["forms"] = QJsonArray { QJsonObject { { "class", "TF_Erro" }, { "result", "OK" } } };
    QTemporaryDir dir;
    const HostRun r = runHost(
        { "--batch", "--scenario", writeFile(dir, "falha.json", QJsonDocument(s).toJson()), SALES_MODULE });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    // The lookup of the server message returns no row, so the form shows the ORA text exactly as
    // it was raised.
    EXPECT_EQ(linesInOrder(r,
                  { "FORM TF_Erro text: ORA-04063: package body NORVA_VEN.PKG_NOTA_SAIDA has errors",
                      "called ex_impressao_guia_transito_gessaldo" })
                  .size(),
        2)
        << r.out.toStdString();
    // The prefix alone is searched for, so even a page header written before the error would fail
    // the test.
    EXPECT_FALSE(r.out.contains("PRINT:")) << r.out.toStdString();
}

// Calls the parser directly and starts no host process, so an error found here comes before a
// module is loaded or a statement sent.
TEST(CertificateForm, AWrongMemberIsRefusedWithItsPathBeforeAnythingRuns)
{
    // Each case pairs one faulty scenario with the JSON path the error must point to and a
    // fragment of its explanation.
    struct Case {
        const char* json;
        const char* place;
        const char* reason;
    };
    // Paths count array elements from zero: for the selection [1, 1] the fault is reported at
    // selected_orders[1], the repeated one, not at the first. Types aren't converted, so the text
    // "1" is refused where a whole number is due. Some cases depend on two members together: a
    // selection needs Q_Pedidos, whose rows it refers to, and calling a certificate export needs a
    // certificate_form. Members of one form class are unknown in the other, as Edit2 shows.
    const Case cases[] = {
        { R"({"certificate_form": {"edits": {}}})", "$.certificate_form.class", "missing" },
        { R"({"certificate_form": {"class": "TF_Outro"}})", "$.certificate_form.class", "is not one of" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "edits": {"Edit2": "x"}}})",
            "$.certificate_form.edits.Edit2", "unknown member" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecaoAvulsa", "checks": {}}})",
            "$.certificate_form.checks", "unknown member" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "fields": {"ImprimeDiversos": true}}})",
            "$.certificate_form.fields.ImprimeDiversos", "unknown member" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "fields": {"NumeroCertificado": "1"}}})",
            "$.certificate_form.fields.NumeroCertificado", "whole number" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "radio": 3}})",
            "$.certificate_form.radio", "must be 0" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "queries": {"Q_Certificado_Avulsa": "x"}}})",
            "$.certificate_form.queries.Q_Certificado_Avulsa", "unknown member" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "selected_orders": [0]}})",
            "$.certificate_form.selected_orders", "Q_Pedidos" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "selected_orders": [1, 1],
            "queries": {"Q_Pedidos": "select"}}})",
            "$.certificate_form.selected_orders[1]", "already selected" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "printers": {"ImpressoraMatricial1": {"cpi": 11}}}})",
            "$.certificate_form.printers.ImpressoraMatricial1.cpi", "characters per inch" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "memo": {"width": 0}}})",
            "$.certificate_form.memo.width", "at least 1" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao", "date": "28/12/2026"}})",
            "$.certificate_form.date", "yyyy-mm-dd" },
        { R"({"calls": [{"export": "ex_impressao_guia_transito_norbesca"}]})", "$.calls[0].export",
            "certificate_form" },
        { R"({"certificate_form": {"class": "TF_CertificadoInspecao"},
            "calls": [{"export": "ex_impressao_guia_transito_norbesca", "key": 1}]})",
            "$.calls[0].key", "unknown member" },
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped, since only the exception matters. An exception of another
            // type isn't caught here and fails the test through googletest, leaving the later
            // cases untried.
            host::parseScenario(c.json, "cenario.json");
            // Reached only when the parser accepts the faulty text. It records the failure without
            // leaving the loop, so the other cases are still checked.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const host::ScenarioError& e) {
            // The path is compared by its beginning and the reason by a fragment, so the message
            // can gain detail without breaking the table.
            EXPECT_TRUE(e.place().startsWith(c.place)) << c.json << "\n -> " << e.what();
            EXPECT_TRUE(e.reason().contains(c.reason)) << c.json << "\n -> " << e.what();
        }
    }
}

// Covers calls named on the command line, where no scenario exists to describe the form.
TEST(CertificateForm, TheCommandLineCallNeedsTheScenariosForm)
{
    QTemporaryDir dir;
    const HostRun bare = runHost({ "--batch", TEST_MODULE, "ex_impressao_guia_transito_norbesca" });
    // Any exit code other than zero is accepted; which fault it was is told by the text on the
    // error stream.
    EXPECT_NE(bare.exitCode, 0);
    EXPECT_TRUE(bare.err.contains("certificate_form")) << bare.err.toStdString();
    // With "=1" the complaint has to be about the argument, although the form is missing here too.
    const HostRun withArgument = runHost({ "--batch", TEST_MODULE, "ex_impressao_guia_transito_norbesca=1" });
    EXPECT_NE(withArgument.exitCode, 0);
    EXPECT_TRUE(withArgument.err.contains("takes no argument")) << withArgument.err.toStdString();
}

} // namespace
