#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale walk of examples/pdv-nfe-cupom-nativo.json on company 3's in-process form:
// coupons sent as NF-e (authorised and printed, rejected, denied, registered in offline
// contingency, out of time and brought up to date by the resend), then the manager's NFC-e mode
// and the terminals' emission type with its log, every value bound.
TEST(PdvNFeCupomNativoHost, CouponsSentAsNFeAndTheTerminalsEmissionType)
{
    const HostRun run = runNativeScenario(QStringLiteral("pdv-nfe-cupom-nativo.json"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();

    const QString chave941 = QStringLiteral("35261211222333000181550010000009411000009411");
    const QStringList passos {
        "FISCAL NFe#1.LoadConfig",
        "FORM TF_PDV_NFCe (modal)",
        // 941 authorised: processing first, the TX2 stored, the batch posted, the consult by key
        "SQL: BEGIN /*PRG #2613*/",
        "SQL: UPDATE /*PRG #2616*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?&Campos=",
        "SQL: UPDATE /*PRG #2617*/",
        "SQL: BEGIN /*PRG #2610*/",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?chavenota=" + chave941,
        "PDV resposta: Verdadeiro",
        "FITA black:    Início do Envio da NFe a SEFAZ",
        "FITA green:       Autorizado o uso da NFe",
        "FITA black:    Término do Envio da NFe a SEFAZ",
        // 942 rejected with its motive, 943 denied
        "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
        "PDV resposta: Falso",
        "FITA red:       Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso",
        "SQL: BEGIN /*PRG #2611*/",
        "FITA red:       Uso Denegado: Irregularidade fiscal do destinatário",
        // 944 registered in offline contingency
        "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
        "SQL: BEGIN /*PRG #2612*/",
        "FITA green:       NFe emitida em Contingência OFFLINE",
        // 945 out of time: the red line, the framing lines, then the resend brings it up to date
        "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
        "FITA red:       Tempo esgotado",
        "FITA black:    Término do Envio da NFe a SEFAZ",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?",
        "SQL: BEGIN /*PRG #2610*/",
        "PDV resposta: Verdadeiro",
        "FITA black:    O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
        "situação "
        "no sistema.",
        "FITA black:    Atualização realizada!",
        // the NFC-e mode and the terminals' emission type
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/modo?modo=10",
        "PDV resposta: modo 9",
        "SQL: BEGIN /*PRG #2114*/",
        "SQL: BEGIN /*PRG #2115*/",
        "PDV resposta: PDVs em OFFLINE",
        "FORM TF_PDV_NFCe closed",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size()) << run.out.toStdString();
    const auto passo = [&](int indice) { return found[indice].toStdString(); };
    EXPECT_TRUE(found[4].contains("arquivo=Formato%3Dtx2%0D%0ANumLote%3D8001")) << passo(4);
    EXPECT_TRUE(found[5].contains("&Visao=TfcNFe&Filtro=chave=" + chave941 + "&Ordem=handle%20desc"))
        << passo(5);
    EXPECT_TRUE(found[6].contains("XML_SEFAZ=CLOB '<nfeProc versao=")) << passo(6);
    // The motive's apostrophe reaches both tables as a bound value.
    EXPECT_TRUE(found[31].contains("CONTINGENCIA_MOTIVO=String 'Queda d''água na loja'")) << passo(31);
    EXPECT_FALSE(found[31].contains("SET P.TIPO_EMISSAO = '")) << passo(31);
    EXPECT_TRUE(found[32].contains("SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL")) << passo(32);
    EXPECT_TRUE(found[32].contains("MOTIVO=String 'Queda d''água na loja'")) << passo(32);
    EXPECT_TRUE(found[32].contains("SEQUENCIAL_PDV=Float 1")) << passo(32);
    const QStringList todas = lines(run.out);
    EXPECT_EQ(todas.filter("HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia").size(), 5);
    EXPECT_TRUE(todas.filter("HTTP MANAGER: POST /ManagerAPIWeb/nfce/envia").isEmpty());
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
    EXPECT_FALSE(run.out.contains("UNEXPECTED"));
}

} // namespace
