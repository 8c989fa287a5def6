#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale window over the company's manager: five coupons sent as a clerk does (the
// coupon typed, the mode and motive chosen, "Enviar"), the last one late at the manager and
// re-sent, each step on the tape and each outcome stored on the coupon.
TEST(PdvNFCeHost, CouponsSentResolvedAndShownOnTheTape)
{
    const QByteArray antes = qgetenv("NORVA_EDOC_TIMEOUT");
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/pdv-nfce.json"), WORKBENCH_MODULE });
    if (antes.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", antes);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();

    const QStringList passos {
        "FORM TF_PDV_NFCe (modal)",
        "PDV resposta: http://127.0.0.1:19140",
        // 901 authorised
        "SQL: BEGIN /*PRG #2613*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/envia",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/consulta?&Campos=",
        "SQL: BEGIN /*PRG #2610*/",
        "PDV resposta: Verdadeiro",
        "FITA green:       Autorizado o uso da NFCe",
        // "Resolver" on the authorised coupon leaves it as it is
        "FITA black:    Somente os Cupons com a situação em: Processamento",
        // 902 rejected: discarded at the manager, back to typing
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/descarta",
        "SQL: BEGIN /*PRG #2612*/",
        "PDV resposta: Falso",
        "FITA red:       Rejeição: Falha no Schema XML do lote de NFe",
        // "Descartar" asks the manager once more
        "PDV resposta: Descartado",
        "FITA black:       OK|Documento descartado|",
        // 903 denied in one update
        "SQL: BEGIN /*PRG #2611*/",
        "PDV resposta: Verdadeiro",
        "FITA red:       Uso Denegado: Irregularidade fiscal do destinatário",
        // 904 offline contingency: registered, back to typing
        "SQL: UPDATE /*PRG #2606*/",
        "SQL: BEGIN /*PRG #2612*/",
        "PDV resposta: Verdadeiro",
        "FITA green:       NFCe emitida em Contingência OFFLINE",
        // 905 late at the manager: left in processing, then the re-send resolves it
        "SQL: BEGIN /*PRG #2613*/",
        "PDV resposta: Falso",
        "FITA red:       Tempo esgotado",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/resolve",
        "SQL: BEGIN /*PRG #2610*/",
        "PDV resposta: Verdadeiro",
        "FITA black:    Tempo de processamento Sefaz..: ",
        "PDV resposta: A - Autorizado o uso da NFCe",
        "FORM TF_PDV_NFCe closed",
        "called Ex_Gerenciador_eDoc(modal)",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size());
    const auto passo = [&](int indice) { return found[indice].toStdString(); };
    EXPECT_TRUE(found[5].contains("ID_CUPOM=Float 901")) << passo(5);
    EXPECT_TRUE(found[15].contains("ID_CUPOM=Float 903")) << passo(15);
    EXPECT_TRUE(found[18].contains("TIPO_EMISSAO=Integer 9")) << passo(18);
    EXPECT_TRUE(found[26].contains("ID_CUPOM=Float 905")) << passo(26);
    // The denied coupon is never authorised first; the sends never repeat a coupon.
    for (const QString& l : lines(run.out).filter("PRG #2610"))
        EXPECT_FALSE(l.contains("ID_CUPOM=Float 903")) << l.toStdString();
    EXPECT_EQ(lines(run.out).filter("HTTP MANAGER: POST /ManagerAPIWeb/nfce/envia").size(), 5);
    EXPECT_EQ(lines(run.out).filter("HTTP MANAGER: POST /ManagerAPIWeb/nfce/resolve").size(), 1)
        << "only the coupon in processing is resolved";
    EXPECT_FALSE(run.out.contains("pdv-s3nh4")) << "the manager's password reached the transcript";
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
}

} // namespace
