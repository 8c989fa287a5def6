#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale window's CF-e roads over the fake SAT device: a coupon sent and authorised,
// one the device refuses, one brought up to date as cancelled at the device, one the device does
// not know sent again, and the cancellations (registered, refused again as no longer authorised,
// refused by the device, a closed till).
void confereCFe(const HostRun& run)
{
    const QStringList passos {
        "FORM TF_PDV_NFCe (modal)",
        // 931 authorised and printed by the device
        "SQL: BEGIN /*PRG #2613*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/envia",
        "HTTP SAT: GET /ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=931",
        "SQL: UPDATE NORVA_PDV.CUPOM SET SITUACAO = :SITUACAO,",
        "HTTP SAT: GET /ManagerAPIWeb/nfce/imprime?ChaveNota=35261211222333000181599001230000093100000931",
        "PDV resposta: A - Autorizado o uso da CFe pelo SAT.",
        "FITA black:    Início do Envio da CFe ao SAT",
        "FITA green:       Autorizado o uso da CFe",
        "FITA black:    Término do Envio da CFe ao SAT",
        // 932 refused by the device: a red line, nothing raised, the coupon left in processing
        "HTTP SAT: POST /ManagerAPIWeb/nfce/envia",
        "PDV resposta:  - Ocorreu um erro ao enviar o CF-e ao SAT.",
        "FITA red:       Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.",
        "FITA red: Problema ao Enviar CFe ao SAT: 000932|",
        "FITA black:    Término do Envio da CFe ao SAT",
        // 933 cancelled at the device
        "HTTP SAT: GET /ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=933",
        "PDV resposta: Verdadeiro",
        "FITA black:    Atualização realizada!",
        "FITA black:    Cancelamento Homologado pelo SAT.",
        // 934 unknown to the device: back to typing and sent again
        "HTTP SAT: -> 200 Nenhum registro foi encontrado",
        "SQL: BEGIN /*PRG #2612*/",
        "SQL: BEGIN /*PRG #2613*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/envia",
        "PDV resposta: Verdadeiro",
        "FITA green:       Autorizado o uso da CFe",
        // 935 cancelled, then refused as no longer authorised
        "START TRANSACTION",
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/cancela",
        "SQL: UPDATE NORVA_PDV.CUPOM SET SITUACAO = 'C'",
        "COMMIT",
        "PDV resposta: situação C",
        "FITA green:       Evento Registrado e Vinculado a CFe!",
        "DIALOG warning \"Aviso\": Atenção! Somente é permitido cancelar um CFe-SAT na situação "
        "\"Autorizada\"! -> OK",
        // 936 refused by the device: rolled back, left authorised
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/cancela",
        "ROLLBACK",
        "PDV resposta: situação A",
        "FITA red: 07098: Prazo de cancelamento expirado",
        // 937 its till closed: nothing written or sent
        "SQL: SELECT /*PRG #2650*/",
        "DIALOG error \"Erro\": Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
        "realizado. -> OK",
        "ROLLBACK",
        "FITA red:       Fechamento de caixa já realizado.",
        "FORM TF_PDV_NFCe closed",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size());
    const auto passo = [&](int indice) { return found[indice].toStdString(); };
    EXPECT_TRUE(found[2].contains("IdIntegracao%3D931")) << passo(2);
    EXPECT_TRUE(found[10].contains("IdIntegracao%3D932")) << passo(10);
    EXPECT_TRUE(found[20].contains("ID_CUPOM=Float 934")) << passo(20);
    EXPECT_TRUE(found[26].contains("CANCELAMENTO_MOTIVO=String 'Cliente desistiu da compra no caixa'"))
        << passo(26);
    // The device is sent the key only, never the clerk's justification.
    EXPECT_TRUE(found[27].endsWith("chavenota%3D35261211222333000181599001230000093500000935")) << passo(27);
    EXPECT_TRUE(found[38].contains("ID_CUPOM=Float 937")) << passo(38);
    const QStringList todas = lines(run.out);
    EXPECT_EQ(todas.filter("HTTP SAT: POST /ManagerAPIWeb/nfce/envia").size(), 3);
    EXPECT_EQ(todas.filter("HTTP SAT: POST /ManagerAPIWeb/nfce/cancela").size(), 2);
    EXPECT_EQ(todas.filter("PRG #2615").size(), 2);
    EXPECT_FALSE(run.out.contains("s4t-pdv-s3nh4")) << "the SAT login's password reached the transcript";
    EXPECT_FALSE(run.err.contains("s4t-pdv-s3nh4"));
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
    EXPECT_FALSE(run.out.contains("UNEXPECTED"));
}

TEST(PdvSatHost, CFeSentBroughtUpToDateAndCancelledThroughTheDevice)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/pdv-sat.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    confereCFe(run);
}

// Company 3's in-process form against a SAT device of its own (its NF-e component set up first):
// the form sends no CF-e, so its resend of a coupon the device does not know sets it back to typing
// and answers false; the device's cancelled coupon and the cancellations take the same roads.
TEST(PdvSatHost, TheInProcessFormSendsNoCFeAndTakesTheOtherRoads)
{
    const HostRun run = runNativeScenario(QStringLiteral("pdv-sat-nativo.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList passos {
        "FISCAL NFe#1.LoadConfig",
        "FORM TF_PDV_NFCe (modal)",
        // 931 and 932: nothing sent
        "PDV resposta:  - ",
        "PDV resposta:  - ",
        // 933 cancelled at the device
        "HTTP SAT: GET /ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=933",
        "PDV resposta: Verdadeiro",
        "FITA black:    Atualização realizada!",
        // 934 unknown to the device: back to typing, not sent
        "HTTP SAT: -> 200 Nenhum registro foi encontrado",
        "SQL: BEGIN /*PRG #2612*/",
        "PDV resposta: Falso",
        // 935 cancelled, 936 refused by the device, 937's till closed
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/cancela",
        "COMMIT",
        "FITA green:       Evento Registrado e Vinculado a CFe!",
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP SAT: POST /ManagerAPIWeb/nfce/cancela",
        "ROLLBACK",
        "PDV resposta: situação A",
        "DIALOG error \"Erro\": Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
        "realizado. -> OK",
        "ROLLBACK",
        "FORM TF_PDV_NFCe closed",
    };
    EXPECT_EQ(linesInOrder(run, passos).size(), passos.size()) << run.out.toStdString();
    const QStringList todas = lines(run.out);
    EXPECT_TRUE(todas.filter("HTTP SAT: POST /ManagerAPIWeb/nfce/envia").isEmpty());
    EXPECT_TRUE(todas.filter("PRG #2613").isEmpty()) << "no coupon is set in processing";
    EXPECT_EQ(todas.filter("HTTP SAT: POST /ManagerAPIWeb/nfce/cancela").size(), 2);
    EXPECT_FALSE(run.out.contains("s4t-pdv-s3nh4"));
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
    EXPECT_FALSE(run.out.contains("UNEXPECTED"));
}

} // namespace
