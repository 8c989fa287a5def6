#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's load 950 on the in-process form through the load-tab door: the typed notes 5305 and
// 5306 of a customer whose credit Supplier Pay analyses. "Envia" revalidates both
// pre-authorisations before any text is built, sends and authorises both, bills them (5305's
// billing refused: put back in processing; 5306 billed), asks the slips of the billed one, and
// the customer's expedition file of each note in format "P" is attached to its notification.
TEST(GerenciadorNativoSupplierHost, TheLoadsSendRunsSupplierPayAroundTheBatchAndRecordsTheExpeditionFiles)
{
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-supplier.json"));
    QJsonObject p = scenario["params"].toObject();
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "supplier.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "SQL: BEGIN /*PRG #3066*/", "SQL: BEGIN /*PRG #3066*/",
            "SQL: SELECT /*PRG #2140*/", "FISCAL NFe#1.EnviarNF", "SQL: BEGIN /*PRG #2182*/",
            "SQL: BEGIN /*PRG #2182*/", "SQL: BEGIN /*PRG #3067*/", "SQL: BEGIN /*PRG #2181*/",
            "SQL: BEGIN /*PRG #3067*/", "SQL: BEGIN /*PRG #3068*/", "SQL: INSERT /*PRG #3975*/",
            "SQL: INSERT /*PRG #3976*/", "SQL: INSERT /*PRG #3975*/", "SQL: INSERT /*PRG #3976*/",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 16) << run.out.toStdString();
    EXPECT_TRUE(found[1].endsWith(QStringLiteral("[P_ID_NOTA_FISCAL=Float 5305]"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].endsWith(QStringLiteral("[P_ID_NOTA_FISCAL=Float 5306]"))) << found[2].toStdString();
    EXPECT_TRUE(found[7].contains(QStringLiteral("[P_ID_NOTA_FISCAL=Float 5305] -> ORA-20010")))
        << found[7].toStdString();
    EXPECT_TRUE(found[8].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5305"))) << found[8].toStdString();
    EXPECT_TRUE(found[9].endsWith(QStringLiteral("[P_ID_NOTA_FISCAL=Float 5306]"))) << found[9].toStdString();
    EXPECT_TRUE(found[10].endsWith(QStringLiteral("[P_ID_NOTA_FISCAL=Float 5306]")))
        << found[10].toStdString();
    EXPECT_TRUE(found[12].contains(QStringLiteral("NOME_ARQUIVO=String 'EXPEDICAO_NF5305.txt'")))
        << found[12].toStdString();
    EXPECT_TRUE(found[14].contains(QStringLiteral("NOME_ARQUIVO=String 'EXPEDICAO_NF5306.txt'")))
        << found[14].toStdString();
    // The refused billing's note gets no slips.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("SOLICITARBOLETOS")).size(), 1);
}

} // namespace
