#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Load 950 of company 1, whose customer's credit Supplier Pay analyses and who pays by card, its
// titles charged through the slip web API and its trips monitored and traced: "Envia" on the load
// tab runs each step around the transmission, each peer asked in its turn.
TEST(EnvioIntegracoesHost, TheLoadsSendRunsEachIntegrationStepAgainstItsPeer)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/gerenciador-envio-integracoes.json"),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)",
            "SQL: BEGIN /*PRG #3066*/ NORVA_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO",
            "HTTP CHECKOUT: GET /api/public/v2/orders/ord-77", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
            "SQL: BEGIN /*PRG #3067*/ NORVA_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO",
            "SQL: BEGIN /*PRG #3068*/ NORVA_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS",
            "HTTP CHECKOUT: PUT /api/public/v2/orders/ord-77/capture?amount=100000",
            "HTTP BOLETO_API: POST /api/v1/boletos/lote",
            "HTTP BOLETO_PDF: GET /api/v1/boletos/impressao/lote/PR7788", "SHELL open ",
            "PREVIEW: text LblValePallet", "FORM TF_Preview (modal)", "FORM TF_Preview closed",
            "HTTP SIVIRA: POST /sivirafull/Service.asmx", "HTTP SAFETRACE: POST /leitorcarnes",
            "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 16) << run.out.toStdString();
    EXPECT_NE(found[1].indexOf(QLatin1String("[P_ID_NOTA_FISCAL=Float 5102]")), -1) << found[1].toStdString();
    EXPECT_NE(found[9].indexOf(QLatin1String("pb-70101.pdf")), -1) << found[9].toStdString();
    // The transmission's own pair of requests, the trip recorded on the load, no credential shown.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia")).size(), 1);
    EXPECT_FALSE(lines(run.out).filter(QStringLiteral("UPDATE /*PRG #8713*/")).isEmpty());
    EXPECT_FALSE(run.out.contains(QStringLiteral("ch3ck0ut-s3nh4")));
}

} // namespace
