#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's load 950 on the in-process form: only the authorised note 771 ticked, "Reenvia Email"
// with its NF-e e-mail not sent again. Its customer asks for the expedition file of layout 31 in
// format "P": the in-process writer's file attached to the notification of the invoicing address.
TEST(GerenciadorNativoExpedicaoHost, ResendingTheLoadsEmailRecordsTheInProcessExpeditionFile)
{
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-expedicao.json"));
    QJsonObject p = scenario["params"].toObject();
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    const QJsonArray acoes { QJsonObject { { "action", "click" }, { "control", "b_DesmarcarTodos" } },
        QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 0 } },
        QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } },
        QJsonObject { { "action", "click" }, { "control", "btnReenvia" } } };
    scenario["forms"] = QJsonArray { QJsonObject {
        { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } } };
    scenario["dialogs"] = QJsonArray { QJsonObject {
        { "text", QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?") },
        { "answer", "No" } } };
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "expedicao.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "DIALOG confirmation", "SQL: SELECT /*PRG #3970*/",
            "SQL: SELECT /*PRG #3973*/", "SQL: SELECT /*PRG #4090*/", "START TRANSACTION",
            "SQL: INSERT /*PRG #3975*/", "SQL: INSERT /*PRG #3976*/", "COMMIT",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 10) << run.out.toStdString();
    EXPECT_TRUE(found[4].contains("ID_LAYOUT=Float 31")) << found[4].toStdString();
    EXPECT_TRUE(found[6].contains("DESTINATARIO=String 'recebimento@armazemadquirente.com.br'"))
        << found[6].toStdString();
    EXPECT_TRUE(found[7].contains("NOME_ARQUIVO=String 'EXPEDICAO_NF771.txt'")) << found[7].toStdString();
    // The server form's look-up of the layout's format is not asked: the in-process writer reads it.
    EXPECT_EQ(lines(run.out).filter("PRG #2120").size(), 0);
    EXPECT_EQ(lines(run.out).filter("EnviarNF").size(), 0);
}

} // namespace
