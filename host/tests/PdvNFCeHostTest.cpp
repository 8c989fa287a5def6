#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale walk of examples/pdv-nfce.json, with a short manager time-out.
HostRun corridaPdv()
{
    const QByteArray antes = qgetenv("NORVA_EDOC_TIMEOUT");
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/pdv-nfce.json"), WORKBENCH_MODULE });
    if (antes.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", antes);
    return run;
}

// After the sends, on the same window: an authorised coupon cancelled (the cancelled state and the
// manager's protocol committed together), cancelled again (refused: it is no longer authorised), a
// cancellation the manager's consult does not confirm and one of a coupon whose till is already
// closed (both rolled back, the coupon left authorised), a range of numbers disabled and the
// service status read.
void confereCancelamentos(const HostRun& run)
{

    const QStringList passos {
        // 906 confirmed
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/cancela",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/consulta",
        "SQL: UPDATE /*PRG #2651*/",
        "COMMIT",
        "PDV resposta: situação C",
        "FITA green:       Evento Registrado e Vinculado a NFCe!",
        // 906 once more
        "DIALOG warning \"Aviso\": Atenção! Somente é permitido cancelar uma nota fiscal de consumidor "
        "eletrônica na situação \"Autorizada\"! -> OK",
        "PDV resposta: situação C",
        // 907: the consult still says authorised
        "SQL: BEGIN /*PRG #2615*/",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/cancela",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/consulta",
        "ROLLBACK",
        "PDV resposta: situação A",
        "FITA red:       Rejeição: Prazo de cancelamento superior ao previsto na legislação",
        // 908: its till closed after the sale
        "SQL: SELECT /*PRG #2650*/",
        "DIALOG error \"Erro\": Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já "
        "realizado. -> OK",
        "ROLLBACK",
        "FITA red:       Fechamento de caixa já realizado.",
        // the disablement and the status
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/inutiliza",
        "PDV resposta: 135260000009999 - 102 - Inutilização de número homologado",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/status",
        "PDV resposta: Ambiente Homologação, modo 0",
        "FORM TF_PDV_NFCe closed",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size());
    const auto passo = [&](int indice) { return found[indice].toStdString(); };
    EXPECT_TRUE(found[0].contains("ID_CUPOM=Float 906")) << passo(0);
    EXPECT_TRUE(found[0].contains("CANCELAMENTO_MOTIVO=String 'Cliente desistiu da compra no caixa'"))
        << passo(0);
    EXPECT_TRUE(found[1].contains("Justificativa=Cliente+desistiu+da+compra+no+caixa")) << passo(1);
    EXPECT_TRUE(found[3].contains("PROTOCOLO=String '135260000001906'")) << passo(3);
    EXPECT_TRUE(found[9].contains("ID_CUPOM=Float 907")) << passo(9);
    EXPECT_TRUE(found[19].contains("NFIni=110&NFFin=115")) << passo(19);
    // The closed till stops the cancellation before anything is written or sent.
    const QStringList todas = lines(run.out);
    EXPECT_EQ(todas.filter("PRG #2615").size(), 2);
    EXPECT_EQ(todas.filter("HTTP MANAGER: POST /ManagerAPIWeb/nfce/cancela").size(), 2);
    EXPECT_FALSE(run.out.contains("Nenhuma regra"));
    EXPECT_FALSE(run.out.contains("UNEXPECTED"));
}

// The authorised coupon 901 afterwards: a second copy on the manager's printer, its PDF opened, its
// XML saved and opened, e-mailed, and the settings' contingency motives listed.
void confereImpressao(const HostRun& run)
{
    const QString chave = QStringLiteral("35261211222333000181650010000009011000009017");
    const QStringList passos {
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave
            + "&Url=0&ModoImpressao=impressora&Impressora=Bematech+Caixa+1&quantidade=1&TextoLivre=SEGUNDA%"
              "20VIA",
        "FITA black:      Imprimindo...",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?chavenota=" + chave + "&url=1&ModoImpressao=PDF",
        "HTTP MANAGER: GET /ManagerAPIWeb/pdf/" + chave + ".pdf",
        "SHELL open ",
        "FITA black:      Gerando PDF...",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/consulta?&Campos=xmldestinatario&Visao=TfcNFCe&Filtro=chave="
            + chave + "+and+situacao=AUTORIZADA",
        "DIALOG confirmation \"Confirmação\": Deseja visualizar o arquivo XML referente ao cupom nº 901? -> "
        "Yes",
        "SHELL open ",
        "FITA black:       Arquivo xml gerado em: ",
        "HTTP MANAGER: POST /ManagerAPIWeb/nfce/email",
        "FITA black:       OK|E-mail enviado|",
        "FITA black:       E-mail enviado para: cliente@exemplo.com.br",
        "PDV resposta: Sem internet na loja; Queda de energia; Manager parado",
        "FORM TF_PDV_NFCe closed",
    };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size());
    EXPECT_TRUE(found[4].endsWith(chave + ".pdf (77 bytes, PDF)")) << found[4].toStdString();
    EXPECT_TRUE(found[8].endsWith(chave + ".xml (266 bytes)")) << found[8].toStdString();
    EXPECT_TRUE(found[10].contains("EmailDestinatario%3Dcliente@exemplo.com.br%0D%0AChaveNota%3D" + chave))
        << found[10].toStdString();
    // The authorisations printed nothing: the manager printed them ("E").
    EXPECT_EQ(lines(run.out).filter("/nfce/imprime").size(), 1);
}

// The point-of-sale window over the company's manager: five coupons sent as a clerk does (the
// coupon typed, the mode and motive chosen, "Enviar"), the last one late at the manager and
// re-sent, each step on the tape and each outcome stored on the coupon.
TEST(PdvNFCeHost, CouponsSentResolvedAndShownOnTheTape)
{
    const HostRun run = corridaPdv();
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

    // One run of the walk (the sandbox's manager listens on one port): the roads after the sends.
    {
        SCOPED_TRACE("cancellation, disablement and status");
        confereCancelamentos(run);
    }
    {
        SCOPED_TRACE("second copy, PDF, XML and e-mail");
        confereImpressao(run);
    }
}

} // namespace
