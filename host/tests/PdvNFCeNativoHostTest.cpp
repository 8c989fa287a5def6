#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale walk of examples/pdv-nfce-nativo.json: company 3's in-process manager form on
// the point-of-sale window (its components' settings folder found from any working folder), with
// a short manager time-out.
HostRun corridaPdvNativo()
{
    return runNativeScenario(QStringLiteral("pdv-nfce-nativo.json"), 1);
}

// The in-process form does the coupon operations over the manager, as the server form does: no
// call reaches its fiscal components after their set-up, the payment blocks carry the fields of
// note 2023.004 (in force in the sandbox), and the cancellations keep the cancelled state and the
// manager's answer in one transaction.
TEST(PdvNFCeNativoHost, TheInProcessFormRunsTheCouponOperationsOverTheManager)
{
    const HostRun run = corridaPdvNativo();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString chave = QStringLiteral("35261211222333000181650010000009011000009017");
    const QStringList passos {
        "FISCAL NFe#1.LoadConfig",
        "FORM TF_PDV_NFCe (modal)",
        "PDV resposta: http://127.0.0.1:19382",
        // 901 sent and authorised with its payment fields
        "SQL: SELECT /*PRG #2636*/",
        "SQL: UPDATE /*PRG #2616*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/envia",
        "FITA green:       Autorizado o uso da NFCe",
        // 906 cancelled: the cancelled state and the protocol committed together
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/cancela",
        "SQL: UPDATE /*PRG #2651*/",
        "COMMIT",
        "FITA green:       Evento Registrado e Vinculado a NFCe!",
        // 907 not confirmed by the consult: rolled back, left authorised
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/cancela",
        "ROLLBACK",
        "PDV resposta: situação A",
        // 908 its till closed
        "DIALOG error \"Erro\": Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
        "realizado. -> OK",
        "ROLLBACK",
        // disablement, status, second copy, PDF, XML, e-mail
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/inutiliza",
        "PDV resposta: 135260000009999 - 102 - Inutilização de número homologado",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/status",
        "PDV resposta: Ambiente Homologação, modo 0",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave,
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?chavenota=" + chave + "&url=1&ModoImpressao=PDF",
        "SHELL open ",
        "DIALOG confirmation \"Confirmação\": Deseja visualizar o arquivo XML referente ao cupom nº 901? -> "
        "Yes",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/email",
        "PDV resposta: Sem internet na loja; Queda de energia; Manager parado",
        "FORM TF_PDV_NFCe closed",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size());
    const auto passo = [&](int indice) { return found[indice].toStdString(); };
    EXPECT_TRUE(found[3].contains("CNPJReceb_YA07a")) << passo(3);
    EXPECT_TRUE(found[3].contains("NT_2023004=String '1'")) << passo(3);
    for (const char* campo :
        { "CNPJPag_YA03c=01027058000191", "UFPag_YA03d=SP", "CNPJReceb_YA07a=11222333000181" })
        EXPECT_TRUE(found[4].contains(QString::fromLatin1(campo))) << campo << "\n" << passo(4);
    EXPECT_TRUE(found[7].contains("ID_CUPOM=Float 906")) << passo(7);
    EXPECT_TRUE(found[12].contains("ID_CUPOM=Float 907")) << passo(12);
    const QStringList todas = lines(run.out);
    EXPECT_EQ(todas.filter(QRegularExpression("^FISCAL ")).size(), 1) << "the NFC-e component is not used";
    EXPECT_EQ(todas.filter("HTTP MANAGER: POST /ManagerAPIWeb/nfce/envia").size(), 5);
    EXPECT_FALSE(run.out.contains("pdv-s3nh4")) << "the manager's password reached the transcript";
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
    EXPECT_FALSE(run.out.contains("UNEXPECTED"));
}

} // namespace
