/*
 * Checks the readers that turn the tax authority's XML replies into TRetornoManager,
 * TRetornoRecibo and SituacaoDocumentoSefaz. Replies mostly come from a shared builder with a
 * fixed clock, so dates can be compared exactly while protocols are checked by their length of 15.
 * The cases fix which status wins when a reply nests several, which field a value lands in, and
 * what happens with wrapped, bare, indented, empty or non-XML text. The last part checks the
 * stricter judgement of whether a document is authorised, denied, cancelled or simply without
 * evidence.
 */
#include "edoc/support/RetornoSefaz.h"

#include <QDateTime>

#include "platform/core/ModuleError.h"
#include "platform/fiscal/Replies.h"
#include "platform/xml/Document.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using fiscal::DocumentKind;
using fiscal::replies::EventResult;

// The builders' replies carry this clock: 08:30:00 in the authority's offset.
QDateTime Relogio()
{
    return QDateTime(QDate(2024, 5, 17), QTime(11, 30, 0), Qt::UTC);
}
constexpr QStringView kDataLida = u"17/05/2024 08:30:00";

// The default number makes repeated calls with no arguments give the same key, which the tests
// rely on when they build a reply in one place and compare its key in another.
QString Chave(qint64 numero = 1234, const QString& modelo = QStringLiteral("55"))
{
    return fiscal::replies::accessKey(
        { .cnpj = QStringLiteral("12345678000195"), .model = modelo, .number = numero, .code = 87654321 });
}

// The reply's element alone, as a document of its own (a bare reply in place of a wrapped one).
QString SemEnvelope(const QString& retorno, const QString& elemento)
{
    // The element is found by parsing and becomes the root of a new document, written with neither
    // declaration nor indentation so that the text differs from the wrapped reply in its envelope
    // alone.
    return xml::Document::parse(retorno).root().child(elemento).toDocument().toString(
        { .declaration = false, .indent = false });
}

// The clock is set in the constructor, before a test builds its first reply; otherwise the
// comparisons with kDataLida would not hold.
class RetornoSefaz : public ::testing::Test {
protected:
    fiscal::replies::Builder respostas;

    RetornoSefaz() { respostas.clock = Relogio; }
};

TEST(ConverteCStatSituacao, GivesTheLetterOfEveryStatus)
{
    // Besides the known codes, the table holds near misses such as 102, 136 and 304, which must
    // fall to D and not join the group next to them. The 0 matters because callers convert with
    // toInt, which gives 0 for empty or non-numeric text, so a reply without a status becomes D as
    // well.
    const std::pair<int, const char*> casos[]
        = { { 1, "A" }, { 100, "A" }, { 138, "A" }, { 150, "A" }, { 3, "C" }, { 101, "C" }, { 135, "C" },
              { 151, "C" }, { 155, "C" }, { 103, "P" }, { 104, "P" }, { 105, "P" }, { 204, "P" },
              { 501, "P" }, { 110, "G" }, { 301, "G" }, { 302, "G" }, { 303, "G" }, { 132, "E" },
              { 656, "X" }, { 2, "D" }, { 0, "D" }, { 102, "D" }, { 136, "D" }, { 304, "D" }, { -1, "D" } };
    for (const auto& [cStat, letra] : casos)
        EXPECT_EQ(ConverteCStatSituacao(cStat), QString::fromLatin1(letra)) << cStat;
}

TEST(DataHoraXML, ConvertsBothWays)
{
    // The offset is cut off, not applied: 14:07:09-03:00 stays 14:07:09, the same result as for
    // the text without an offset.
    EXPECT_EQ(ConverteDataHoraXML("2024-03-05T14:07:09-03:00"), "05/03/2024 14:07:09");
    EXPECT_EQ(ConverteDataHoraXML("2024-03-05T14:07:09"), "05/03/2024 14:07:09");
    // Empty input does not give empty output, so a caller cannot test the converted text with
    // isEmpty to learn that the date was absent.
    EXPECT_EQ(ConverteDataHoraXML(""), "// ");

    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The offset is appended as text and the time is not shifted, which makes this the reverse of
    // the conversion above. An empty offset leaves the bare local form.
    EXPECT_EQ(FormataDataHoraXML(momento, "-03:00"), "2024-03-05T14:07:09-03:00");
    EXPECT_EQ(FormataDataHoraXML(momento, ""), "2024-03-05T14:07:09");
}

TEST(RetornaTextoEntreTags, CutsBetweenTheFirstMarkers)
{
    struct Caso {
        const char* texto;
        const char* inicio;
        const char* fim;
        const char* esperado;
    };
    // The markers come without their closing bracket, so the function must also skip the rest of
    // the opening tag: "<cStat" on "<cStat>135</cStat" gives 135, not ">135". With two statuses
    // the first is taken. A marker that is absent, or an end that stands before the start, gives
    // an empty text and no error.
    const Caso casos[] = {
        { "<retorno><cStat>135</cStat></retorno>", "<cStat", "</cStat", "135" },
        { "<a><cStat>135</cStat><cStat>573</cStat></a>", "<cStat", "</cStat", "135" },
        { "<a><xMotivo>x</xMotivo></a>", "<cStat", "</cStat", "" },
        { "<a><cStat>135</a>", "<cStat", "</cStat", "" },
        { "</cStat><cStat>1", "<cStat", "</cStat", "" },
        { "", "<cStat", "</cStat", "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetornaTextoEntreTags(c.texto, c.inicio, c.fim), QString::fromLatin1(c.esperado))
            << c.texto;
}

TEST_F(RetornoSefaz, ReceiptGivesOneEntryPerDocumentOfTheBatch)
{
    // Two protocols are read with a batch count of 3, and then the same reply with a count of 1,
    // so the count fixes the size of the result in both directions.
    const QString reply = respostas.receipt("351000000012345", { { Chave(1), 100 }, { Chave(2), 110 } });

    const TRetornoRecibo recibo = LeRetornoConsultaRecibo(reply, 3);
    EXPECT_EQ(recibo.nRec, "351000000012345");
    // The status 104 belongs to the batch as a whole; the notes carry their own, here 100 and 110.
    EXPECT_EQ(recibo.cStat, "104");
    EXPECT_EQ(recibo.xMotivo, "Lote processado");
    EXPECT_EQ(recibo.dhRecbto, kDataLida);
    EXPECT_TRUE(recibo.cUF.isEmpty());
    // Asserted because the lines below index up to entry 2, which would be out of bounds if the
    // list were shorter.
    ASSERT_EQ(recibo.protNFe.size(), 3u);
    EXPECT_EQ(recibo.protNFe[0].chaveAcesso, Chave(1));
    EXPECT_EQ(recibo.protNFe[0].situacao, "100");
    EXPECT_EQ(recibo.protNFe[0].protocolo.size(), 15);
    EXPECT_EQ(recibo.protNFe[0].dataAutorizacao, kDataLida);
    EXPECT_EQ(recibo.protNFe[0].XML, QStringList { reply });
    EXPECT_EQ(recibo.protNFe[1].chaveAcesso, Chave(2));
    EXPECT_EQ(recibo.protNFe[1].situacao, "110");
    EXPECT_EQ(recibo.protNFe[1].descricaoSituacao, "Uso Denegado");
    // The third entry exists but stays blank, with no XML either. Code that walks the batch must
    // therefore look at the key or the status before it takes an entry as answered.
    EXPECT_TRUE(recibo.protNFe[2].chaveAcesso.isEmpty());
    EXPECT_TRUE(recibo.protNFe[2].situacao.isEmpty());
    EXPECT_TRUE(recibo.protNFe[2].XML.isEmpty());

    // Protocols beyond the batch's count are not read.
    const TRetornoRecibo menor = LeRetornoConsultaRecibo(reply, 1);
    ASSERT_EQ(menor.protNFe.size(), 1u);
    EXPECT_EQ(menor.protNFe[0].chaveAcesso, Chave(1));
}

TEST_F(RetornoSefaz, SendRepliesGiveReceiptKeyAndProtocol)
{
    // An asynchronous send gives a receipt number and no protocol yet: 103 says that the batch was
    // received, not that a note was authorised.
    const TRetornoManager lote = LeRetornoEnvio(respostas.sendAsync("351000000099999"));
    EXPECT_EQ(lote.situacao, "103");
    EXPECT_EQ(lote.descricaoSituacao, "Lote recebido com sucesso");
    EXPECT_EQ(lote.recibo, "351000000099999");
    EXPECT_TRUE(lote.protocolo.isEmpty());

    // A synchronous NF-e send: the note's own status, and its protocol stands in for the receipt.
    const TRetornoManager nota = LeRetornoEnvio(respostas.sendSync(DocumentKind::Nfe, Chave()));
    EXPECT_EQ(nota.situacao, "100");
    EXPECT_EQ(nota.descricaoSituacao, "Autorizado o uso da NF-e");
    EXPECT_EQ(nota.chaveAcesso, Chave());
    EXPECT_EQ(nota.dataAutorizacao, kDataLida);
    EXPECT_EQ(nota.protocolo.size(), 15);
    // Code that stores recibo finds a value here even though no receipt was issued, so a filled
    // recibo does not by itself mean an asynchronous send.
    EXPECT_EQ(nota.recibo, nota.protocolo);

    // CT-e and MDF-e sends: the status at the root is the document's.
    for (const auto kind : { DocumentKind::Cte, DocumentKind::Mdfe }) {
        const QString chave = Chave(77, kind == DocumentKind::Cte ? "57" : "58");
        const TRetornoManager r = LeRetornoEnvio(respostas.sendSync(kind, chave, 100));
        EXPECT_EQ(r.situacao, "100");
        EXPECT_EQ(r.chaveAcesso, chave);
        EXPECT_EQ(r.protocolo.size(), 15);
        EXPECT_EQ(r.dataAutorizacao, kDataLida);
        // Unlike the NF-e, these kinds leave the receipt empty and give the protocol in its own
        // field only.
        EXPECT_TRUE(r.recibo.isEmpty());
    }

    // A CT-e whose protocol carries its own status: the protocol's wins over the root's.
    const QString chave = Chave(78, "57");
    // The builder writes the same status at the root and in the protocol, so the text is edited to
    // make them differ. The searched text ends in "<prot", which ties the match to the pair just
    // before the protocol element: the root turns into 103 and the protocol keeps 539.
    const QString proprio
        = QString(respostas.sendSync(DocumentKind::Cte, chave, 539, QStringLiteral("Duplicidade")))
              .replace(QStringLiteral("<cStat>539</cStat><xMotivo>Duplicidade</xMotivo><prot"),
                  QStringLiteral("<cStat>103</cStat><xMotivo>Lote recebido</xMotivo><prot"));
    // If the builder's text ever changed, the replacement would silently do nothing and both
    // places would still say 539. The test would then pass without proving which one wins, so the
    // edit is asserted first.
    ASSERT_NE(proprio.indexOf(QStringLiteral("<cStat>103</cStat>")), -1) << proprio.toStdString();
    const TRetornoManager cte = LeRetornoEnvio(proprio);
    EXPECT_EQ(cte.situacao, "539");
    EXPECT_EQ(cte.descricaoSituacao, "Duplicidade");

    // A 103 that brings no receipt raises ModuleError, so the caller does not get a result with an
    // empty receipt number to poll.
    EXPECT_THROW(LeRetornoEnvio("<retEnviNFe><cStat>103</cStat></retEnviNFe>"), core::ModuleError);
}

TEST_F(RetornoSefaz, ManifestationIsReadFromTheEventNotTheBatch)
{
    const QString chave = Chave();
    // Two statuses are nested in this reply: 128 for the batch and 135 for the event inside it.
    // The event's is the one wanted.
    const QString registrada = respostas.eventBatch(
        DocumentKind::Nfe, { EventResult { .key = chave, .type = "210200", .status = 135 } });

    const TRetornoManager situacao = LeRetornoConsultaSituacao(registrada);
    EXPECT_EQ(situacao.situacao, "135");
    EXPECT_EQ(situacao.descricaoSituacao, "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(situacao.chaveAcesso, chave);
    // The situation reader puts the event's protocol and date in the cancellation fields even
    // though 210200 is no cancellation. The type is not told by these fields, so a filled
    // protocoloCancelamento here must not be taken to mean that the note was cancelled.
    EXPECT_EQ(situacao.protocoloCancelamento.size(), 15);
    EXPECT_EQ(situacao.dataCancelamento, kDataLida);

    const TRetornoManager evento = LeRetornoEvento(registrada);
    EXPECT_EQ(evento.situacao, "135");
    EXPECT_EQ(evento.descricaoRetorno, "Evento registrado e vinculado a NF-e");
    // LeRetornoEvento gives the same protocol and date under different names, protocolo and
    // dataAutorizacao, so the two readers cannot be exchanged without changing the fields read
    // after them.
    EXPECT_EQ(evento.protocolo, situacao.protocoloCancelamento);
    EXPECT_EQ(evento.dataAutorizacao, kDataLida);

    // Without the service's wrapper the batch's status is what the situation reader meets first.
    EXPECT_EQ(LeRetornoConsultaSituacao(SemEnvelope(registrada, "retEnvEvento")).situacao, "128");

    // A batch refused as a whole carries no event: its own status and motive are the answer.
    const QString recusada = respostas.eventBatch(DocumentKind::Nfe, {}, 489, "Rejeicao: CNPJ invalido");
    EXPECT_EQ(LeRetornoConsultaSituacao(recusada).situacao, "489");
    EXPECT_EQ(LeRetornoConsultaSituacao(recusada).descricaoSituacao, "Rejeicao: CNPJ invalido");
    EXPECT_EQ(LeRetornoEvento(recusada).situacao, "489");
    EXPECT_EQ(LeRetornoEvento(recusada).descricaoRetorno, "Rejeicao: CNPJ invalido");
    // The cancellation reader reports the refusal of the batch in codigoRetorno, the field its
    // callers test, so a refused batch is not mistaken for an empty answer.
    EXPECT_EQ(LeRetornoCancelamento(recusada).codigoRetorno, "489");
}

TEST_F(RetornoSefaz, CteEventIsReadFromItsInfEvento)
{
    const QString chave = Chave(77, "57");
    // Status 631 is a refusal, so the event has a date but no protocol; a filled dataAutorizacao
    // alone does not show that it was registered.
    const TRetornoManager r = LeRetornoEvento(respostas.eventBatch(
        DocumentKind::Cte, { EventResult { .key = chave, .type = "610110", .status = 631 } }));
    EXPECT_EQ(r.situacao, "631");
    EXPECT_EQ(r.descricaoSituacao, "Rejeicao: Duplicidade de evento");
    EXPECT_EQ(r.chaveAcesso, chave);
    EXPECT_EQ(r.dataAutorizacao, kDataLida);
    EXPECT_TRUE(r.protocolo.isEmpty());
}

TEST_F(RetornoSefaz, SituationReadsProtocolCancellationAndClosing)
{
    const QString chave = Chave();
    // The correction letter (110110) stands before the cancellation (110111) on purpose: a reader
    // that took the first event it met would pick the wrong one.
    const TRetornoManager cancelada = LeRetornoConsultaSituacao(respostas.situation(DocumentKind::Nfe, chave,
        101, { { .key = chave, .type = "110110" }, { .key = chave, .type = "110111" } }));
    EXPECT_EQ(cancelada.situacao, "101");
    EXPECT_EQ(cancelada.chaveAcesso, chave);
    EXPECT_EQ(cancelada.protocolo.size(), 15);
    EXPECT_EQ(cancelada.dataAutorizacao, kDataLida);
    // Only the cancellation event counts, not the correction letter before it.
    EXPECT_EQ(cancelada.protocoloCancelamento.size(), 15);
    // The authorisation's protocol and the event's have the same length, so only this comparison
    // shows that one was not copied into both fields.
    EXPECT_NE(cancelada.protocoloCancelamento, cancelada.protocolo);
    EXPECT_EQ(cancelada.dataCancelamento, kDataLida);

    // White space between the elements, as a reply written indented has, changes nothing.
    const QString indentada = xml::Document::parse(respostas.situation(DocumentKind::Nfe, chave, 100))
                                  .toString({ .declaration = true, .indent = true });
    // Makes sure that the text really has line breaks; without them the two checks below would
    // repeat the compact case.
    ASSERT_TRUE(indentada.contains(u'\n'));
    EXPECT_EQ(LeRetornoConsultaSituacao(indentada).chaveAcesso, chave);
    EXPECT_EQ(LeRetornoConsultaSituacao(indentada).protocolo.size(), 15);

    const TRetornoManager corrigida = LeRetornoConsultaSituacao(
        respostas.situation(DocumentKind::Nfe, chave, 100, { { .key = chave, .type = "110110" } }));
    EXPECT_EQ(corrigida.situacao, "100");
    // With a correction letter as its only event the note stays at 100, and the cancellation
    // fields must remain empty.
    EXPECT_TRUE(corrigida.protocoloCancelamento.isEmpty());

    const QString manifesto = Chave(9, "58");
    // An MDF-e can be closed (110112) as well as cancelled (110111). Both events sit in one reply
    // so that the test shows them going to separate fields by type, whatever the root status says.
    const TRetornoManager mdfe = LeRetornoConsultaSituacao(respostas.situation(DocumentKind::Mdfe, manifesto,
        101, { { .key = manifesto, .type = "110112" }, { .key = manifesto, .type = "110111" } }));
    EXPECT_EQ(mdfe.chaveAcesso, manifesto);
    EXPECT_EQ(mdfe.protocoloEncerramento.size(), 15);
    EXPECT_EQ(mdfe.dataEncerramento, kDataLida);
    EXPECT_EQ(mdfe.protocoloCancelamento.size(), 15);
    EXPECT_NE(mdfe.protocoloEncerramento, mdfe.protocoloCancelamento);

    const QString conhecimento = Chave(5, "57");
    // A CT-e reply has element names of its own, so the key and the cancellation protocol are
    // checked again for this kind.
    const TRetornoManager cte = LeRetornoConsultaSituacao(respostas.situation(
        DocumentKind::Cte, conhecimento, 101, { { .key = conhecimento, .type = "110111" } }));
    EXPECT_EQ(cte.chaveAcesso, conhecimento);
    EXPECT_EQ(cte.protocoloCancelamento.size(), 15);
}

TEST_F(RetornoSefaz, CancellationStatusIsInTheSameFieldsForEveryKind)
{
    const QString nfe = Chave();
    const TRetornoManager nota = LeRetornoCancelamento(
        respostas.eventBatch(DocumentKind::Nfe, { { .key = nfe, .type = "110111", .status = 135 } }));
    // Here the batch element is the root, with no service wrapper around it. The different status,
    // 155, shows that the value comes from this reply's event.
    const TRetornoManager semEnvelope = LeRetornoCancelamento(SemEnvelope(
        respostas.eventBatch(DocumentKind::Nfe, { { .key = nfe, .type = "110111", .status = 155 } }),
        "retEnvEvento"));
    const QString cteKey = Chave(77, "57");
    const TRetornoManager cte = LeRetornoCancelamento(
        respostas.eventBatch(DocumentKind::Cte, { { .key = cteKey, .type = "110111", .status = 135 } }));
    const QString mdfeKey = Chave(8, "58");
    const TRetornoManager mdfe = LeRetornoCancelamento(
        respostas.eventBatch(DocumentKind::Mdfe, { { .key = mdfeKey, .type = "110111", .status = 135 } }));

    // The rows hold references to the results and keys declared above, which outlive the loop; a
    // temporary must not be passed in here.
    struct Caso {
        const TRetornoManager& r;
        const QString& chave;
        const char* status;
    };
    for (const Caso& c : { Caso { nota, nfe, "135" }, Caso { semEnvelope, nfe, "155" },
             Caso { cte, cteKey, "135" }, Caso { mdfe, mdfeKey, "135" } }) {
        EXPECT_EQ(c.r.codigoRetorno, c.status) << c.chave.toStdString();
        // codigoRetorno and situacao must agree for a cancellation, because either may be read
        // afterwards.
        EXPECT_EQ(c.r.situacao, c.status) << c.chave.toStdString();
        EXPECT_EQ(c.r.chaveAcesso, c.chave);
        EXPECT_EQ(c.r.protocoloCancelamento.size(), 15) << c.chave.toStdString();
        EXPECT_EQ(c.r.dataCancelamento, kDataLida) << c.chave.toStdString();
        EXPECT_FALSE(c.r.descricaoRetorno.isEmpty()) << c.chave.toStdString();
        EXPECT_FALSE(c.r.descricaoSituacao.isEmpty()) << c.chave.toStdString();
    }
    // The two descriptions differ: descricaoRetorno has the event's name added after the motive,
    // while descricaoSituacao is the motive alone, as the next line shows for the CT-e.
    EXPECT_EQ(nota.descricaoRetorno, "Evento registrado e vinculado a NF-e. Cancelamento");
    EXPECT_EQ(cte.descricaoSituacao, "Evento registrado e vinculado a NF-e");
}

TEST_F(RetornoSefaz, DisablementAndServiceStatus)
{
    // A disablement concerns a range of numbers and no single document, so its code goes to
    // codigoRetorno and situacao stays empty. Code that tested situacao for 102 would never see a
    // success.
    const TRetornoManager inutilizada = LeRetornoInutilizacao(respostas.disablement());
    EXPECT_EQ(inutilizada.codigoRetorno, "102");
    EXPECT_EQ(inutilizada.descricaoRetorno, "Inutilizacao de numero homologado");
    EXPECT_EQ(inutilizada.protocolo.size(), 15);
    EXPECT_EQ(inutilizada.dataAutorizacao, kDataLida);
    EXPECT_TRUE(inutilizada.situacao.isEmpty());

    for (const auto kind : { DocumentKind::Nfe, DocumentKind::Cte, DocumentKind::Mdfe }) {
        const TRetornoManager status = LeRetornoStatusServico(respostas.statusService(kind));
        // The service status goes the other way, with its code in situacao; 107 means that the
        // service is running.
        EXPECT_EQ(status.situacao, "107");
        EXPECT_EQ(status.descricaoRetorno, "Servico em Operacao");
    }
}

TEST_F(RetornoSefaz, DistributionGivesTheDocumentAndItsSituation)
{
    const QString chave = Chave();
    const QString nota = QStringLiteral(
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"/></NFe>")
                             .arg(chave);
    // Two forms of document travel in the same reply: the full note with its protocol, and a
    // summary that has just a key and a situation digit.
    const QString processada = respostas.nfeProc(nota);
    const QString resumo = respostas.resNFe({ .key = Chave(2), .cnpj = "12345678000195", .situation = 3 });
    const QString retorno = respostas.distribution(DocumentKind::Nfe,
        { fiscal::replies::docZip("000000000000101", "procNFe_v4.00.xsd", processada),
            fiscal::replies::docZip("000000000000102", "resNFe_v1.01.xsd", resumo) });

    const TRetornoManager lote = LeRetornoConsultaDistribuicao(retorno);
    // At this level 138 only says that documents were found. Whether a note is authorised has to
    // be read from the unpacked document.
    EXPECT_EQ(lote.situacao, "138");
    EXPECT_EQ(lote.descricaoSituacao, "Documento localizado para o Destinatario");

    // The first docZip, still packed.
    const QString docZip = RetornaDocZipDistribuicao(retorno);
    // The function returns the packed content, so the caller must unpack it before reading; the
    // result is then the original text, unchanged.
    EXPECT_EQ(fiscal::unpackDocZip(docZip), processada);

    // The same reader takes the unpacked document and now gives the note's own 100, where it gave
    // 138 for the reply around it.
    const TRetornoManager documento = LeRetornoConsultaDistribuicao(fiscal::unpackDocZip(docZip));
    EXPECT_EQ(documento.situacao, "100");
    EXPECT_EQ(documento.chaveAcesso, chave);
    EXPECT_EQ(documento.protocolo.size(), 15);
    EXPECT_EQ(documento.dataAutorizacao, kDataLida);

    // A summary: the document element's cSitNFe is the situation (3: cancelled).
    EXPECT_EQ(LeRetornoConsultaDistribuicao(resumo).situacao, "3");

    // A CT-e situation read by the same reader gives the reply's status.
    EXPECT_EQ(
        LeRetornoConsultaDistribuicao(respostas.situation(DocumentKind::Cte, Chave(7, "57"), 101)).situacao,
        "101");

    // With nothing to deliver the packed text is empty and the status is 137, so a caller has to
    // check for empty before unpacking.
    const QString vazio = respostas.distribution(DocumentKind::Nfe, {});
    EXPECT_TRUE(RetornaDocZipDistribuicao(vazio).isEmpty());
    EXPECT_EQ(LeRetornoConsultaDistribuicao(vazio).situacao, "137");
}

TEST_F(RetornoSefaz, EveryReaderKeepsTheReplyAndRefusesTextThatIsNoXml)
{
    using Leitor = TRetornoManager (*)(const QString&);
    // The seven readers share one signature, which lets a single loop apply the same demands to
    // them. The receipt reader takes a count and the docZip reader returns text, so those two are
    // checked apart.
    const Leitor leitores[]
        = { LeRetornoStatusServico, LeRetornoEnvio, LeRetornoEvento, LeRetornoConsultaSituacao,
              LeRetornoCancelamento, LeRetornoInutilizacao, LeRetornoConsultaDistribuicao };
    const QString excecao = fiscal::replies::exceptionText("ETimeout", "Tempo esgotado");
    // Text from a failed call is no XML and makes the readers throw, so RetornoComExcecao is the
    // way to recognise it before a reader is called.
    EXPECT_TRUE(RetornoComExcecao(excecao));
    for (const Leitor leitor : leitores)
        EXPECT_THROW(leitor(excecao), xml::Error);
    EXPECT_THROW(LeRetornoConsultaRecibo(excecao, 1), xml::Error);
    EXPECT_THROW(RetornaDocZipDistribuicao(excecao), xml::Error);

    // A motive that merely holds the word is a reply, kept line by line.
    const QString retorno = QStringLiteral(
        "<retConsStatServ>\r\n<cStat>999</cStat>\n<xMotivo>Rejeicao: EXCEPTION no servidor</xMotivo>\n"
        "</retConsStatServ>\n");
    EXPECT_FALSE(RetornoComExcecao(retorno));
    for (const Leitor leitor : leitores) {
        if (leitor == LeRetornoEnvio)
            continue;
        const TRetornoManager r = leitor(retorno);
        // The input mixes both kinds of line ending and closes with one, yet the list has four
        // entries: no carriage return is left on the first line and no blank entry is added at the
        // end.
        EXPECT_EQ(r.XML,
            QStringList({ "<retConsStatServ>", "<cStat>999</cStat>",
                "<xMotivo>Rejeicao: EXCEPTION no servidor</xMotivo>", "</retConsStatServ>" }));
        EXPECT_EQ(r.id_documento, 0);
        EXPECT_FALSE(r.EPEC);
    }
}

} // namespace

namespace {

// A distributed event: the authority's procEventoNFe around the event's result.
QString EventoDistribuido(fiscal::replies::Builder& respostas, const QString& tipo, int status)
{
    // Only the type and the status vary, while the key is always that of the default note, so the
    // event refers to the same document as the notes and summaries it is combined with.
    return QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">")
        + respostas.event(DocumentKind::Nfe, { .key = Chave(), .type = tipo, .status = status })
        + QStringLiteral("</procEventoNFe>");
}

} // namespace

// The judgement takes the distribution reply and its unpacked documents together. Authorised is
// given only when a document says so; anything missing, unreadable or refused ends as
// SemEvidencia, which is not the same as denied or cancelled.
TEST_F(RetornoSefaz, OnlyAReplyThatSaysSoProvesADocumentAuthorised)
{
    using S = EstadoSefaz;
    const QString nota = QStringLiteral(
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"/></NFe>")
                             .arg(Chave());
    // Builds a summary whose digit is the note's situation: in the rows below 1 stands for
    // authorised, 2 for denied and 3 for cancelled.
    const auto resumo = [&](int situacao) {
        return respostas.resNFe({ .key = Chave(), .cnpj = "12345678000195", .situation = situacao });
    };
    // This reply holds a packed summary that says authorised, but the judgement goes by the
    // documents passed beside it. With an empty list the same reply gives SemEvidencia.
    const QString lote = respostas.distribution(
        DocumentKind::Nfe, { fiscal::replies::docZip("000000000000101", "resNFe_v1.01.xsd", resumo(1)) });
    struct Caso {
        const char* nome;
        QString retorno;
        QStringList documentos;
        S situacao;
        const char* codigo;
    };
    // The expected code is the one of the distribution reply, so a note with status 100, 150 or
    // 302 still shows 138. A cancellation needs both the type 110111 and a registered status: 135
    // overrides the authorisation, 580 does not. An unreadable document empties the code even
    // though the reply itself said 138.
    const Caso casos[] = {
        { "full document authorised", lote, { respostas.nfeProc(nota) }, S::Autorizada, "138" },
        { "authorised out of time", lote, { respostas.nfeProc(nota, 150) }, S::Autorizada, "138" },
        { "full document denied", lote, { respostas.nfeProc(nota, 302) }, S::Denegada, "138" },
        { "summary authorised", lote, { resumo(1) }, S::Autorizada, "138" },
        { "summary denied", lote, { resumo(2) }, S::Denegada, "138" },
        { "summary cancelled", lote, { resumo(3) }, S::Cancelada, "138" },
        { "a cancellation event wins over the authorisation", lote,
            { respostas.nfeProc(nota), EventoDistribuido(respostas, "110111", 135) }, S::Cancelada, "138" },
        { "a confirmation event is no cancellation", lote,
            { resumo(1), EventoDistribuido(respostas, "210200", 135) }, S::Autorizada, "138" },
        { "a refused cancellation is none", lote, { resumo(1), EventoDistribuido(respostas, "110111", 580) },
            S::Autorizada, "138" },
        { "nothing found", respostas.distribution(DocumentKind::Nfe, {}), {}, S::SemEvidencia, "137" },
        { "undue consumption", respostas.distribution(DocumentKind::Nfe, {}, 656), {}, S::SemEvidencia,
            "656" },
        { "found, but no document read", lote, {}, S::SemEvidencia, "138" },
        { "no XML", QStringLiteral("Service Unavailable"), {}, S::SemEvidencia, "" },
        { "an unreadable document", lote, { QStringLiteral("<nfeProc") }, S::SemEvidencia, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const SituacaoDocumentoSefaz r = SituacaoDistribuicaoNFe(c.retorno, c.documentos);
        EXPECT_EQ(int(r.situacao), int(c.situacao));
        EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(SituacaoDistribuicaoNFe(QStringLiteral("Service Unavailable"), {}).motivo,
        QStringLiteral("Retorno ilegível da sefaz"));
    EXPECT_EQ(DocZipsDistribuicao(lote).size(), 1);

    // The CT-e consult: its own status codes and the events it holds.
    const QString cte = Chave(7, "57");
    // The third row is the telling one: the status is still 100, but a registered cancellation
    // event makes the document cancelled. A 217, meaning that the authority does not know the key,
    // gives no evidence, and neither does text that is valid XML but no reply.
    const struct {
        QString retorno;
        S situacao;
    } consultas[] = {
        { respostas.situation(DocumentKind::Cte, cte, 100), S::Autorizada },
        { respostas.situation(DocumentKind::Cte, cte, 101), S::Cancelada },
        { respostas.situation(
              DocumentKind::Cte, cte, 100, { { .key = cte, .type = "110111", .status = 135 } }),
            S::Cancelada },
        { respostas.situation(DocumentKind::Cte, cte, 110), S::Denegada },
        { respostas.situation(DocumentKind::Cte, cte, 217), S::SemEvidencia },
        { QStringLiteral("<html/>"), S::SemEvidencia },
    };
    for (const auto& c : consultas)
        EXPECT_EQ(int(SituacaoConsultaCTe(c.retorno).situacao), int(c.situacao)) << c.retorno.toStdString();

    // A confirmation already registered elsewhere (573) counts as registered; any other refusal not.
    for (const auto& [status, registrado] : std::initializer_list<std::pair<const char*, bool>> {
             { "135", true }, { "573", true }, { "136", false }, { "650", false }, { "", false } })
        EXPECT_EQ(EventoRegistrado(QString::fromLatin1(status)), registrado) << status;
}
