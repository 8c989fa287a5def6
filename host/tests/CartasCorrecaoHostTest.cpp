// The correction letters over their sandbox, unattended: from the invoice list a letter of an
// authorised NF-e registered and stored with its event, e-mailed to both recipients, e-mailed
// again, previewed and printed; an NF-e cancelled refused at opening; a letter that the authority
// rejects for its key stored nowhere.

#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Runs the example unchanged, so the list below and the scenario file have to be kept in step: a
// letter, answer or recipient changed there shifts the lines expected here.
TEST(CartasCorrecaoHost, ALetterIsRegisteredAndARejectedOneIsNotStored)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/cartas-correcao.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The order carries the rules of a letter. The note is consulted (100) before the letter is
    // sent, the insert waits for the registration (135), and the COMMIT comes before the export
    // and the mails, so a letter is stored before anyone receives it. For the second note the
    // answer 490 leads straight to the error dialog. The prefixes NFe#1, NFe#2 and NFe#3 also pin
    // which component instance handles each letter and the event query.
    const QStringList found = linesInOrder(run,
        { "FORM TF_CartaCorrecaoEletronicaComponente (modal): Carta de Correção Eletrônica ",
            "FORM TF_CartaCorrecaoEletronicaDetalhe (modal): Carta de Correcao Eletrônica Detalhe",
            "FISCAL NFe#1.ConsultarNF key=50240511222333000181550010000070011000070019 → 100",
            "FISCAL NFe#1.EnviarCCe key=50240511222333000181550010000070011000070019 sequence=1 → 135",
            "SQL: begin /*PRG# 8994*/ insert into NORVA_NFE.NOTA_FISCAL_CCE", "COMMIT",
            "FISCAL NFe#1.ExportarCCe key=50240511222333000181550010000070011000070019 outputFile=",
            "FISCAL NFe#1.EnviarNotaDestinatarioAnexos to=compras@bomcorte.example → ok",
            "FISCAL NFe#1.EnviarNotaDestinatarioAnexos to=fiscal@bomcorte.example → ok",
            "DIALOG information \"Informação\": Carta de Correção enviada com sucesso!  -> OK",
            "DIALOG confirmation \"Atenção\": Deseja reenviar XML da Carta de Correção Eletrônica ?",
            "FISCAL NFe#1.EnviarNotaDestinatarioAnexos to=fiscal@bomcorte.example → ok",
            "DIALOG information \"Informação\": XML da Carta de Correção Eletrônica enviado com sucesso "
            "para o Destinatário da NFe!\\rEnviada para: fiscal@bomcorte.example",
            "SHELL open /", "FISCAL NFe#1.ImprimirCCe key=50240511222333000181550010000070011000070019 → ok",
            "DIALOG warning \"Atenção\": Somente é possível gerar carta de correção eletrônica para NFe "
            "Autorizada!",
            "FISCAL NFe#2.EnviarCCe key=50240511222333000181550010000070071000070071 sequence=1 → 490",
            "DIALOG error \"Erro\": Ocorreu um erro durante a transmissão da CCe.",
            "FORM TF_Consultar_Eventos_NFe (modal): Consultar Eventos NF-e",
            "FISCAL NFe#3.ConsultarNF key=50240511222333000181550010000070011000070019 → 100",
            "SQL: INSERT INTO NORVA_NFE.NOTA_FISCAL_EVENTOS", "COMMIT", "called LibExit" });
    // Adjacent literals count as one entry, which makes 23. The assertion protects found[20], the
    // insert of the event.
    ASSERT_EQ(found.size(), 23);
    EXPECT_TRUE(found[20].contains(
        QStringLiteral("tipo=String 'Carta de Correção', protocolo=String '150240000000456'")))
        << found[20].toStdString();
    // Gathers the inserts from the whole transcript instead of the ordered list, which wouldn't
    // notice an additional one.
    const QStringList insercoes
        = lines(run.out).filter(QStringLiteral("insert into NORVA_NFE.NOTA_FISCAL_CCE"));
    // Two letters are sent and one row is written: the letter answered with 490 must leave no
    // insert. The assertion also guards the reads of insercoes[0].
    ASSERT_EQ(insercoes.size(), 1);
    // The column keeps the text as typed, with its line break; the transcript shows the break
    // escaped as \r\n.
    EXPECT_TRUE(insercoes[0].contains(QStringLiteral(
        "texto_correcao=String 'Correção do endereço de entrega:\\r\\nRua das Palmeiras, 120'")))
        << insercoes[0].toStdString();
    // The letter is stored as the event sent with its registration.
    EXPECT_TRUE(insercoes[0].contains(QStringLiteral("xml=String '<procEventoNFe ")));
    // In the XML the same break has become two spaces, one for the carriage return and one for the
    // line feed, so "entrega:" and "Rua" stand two spaces apart on one line.
    EXPECT_TRUE(insercoes[0].contains(QStringLiteral("<xCorrecao>Correcão do endereço de entrega:  Rua das "
                                                     "Palmeiras, 120</xCorrecao>")))
        << insercoes[0].toStdString();
    // The preview opens the letter's own extract.
    EXPECT_EQ(lines(run.out)
                  .filter(QRegularExpression(QStringLiteral("^SHELL open /.*\\.pdf \\(\\d+ bytes, PDF\\)$")))
                  .size(),
        1);
    // linesInOrder passes over lines that aren't in its list, so a message that must not appear
    // needs a search of its own.
    EXPECT_FALSE(run.out.contains(QLatin1String("não é uma carta de correção")));
    // The SMTP password is read at the mail and never printed.
    EXPECT_FALSE(run.out.contains(QLatin1String("troque-esta-senha-smtp")));
}

// A company whose messenger is the manager server: the letter of 7001 sent, mailed, previewed and
// printed through the sandbox's MANAGER peer, its login never shown; the letter of 7007 rejected.
TEST(CartasCorrecaoHost, ThroughTheManagerServer)
{
    // Same module, but a scenario whose traffic goes over HTTP: the steps below show HTTP MANAGER
    // lines where the other test has FISCAL ones.
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/cartas-correcao-servidor.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The server's answer is split at the bars: "AUTORIZADA|135240000009999|135" gives the
    // situation, the protocol and the code, and the same protocol is later written by the update.
    // The rejected answer leaves the second field empty and has 573 as its code. Insert and update
    // share one transaction, and the mails start after its COMMIT. The cookie is printed as ***,
    // so the expected requests carry the mask too.
    const QStringList found = linesInOrder(run,
        { "FORM TF_CartaCorrecaoEletronica (modal): Carta de Correção Eletrônica ",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,"
            "envemail,email,dtCancelamento,dtAutorizacao&Filtro=chave="
            "50240511222333000181550010000070011000070019 "
            "[Accept: */*, Cookie: ManagerAPIWeb=***;]",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
            "HTTP MANAGER: -> 200 AUTORIZADA|135240000009999|135", "START TRANSACTION",
            "SQL: begin /*PRG# 8994*/ insert into NORVA_NFE.NOTA_FISCAL_CCE",
            "SQL: begin /*PRG# 8994*/ update NORVA_NFE.NOTA_FISCAL_CCE", "COMMIT",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfe/email", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/email",
            "DIALOG information \"Informação\": Carta de Correção enviada com sucesso!  -> OK",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota="
            "50240511222333000181550010000070011000070019&url=1&ModoImpressao=PDF",
            "SHELL open /",
            "FORM TF_CartaCorrecaoEletronicaImpressao (modal): Carta de Correção Eletrônica - Impressão",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota="
            "50240511222333000181550010000070011000070019&Impressora=Faturamento&ModoImpressao=Impressora",
            "DIALOG information \"Informação\": Documento impresso na impressora padrão! -> OK",
            "HTTP MANAGER: -> 200 REJEITADA||573|Rejeicao: Duplicidade de evento",
            "DIALOG error \"Erro\": Ocorreu um erro durante a transmissão da CCe.",
            "FORM TF_Consultar_Eventos_NFe (modal): Consultar Eventos NF-e",
            "HTTP MANAGER: GET "
            "/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,"
            "xmldestinatario&Visao=TfcVWEventos&Filtro=chavenota="
            "50240511222333000181550010000070011000070019 "
            "[Accept: */*, Cookie: ManagerAPIWeb=***;]",
            "SQL: INSERT INTO NORVA_NFE.NOTA_FISCAL_EVENTOS",
            "SQL: INSERT INTO NORVA_NFE.NOTA_FISCAL_EVENTOS", "called LibExit" });
    // The events INSERT is listed twice on purpose, once for each event the server returns. These
    // are entries 20 and 21, read below, hence the assertion.
    ASSERT_EQ(found.size(), 23);
    // The second event's empty protocol keeps its situation and motive in their places.
    EXPECT_TRUE(found[21].contains(QStringLiteral("protocolo=String '', situacao=String 'REJEITADA'")))
        << found[21].toStdString();
    // The first event keeps the XML that the server sent with it, quotation marks included.
    EXPECT_TRUE(found[20].contains(QStringLiteral("xml=String '<procEventoNFe versao=\"1.00\"/>'")))
        << found[20].toStdString();
    // As in the component test, all the letter inserts are collected, so that one for the rejected
    // letter of 7007 would show up.
    const QStringList insercoes
        = lines(run.out).filter(QStringLiteral("insert into NORVA_NFE.NOTA_FISCAL_CCE"));
    // Only the registered letter is stored, its protocol set by the update and its XML left to the
    // server.
    ASSERT_EQ(insercoes.size(), 1);
    // The insert binds no protocol yet. If it already carried one, the update that follows in the
    // same transaction would no longer be what sets it.
    EXPECT_TRUE(insercoes[0].contains(QStringLiteral("xml=String '', numero_protocolo=String NULL")))
        << insercoes[0].toStdString();
    // The opening bracket matters: it makes the protocol the first parameter bound, which is the
    // update. In the insert the same name comes after xml, so that line can't satisfy the search.
    EXPECT_TRUE(run.out.contains(QStringLiteral("[numero_protocolo=String '135240000009999'")));
    // The pattern asks for a file the host recognised as a PDF and gave a size for. One is
    // expected although the letter is both previewed and printed, because the printing request
    // goes to the server's printer and opens nothing here.
    EXPECT_TRUE(
        lines(run.out)
            .filter(QRegularExpression(QStringLiteral("^SHELL open /.*\\.pdf \\(\\d+ bytes, PDF\\)$")))
            .size()
        == 1);
    // Standard output and the error stream are searched separately, as diagnostics could carry the
    // login even when the transcript masks it.
    EXPECT_FALSE(run.out.contains(QLatin1String("troque-esta-senha-edoc")));
    EXPECT_FALSE(run.err.contains(QLatin1String("troque-esta-senha-edoc")));
}

} // namespace
