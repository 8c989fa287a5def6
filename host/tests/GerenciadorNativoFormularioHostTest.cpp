/*
 * Runs the host in batch on a scenario that prints two notes on paper and cancels one, then checks
 * the transcript it writes. Two small builders shape the scripted actions. The test patches the
 * example scenario in memory, writes it to a temporary folder and passes its path to the host. The
 * transcript lines picked out in order are then checked by index, so the expected list and the
 * indices must change together.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Covers actions that need only a control; the row and key steps carry an extra field and are
// written out in full.
QJsonObject acao(const char* tipo, const char* controle)
{
    return { { "action", tipo }, { "control", controle } };
}

QJsonObject texto(const char* controle, const QString& valor)
{
    return { { "action", "set" }, { "control", controle }, { "text", valor } };
}

// Company 3 prints its notes on paper: on load 960's tab the clerk prints both typing notes after
// typing the first one's number, each on its category's layout and marked printed in its own
// transaction; then ticks only 4801 and cancels it whole through the cancellation dialog.
TEST(GerenciadorNativoFormularioHost, TwoNotesPrintedOnTheirCategoriesLayoutsThenOneCancelled)
{
    // The folder and the scenario in it are deleted when this goes out of scope, so it has to
    // outlive the host run.
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-formulario.json"));
    // toObject returns a copy, so the changed params must be stored back into the scenario.
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    // Printing comes before the ticks are cleared, so it covers both notes. Clearing them first
    // lets Space on row 0 leave a single note ticked for the cancellation.
    const QJsonArray acoes { acao("click", "btnImprimeNota"), acao("click", "b_DesmarcarTodos"),
        QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 0 } },
        QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } },
        acao("click", "btnCancelaIntegral") };
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", acoes },
                                         { "result", "Cancel" } },
        QJsonObject { { "class", "TF_eDocValidaNumeroNota" },
            { "actions",
                QJsonArray { texto("Edit1", QStringLiteral("4801")), acao("click", "SpeedButton2") } } },
        QJsonObject { { "class", "TF_eDocNFeCancelamento" },
            { "actions",
                QJsonArray {
                    texto("MemoJustificativaCancelamento", QStringLiteral("Pedido cancelado pelo cliente")),
                    acao("click", "B_OK") } } } };
    scenario["dialogs"] = QJsonArray { QJsonObject {
        { "text", QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?") }, { "answer", "Yes" } } };
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "formulario.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The trailing space in "ppNumero " keeps it from matching ppNumeroExportacao, the second
    // layout's field.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "FORM TF_eDocValidaNumeroNota (modal)", "SQL: SELECT /*PRG #2891*/",
            "SQL: SELECT /*PRG #2893*/", "SQL: UPDATE /*PRG #2894*/", "PRINT: relatório \"NOTA VENDA SP\"",
            "PRINT: text ppNumero ", "PRINT: text ppTextoItem", "COMMIT", "SQL: SELECT /*PRG #2891*/",
            "SQL: UPDATE /*PRG #2894*/", "PRINT: relatório \"NOTA EXPORTACAO SP\"",
            "PRINT: text ppNumeroExportacao", "PRINT: text ppNavio", "PRINT: text ppProduto", "COMMIT",
            "FORM TF_eDocNFeCancelamento (modal)", "SQL: SELECT /*PRG #2195*/", "SQL: BEGIN /*PRG #2194*/",
            "COMMIT", "FORM TF_eDoc_Nativo closed" });
    // Stops the test here on a missing line, since the checks below index up to found[18].
    ASSERT_EQ(found.size(), 21) << run.out.toStdString();
    EXPECT_TRUE(found[6].endsWith(QStringLiteral("\"4801\""))) << found[6].toStdString();
    EXPECT_TRUE(found[7].endsWith(QStringLiteral("\"1001 - Alcatra resfriada\""))) << found[7].toStdString();
    // 4801 was typed once; the second note prints the following number, 4802.
    EXPECT_TRUE(found[12].endsWith(QStringLiteral("\"4802\""))) << found[12].toStdString();
    EXPECT_TRUE(found[13].endsWith(QStringLiteral("\"MSC ALTAIR\""))) << found[13].toStdString();
    EXPECT_TRUE(found[14].endsWith(QStringLiteral("\"2001 - Contrafilé congelado\"")))
        << found[14].toStdString();
    // found[18] is the PRG #2194 call, which takes the note's ID 6801, not its printed number
    // 4801.
    EXPECT_TRUE(found[18].contains(QStringLiteral("P_ID_NOTA_FISCAL=Float 6801"))) << found[18].toStdString();
    EXPECT_TRUE(found[18].contains(QStringLiteral("P_JUSTIFICATIVA=String 'Pedido cancelado pelo cliente'")))
        << found[18].toStdString();
    EXPECT_TRUE(found[18].contains(QStringLiteral("P_REIMPRIME_NOTA=Integer 0"))) << found[18].toStdString();
    // The ordered list would still pass with a second cancellation, so the calls are counted over
    // the whole transcript.
    EXPECT_EQ(run.out.count(QStringLiteral("PRG #2194")), 1) << "only the ticked note is cancelled";
}

} // namespace
