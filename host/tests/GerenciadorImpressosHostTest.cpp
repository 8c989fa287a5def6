/*
 * Ticks one invoice of the load, prints its receipts and stubs through the "Comprovantes" dialog
 * and checks the pages and texts in the transcript. The test rewrites only the example's forms, so
 * its dialogs, tables and ports stay in use, and the expected lines are read by position.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

QJsonObject acao(const char* tipo, const char* controle)
{
    return { { "action", tipo }, { "control", controle } };
}

// Load 900's first invoice ticked, "Comprovantes" with both receipts chosen and printed: the
// delivery receipt of its 14 items on two pages, the payment receipt's amount, the stub list with
// the invoice's key.
TEST(GerenciadorImpressosHost, TheLoadsDeliveryReceiptsAndStubsArePrinted)
{
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-impressos.json"));
    // Everything is unticked first, so that the Space on row 0 leaves that invoice alone ticked
    // whatever the form ticks when it opens.
    QJsonArray acoes { acao("click", "b_DesmarcarTodos") };
    acoes.append(QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 0 } });
    acoes.append(QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } });
    acoes.append(acao("click", "btnComprovante"));
    // The second entry belongs to the dialog that btnComprovante opens; its actions don't touch
    // the receipt choices, so both are printed as the dialog comes up.
    scenario["forms"] = QJsonArray {
        QJsonObject { { "class", "TF_eDoc" }, { "actions", acoes }, { "result", "Cancel" } },
        QJsonObject { { "class", "TF_eDoc_Impressao_Comprovantes" },
            { "actions", QJsonArray { acao("click", "B_Imprime") } } },
    };
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "impressos.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The page lines act as separators: "1a. Via" has to come after page 1 and "2a. Via" after
    // page 2. ppLblContinua is looked for on the first page and ppLblItens on the second.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "SQL: SELECT /*PRG #2105*/", "FORM TF_eDoc_Impressao_Comprovantes (modal)",
            "SQL: SELECT /*PRG #2881*/", "PRINT: relatório \"ppComprovante\" 2 página(s)",
            "PRINT: page 1 of 2", "PRINT: text ppLabel387 170.0 10.0 30.0 3.5 \"1a. Via\"",
            "PRINT: text ppLblContinua", "PRINT: text ppMemoDadosRecibo", "PRINT: page 2 of 2",
            "PRINT: text ppLabel387 170.0 10.0 30.0 3.5 \"2a. Via\"", "PRINT: text ppLblItens",
            "SQL: SELECT /*PRG #2886*/", "PRINT: relatório \"ppCanhotos\" 1 página(s)",
            "PRINT: text ppDBNumeroTexto", "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 16) << run.out.toStdString();
    // Position 8 is ppMemoDadosRecibo: payer, registration and amount are compared as one closed
    // text, so a change in the number format, such as 3660.30, fails here.
    EXPECT_TRUE(found[8].endsWith(QStringLiteral(
        "\"Recebemos de Mercado Central Ltda (12.345.678/0001-95) a importância de R$ 3.660,30\"")))
        << found[8].toStdString();
    EXPECT_TRUE(found[14].endsWith(QStringLiteral("\"No. 4601\""))) << found[14].toStdString();
}

} // namespace
