#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The managers' road of the trip-monitoring form over the workbench: the whole Trafegus send with
// its requests and rows, "Envio da Integração Concluída!" in the manager's log; then the form shown
// and "Cancela" confirmed. The password, the basic credentials and the application code never show.
TEST(MonitoramentoHost, TheTrafegusSendAndCancelRunOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/monitoramento-trafegus.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "HTTP TRAFEGUS: GET /api/veiculo/busca/ABC1D23 [Authorization: Basic ***",
            "SQL: INSERT INTO NORVA_MAT.INTEGRACAO_LOG", "SQL: UPDATE NORVA_FRO.EQUIPAMENTO",
            "HTTP TRAFEGUS: POST /api/motorista/envio", "SQL: UPDATE NORVA_RH.FUNCIONARIO",
            "HTTP TRAFEGUS: GET /api/transportador/busca/11.222.333%2F0001-81",
            "HTTP TRAFEGUS: POST /api/viagem/envio", "SQL: UPDATE NORVA_VEN.ROMANEIO",
            "HTTP TRAFEGUS: PUT /api/viagem/4455/status", "SQL: UPDATE NORVA_VEN.ROMANEIO",
            "LOG green: Envio da Integração Concluída!", "LOG green: Executando Autenticação",
            "FORM TF_IntegracaoMonitoramentoViagens (modal): Integração Monioramento de Viagem - Trafegus",
            "DIALOG confirmation", "HTTP TRAFEGUS: PUT /api/viagem/4455/cancela",
            "SQL: UPDATE NORVA_VEN.ROMANEIO", "FORM TF_IntegracaoMonitoramentoViagens closed" });
    ASSERT_EQ(found.size(), 17);
    EXPECT_TRUE(found[0].contains("X-App-Trafegus: ***")) << found[0].toStdString();
    EXPECT_TRUE(found[7].contains("STATUS_MONITORAMENTO=Integer 1")
        && found[7].contains("ID_VIAGEM_TRAFEGUS=String '4455'"))
        << found[7].toStdString();
    EXPECT_TRUE(found[9].contains("STATUS_MONITORAMENTO=Integer 2")) << found[9].toStdString();
    EXPECT_TRUE(found[15].contains("STATUS_MONITORAMENTO=Integer 3")) << found[15].toStdString();
    for (const char* secret :
        { "tr4f-s3nh4", "bm9ydmE6dHI0Zi1zM25oNA", "731", "papel-do-sandbox", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// The ApisulLog road: the SMP inserted and recorded (status 7) as the managers send it, then
// searched and cancelled on the shown form; the token never shows.
TEST(MonitoramentoHost, TheSmpIsInsertedSearchedAndCancelledOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/monitoramento-apisul.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "HTTP APISUL: POST /ApisulLog.Integracao.SMP.svc", "HTTP APISUL: -> 200",
            "SQL: UPDATE NORVA_VEN.ROMANEIO", "SQL: INSERT INTO NORVA_MAT.INTEGRACAO_LOG",
            "LOG green: Envio da Integração Concluída!",
            "FORM TF_IntegracaoMonitoramentoViagens (modal): Integração Monioramento de Viagem - ApisulLog",
            "HTTP APISUL: POST /ApisulLog.Integracao.SMP.svc", "DIALOG confirmation",
            "HTTP APISUL: POST /ApisulLog.Integracao.SMP.svc", "SQL: UPDATE NORVA_VEN.ROMANEIO",
            "FORM TF_IntegracaoMonitoramentoViagens closed" });
    ASSERT_EQ(found.size(), 11);
    EXPECT_TRUE(found[0].contains("ISMP/InsereSMP") && found[0].contains("<token>***</token>"))
        << found[0].toStdString();
    EXPECT_TRUE(found[2].contains("STATUS_MONITORAMENTO=Integer 7") && found[2].contains("'7788/2026'"));
    EXPECT_TRUE(found[6].contains("ISMP/BuscaSMP"));
    EXPECT_TRUE(found[8].contains("ISMP/CancelaSMP"));
    EXPECT_TRUE(found[9].contains("STATUS_MONITORAMENTO=Integer 0")
        && found[9].contains("ID_INTEGRACAO_APISUL=Unknown NULL"));
    for (const char* secret : { "48213", "ap1sul-s3nh4", "papel-do-sandbox", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// The PathFind road on the shown form: "Envia" confirms the loading of both routes and asks the
// release (2), "Resolve" finds it done (3), "Cancela" reverts it (0); password and tokens never show.
TEST(MonitoramentoHost, ThePathFindStatusCycleRunsOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/monitoramento-pathfind.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "HTTP PATHFIND: POST /api/login",
            "HTTP PATHFIND: POST /api/carregamento [Authorization: Bearer ***",
            "SQL: UPDATE NORVA_VEN.ROMANEIO", "HTTP PATHFIND: POST /api/rota/7781/liberar",
            "SQL: UPDATE NORVA_VEN.ROMANEIO", "HTTP PATHFIND: GET /api/rota/7781/liberacao",
            "SQL: UPDATE NORVA_VEN.ROMANEIO", "DIALOG confirmation",
            "HTTP PATHFIND: POST /api/rota/7781/reverter", "SQL: UPDATE NORVA_VEN.ROMANEIO" });
    ASSERT_EQ(found.size(), 10);
    EXPECT_TRUE(
        found[1].contains(R"([{"idRoute":"7781","pois":["101","102"]},{"idRoute":"7790","pois":["201"]}])"));
    for (int i : { 2, 4, 6, 9 })
        EXPECT_TRUE(found[i].contains(QStringLiteral("STATUS_MONITORAMENTO=Integer %1")
                                          .arg(i == 2      ? 1
                                                  : i == 4 ? 2
                                                  : i == 6 ? 3
                                                           : 0)))
            << found[i].toStdString();
    for (const char* secret : { "pf-s3nh4-uuid", "n0v0-pf-t0k3n", "t0k-v3nc1d0", "papel-do-sandbox" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// The Ravex road on the shown form: the trip, both deliveries, the NF-e sent to its own delivery
// and its two items, each id stored; "Cancela" clears them all. The token never shows.
TEST(MonitoramentoHost, TheRavexTripIsRegisteredAndCancelledOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/monitoramento-ravex.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "HTTP RAVEX: GET /rvx/viagem/identificador/900", "HTTP RAVEX: POST /rvx/viagem [",
            "SQL: UPDATE NORVA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO",
            "HTTP RAVEX: POST /rvx/viagem/V-77/entregas", "SQL: UPDATE NORVA_VEN.PEDIDO",
            "HTTP RAVEX: POST /rvx/viagem/V-77/entregas", "SQL: UPDATE NORVA_VEN.PEDIDO",
            "HTTP RAVEX: POST /rvx/viagem/V-77/entrega/E-1/notas", "SQL: UPDATE NORVA_NFE.NOTA_FISCAL",
            "HTTP RAVEX: POST /rvx/viagem/V-77/entrega/E-1/nota/N-1/itens", "SQL: UPDATE NORVA_NFE.ITEM_NOTA",
            "HTTP RAVEX: PUT /rvx/viagem/V-77/cancelar",
            "SQL: UPDATE NORVA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO",
            "SQL: UPDATE NORVA_NFE.ITEM_NOTA" });
    ASSERT_EQ(found.size(), 14);
    EXPECT_TRUE(found[6].contains("'E-2'")) << found[6].toStdString();
    EXPECT_TRUE(found[12].contains("VALOR=Unknown NULL"));
    for (const char* secret : { "rvx-s3nh4", "rvx-t0k3n-v4l1d0", "papel-do-sandbox" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// The order-routing buttons over the workbench: an order registered with everything it needs and
// marked, a vehicle with its type and carrier, a route imported as a list in one transaction with its
// cancelled order left out, and a routing cancelled. The token never shows.
TEST(MonitoramentoHost, TheRavexOrdersFleetAndRoutesRunOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/roteirizacao-ravex.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: INSERT INTO NORVA.CLAUSULA_IN", "HTTP RAVEX: POST /rvx/grupo-referencia",
            "SQL: UPDATE NORVA_FIN.TIPO_CLIENTE", "HTTP RAVEX: GET /rvx/estado?pais=Brasil&sigla=SC",
            "HTTP RAVEX: GET /rvx/cidade?estadoId=UF-42&nome=FLORIANOPOLIS",
            "HTTP RAVEX: POST /rvx/ponto-referencia [", "HTTP RAVEX: POST /rvx/produto",
            "HTTP RAVEX: POST /rvx/pedido [", "HTTP RAVEX: POST /rvx/pedido/PED-7001/itens",
            "SQL: INSERT INTO NORVA_VEN.PEDIDO_INTEGRACAO", "LOG green: Pedido 7001 integrado com sucesso...",
            "HTTP RAVEX: POST /rvx/tipo-veiculo",
            "HTTP RAVEX: GET /rvx/transportadora/documento/44.555.666%2F0001-77",
            "HTTP RAVEX: POST /rvx/veiculo", "LOG green: Veículo enviado com sucesso...",
            "HTTP RAVEX: GET /rvx/roteirizacao/rotas?pDataInicial=2026-12-27T08%3A00%3A00.000Z",
            "START TRANSACTION", "SQL: INSERT INTO NORVA_VEN.ROMANEIO",
            "HTTP RAVEX: GET /rvx/roteirizacao/rota/R-1/itens",
            "SQL: UPDATE NORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO", "COMMIT",
            "SQL: UPDATE NORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO",
            "LOG red: O Pedido 7002 está cancelado e não será vinculado ao Romaneio 5101",
            "HTTP RAVEX: PUT /rvx/roteirizacao/701/cancelar",
            "HTTP RAVEX: PUT /rvx/roteirizacao/701/pedidos/cancelar",
            "LOG green: Roteirização Cancelada com sucesso..." });
    ASSERT_EQ(found.size(), 26);
    EXPECT_TRUE(found[13].contains("\"transportadoraId\":\"TR-7\"")) << found[13].toStdString();
    EXPECT_TRUE(found[17].contains("KM=Float 80.5") && found[17].contains("CODIGO_VEICULO=Integer 31"))
        << found[17].toStdString();
    for (const char* secret : { "rvx-s3nh4", "rvx-t0k3n-v4l1d0", "papel-do-sandbox" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

} // namespace
