// What a module prints on its own reaches the transcript: the test module's form prints through a
// dot-matrix component of its own and prints a report, plays a report preview and opens addresses.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/Sandbox.h"
#include "host/Scenario.h"
#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

class ModulePrints : public ::testing::Test {
protected:
    QTemporaryDir dir;

    HostRun runScenario(const QByteArray& dialogsAndForms)
    {
        const QString path = writeFile(dir, "s.json",
            R"({
            "rules": [{"pattern": "^set role", "affected": 0},
                      {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                      {"pattern": "norva\\.log", "affected": 1}],
            "calls": [{"export": "ex_imprime_nota_entrada_calundeCP", "key": 1}],)"
                + dialogsAndForms + "}");
        return runHost({ "--batch", "--scenario", path, TEST_MODULE });
    }
};

const QByteArray kAnswered = R"J(
    "dialogs": [{"kind": "setup", "text": "Página de 66 linhas por 20 colunas, 6 linhas por polegada.", "answer": "OK"},
                {"kind": "preview", "text": "2 página(s)", "answer": "OK"},
                {"kind": "print", "text": "Recibo Materiais", "answer": "OK", "printer": "HP", "copies": 2}],
    "forms": [{"class": "TF_Preview", "actions": [{"action": "click", "control": "B_Sair"}]}])J";

TEST_F(ModulePrints, JobsReportsPreviewAndAddressesShowInTheTranscript)
{
    const HostRun run = runScenario(kAnswered);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList expected = {
        "DIALOG setup \"Configurar impressão\": Página de 66 linhas por 20 colunas, 6 linhas por polegada. "
        "-> OK",
        "DIALOG preview \"Visualização da impressão\": 2 página(s) -> OK",
        "PRINT: matricial 66x20 6lpp S20cpp fila",
        "PRINT: === página 1 ===",
        "PRINT: NOTA *8213",
        "PRINT:               cortad",
        "PRINT: === página 2 ===",
        "PRINT: Total 1.044,00",
        "DIALOG print \"Imprimir\": Recibo Materiais -> OK impressora \"HP\" 2 cópia(s)",
        "PRINT: relatório \"Recibo Materiais\" 2 página(s) 2 cópia(s) impressora \"HP\"",
        "PRINT: page 1 of 2",
        "PRINT: text L_Titulo 10",
        "PRINT: text L_Pagina 170",
        "PRINT: page 2 of 2",
        "PRINT: text L_Titulo 10",
        "PRINT: text L_Pagina 170",
        "SQL: update norva.log set relatorio = :IMPRESSO [IMPRESSO=Integer 1]",
        "FORM TF_Preview closed",
        "SHELL open http://127.0.0.1:8080/x/",
        "SQL: update norva.log set endereco = :ENDERECO, aberto = :ABERTO [ENDERECO=String "
        "'http://127.0.0.1:8080/x/', ABERTO=Integer 1]",
        "SQL: update norva.log set endereco = :ENDERECO, aberto = :ABERTO [ENDERECO=String "
        "'file:///etc/passwd', ABERTO=Integer 0]",
        "called ex_imprime_nota_entrada_calundeCP",
    };
    EXPECT_EQ(linesInOrder(run, expected).size(), expected.size());
    // Only text items of the report reach the transcript, each page's line by line.
    EXPECT_FALSE(run.out.contains("PRINT: line")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("PRINT: text L_Pagina 170.0 280.0 30.0 6.0 \"Página 2 de 2\""))
        << run.out.toStdString();
    // The preview's pages, under their own mark.
    EXPECT_EQ(linesInOrder(run,
                  { "PREVIEW: page 1 of 2", "PREVIEW: text L_Titulo", "PREVIEW: text L_Pagina",
                      "PREVIEW: page 2 of 2" })
                  .size(),
        4);
    EXPECT_EQ(run.out.count("SHELL "), 1) << run.out.toStdString(); // the file address was refused
}

// A declined set-up or preview prints nothing; a dialog the scenario does not expect stops the run
// with status 4, naming it, and nothing of the job is printed.
TEST_F(ModulePrints, DeclinedOrUnexpectedDialogsPrintNothing)
{
    struct Case {
        const char* name;
        QByteArray dialogs;
        int exitCode;
        const char* named;
    };
    const std::vector<Case> cases = {
        { "set-up cancelled",
            R"J("dialogs": [{"kind": "setup", "text": "Página de 66 linhas por 20 colunas, 6 linhas por polegada.", "answer": "Cancel"},
                           {"kind": "print", "text": "Recibo Materiais", "answer": "Cancel"}],
               "forms": [{"class": "TF_Preview", "actions": [{"action": "click", "control": "B_Sair"}]}])J",
            0, "IMPRESSO=Integer 0" },
        { "preview declined",
            R"J("dialogs": [{"kind": "setup", "text": "Página de 66 linhas por 20 colunas, 6 linhas por polegada.", "answer": "OK"},
                           {"kind": "preview", "text": "2 página(s)", "answer": "Cancel"},
                           {"kind": "print", "text": "Recibo Materiais", "answer": "Cancel"}],
               "forms": [{"class": "TF_Preview", "actions": [{"action": "click", "control": "B_Sair"}]}])J",
            0, "IMPRESSO=Integer 0" },
        { "set-up not expected", R"("dialogs": [])", 4,
            "UNEXPECTED DIALOG setup \"Configurar impressão\": Página de 66 linhas por 20 colunas" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = runScenario(c.dialogs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(c.named)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("PRINT:")) << run.out.toStdString();
        if (c.exitCode == 4) {
            EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
        }
    }
}

// The print dialog's choice goes only with a print dialog.
TEST_F(ModulePrints, PrinterAndCopiesGoOnlyWithAPrintDialog)
{
    const QString path = writeFile(
        dir, "s.json", R"({"dialogs": [{"kind": "setup", "text": "x", "answer": "OK", "copies": 2}]})");
    const HostRun run = runHost({ "--batch", "--scenario", path, TEST_MODULE });
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("$.dialogs[0].copies: goes only with a dialog of kind \"print\""))
        << run.err.toStdString();
}

// A text cell holding exactly "{run}" reads as the run's folder; other texts stay as written.
TEST(RunFolder, RunMarkInATableCellBecomesTheFolder)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "s.json",
        R"({"tables": [{"name": "NORVA.PARAMETROS", "columns": [{"name": "NOME"}, {"name": "VALOR"}],
            "rows": [["PASTA_DESTINO_NFE", "{run}"], ["OUTRA", "{run}/x"]]}]})");
    host::Scenario scenario = host::loadScenario(path);
    host::putRunFolder(scenario, QStringLiteral("/tmp/norva-run-1"));
    ASSERT_EQ(scenario.tables.size(), 1u);
    EXPECT_EQ(scenario.tables[0].rows[0][1].toString(), QStringLiteral("/tmp/norva-run-1"));
    EXPECT_EQ(scenario.tables[0].rows[1][1].toString(), QStringLiteral("{run}/x"));
}

} // namespace

// The print sandbox: the invoice list's print button pressed once per layout's export, the print
// options played (the first choosing its carrier with F3), the set-up asked on the first print only
// and Zantorel's preview answered (and, left on, Ditrevia's), each page and its printed mark in the
// transcript; Ditrevia's own-issue invoice numbered at its first print only; Norbesca's layout hands
// a company-4 invoice to Vantessa's form without a message; Vescolar's products and services
// take two forms; Norbesca's continuous form carries its running total from the first page to the
// second; an invoice of 14 items is refused by Lumbrisa's 13 lines with the message, and nothing
// of it prints or is marked.
TEST(PrintSandbox, InvoiceListPrintsEachSinglePageLayoutAndRefusesAnInvoiceOverTheLimit)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/impressao-notas.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString marca = QStringLiteral("NORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I' WHERE "
                                         "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; END; "
                                         "[SEQUENCIAL_NOTA_ENTRADA=Float 10301]");
    const QStringList steps = {
        "FORM TF_Nota_Entrada_Impressao (modal): Impressão",
        "FORM TF_PesquisaGlobal2 (modal)",
        "FORM TF_PesquisaGlobal2 closed: OK",
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "DIALOG setup \"Configurar impressão\": Página de 66 linhas por 160 colunas, 6 linhas por polegada. "
        "-> OK",
        "PRINT: matricial 66x160 6lpp S20cpp fila",
        "PRINT: === página 1 ===",
        "PRINT: 1601/1  08/06/2024  1.230,00          1601/2  08/07/2024  1.230,00",
        "START TRANSACTION",
        "SQL: BEGIN UPDATE /*PRG#7783*/ " + marca,
        "COMMIT",
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "PRINT: matricial 96x150 8lpp S20cpp fila",
        "SQL: BEGIN UPDATE /*PRG#7783*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "PRINT: matricial 96x150 8lpp S20cpp fila",
        "SQL: BEGIN UPDATE /*PRG#7921*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "DIALOG preview \"Visualização da impressão\": 1 página(s) -> OK",
        "PRINT: matricial 72x83 6lpp S10cpp fila",
        "SQL: BEGIN UPDATE /*PRG #7653*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "START TRANSACTION",
        "SQL: Begin lock table norva_mat.nota_saida_sequencia in exclusive mode; End;",
        "SQL: Select /*PRG# 1688*/ Max(sequencia_nota) + 1 proxima_nota",
        "SQL: BEGIN UPDATE /*PRG# 1688*/ NORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota",
        "COMMIT",
        "PRINT: matricial 68x137 8lpp S17cpp fila",
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "PRINT: matricial 68x137 8lpp S17cpp fila",
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "SQL: SELECT codigo_empresa FROM norva_mat.nota_entrada",
        "PRINT: matricial 96x150 8lpp S20cpp fila",
        "SQL: BEGIN UPDATE /*PRG#7783*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "DIALOG preview \"Visualização da impressão\": 2 página(s) -> OK",
        "PRINT: matricial 88x166 8lpp S12cpp fila",
        "PRINT: === página 2 ===",
        "SQL: BEGIN UPDATE /*PRG #8153*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "SQL: SELECT /*PRG #7955*/ codigo_empresa FROM norva_mat.nota_entrada",
        "DIALOG preview \"Visualização da impressão\": 2 página(s) -> OK",
        "PRINT: matricial 88x160 8lpp S20cpp fila",
        "PRINT:          A TRANSPORTAR....           11.825,00",
        "PRINT: === página 2 ===",
        "PRINT:          DE TRANSPORTE....           11.825,00",
        "SQL: BEGIN UPDATE /*PRG #7955*/ " + marca,
        "FORM TF_Nota_Entrada_Impressao closed: OK",
        "DIALOG information \"Informação\": A nota possui mais itens que o permitido! -> OK",
        "called Ex_F_Nota_Entrada_Novo(modeless)",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    // The carrier chosen is written with the invoice before it prints.
    EXPECT_TRUE(run.out.contains(QRegularExpression("SQL: UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA "
                                                    "SET [^\n]*SEQUENCIAL_TRANSPORTADORA=Float 4420")));
    EXPECT_EQ(run.out.count("DIALOG setup"), 1);
    EXPECT_EQ(run.out.count("PRINT: matricial"), 9);
    // Ditrevia's first print numbers the invoice before its page; the reprint writes nothing.
    EXPECT_EQ(run.out.count("lock table norva_mat.nota_saida_sequencia"), 1);
    EXPECT_EQ(run.out.count(QRegularExpression("PRINT: {100,}X {17}1235\n")), 2);
    // The refused invoice's print ends at the message: no page and no mark after it.
    const QString depois = run.out.mid(run.out.indexOf("A nota possui mais itens"));
    EXPECT_FALSE(depois.contains("PRINT:"));
    EXPECT_FALSE(run.out.contains("[SEQUENCIAL_NOTA_ENTRADA=Float 10302]\nCOMMIT"));
    EXPECT_FALSE(run.out.contains(QRegularExpression("USO_INTERNO = 'I'[^\n]*Float 10302")));
}

// The box with a check box: the scenario answers the button and, when it says so, the box's
// state; the transcript shows the box's state before and after.
TEST(ModuleCheckBox, TheScenarioAnswersTheButtonAndTheBoxsState)
{
    struct Case {
        const char* checked;
        const char* answer;
        const char* line;
        const char* written;
    };
    const Case cases[] = {
        { R"(, "checked": false)", "Yes", "-> Yes, [x] Modo Rascunho. -> [ ]",
            "SIM=Integer 1, RASCUNHO=Integer 0" },
        { "", "No", "-> No, [x] Modo Rascunho. -> [x]", "SIM=Integer 0, RASCUNHO=Integer 1" },
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "s.json",
            QByteArray(
                R"({"rules": [{"pattern": "^set role", "affected": 0},
                {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                {"pattern": "norva\\.log", "affected": 1}],
                "calls": [{"export": "ex_imprime_nota_entrada_norbesca_tolvessa", "key": 1}],
                "dialogs": [{"kind": "custom", "text": "Carta frete já impressa. Deseja reimprimir?", "answer": ")")
                + c.answer + "\"" + c.checked + "}]}");
        const HostRun run = runHost({ "--batch", "--scenario", path, TEST_MODULE });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList expected = {
            QStringLiteral(
                "DIALOG custom \"Reimpressão de Carta frete\": Carta frete já impressa. Deseja reimprimir? ")
                + QString::fromUtf8(c.line),
            QStringLiteral("SQL: update norva.log set reimprime = :SIM, rascunho = :RASCUNHO [%1]")
                .arg(QString::fromUtf8(c.written)),
        };
        EXPECT_EQ(linesInOrder(run, expected).size(), expected.size()) << run.out.toStdString();
    }
}

// A scenario's certificate password (a column named like a password) shows as *** wherever the
// module puts it: bound into a statement, printed, in a failure's text.
TEST(ModuleSecrets, AScenariosSecretColumnValuesAreMaskedWhereverTheyAppear)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "s.json",
        R"({"rules": [{"pattern": "^set role", "affected": 0},
            {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
            {"pattern": "norva\\.log", "affected": 1},
            {"pattern": "from norva_nfe\\.parametros", "columns": [{"name": "SenhaCertificado"}],
             "rows": [["pfx-S3nh4!"]]}],
            "calls": [{"export": "ex_imprime_nota_entrada_norbesca_marundi", "key": 1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", path, TEST_MODULE });
    const QStringList expected = {
        "SQL: update norva.log set valor = :VALOR [VALOR=String '***']",
        "PRINT: certificado ***",
    };
    EXPECT_EQ(linesInOrder(run, expected).size(), expected.size()) << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains("certificado recusado: ***") || run.err.contains("certificado recusado: ***"))
        << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("S3nh4", Qt::CaseInsensitive)) << run.out.toStdString();
    EXPECT_FALSE(run.err.contains("S3nh4", Qt::CaseInsensitive)) << run.err.toStdString();
}
