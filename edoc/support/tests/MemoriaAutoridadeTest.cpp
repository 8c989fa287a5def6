// What the sandbox's authority answers after each thing done to a document, read as the managers
// read it: LeRetornoConsultaSituacao for the fields, ConverteCStatSituacao for the stored letter.

#include <QTemporaryDir>

#include "edoc/support/RetornoSefaz.h"
#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Replies.h"

#include <gtest/gtest.h>

namespace {

using fiscal::DocumentKind;

// The clock is 11:30 UTC, which the replies write as 08:30 in the authority's -03:00 offset;
// kDataLida is that same moment in the readers' day/month/year form.
QDateTime Relogio()
{
    return QDateTime(QDate(2024, 5, 17), QTime(11, 30, 0), Qt::UTC);
}
constexpr QStringView kDataLida = u"17/05/2024 08:30:00";

// Member order matters here. The server must exist before the autopilot and the factory taken from
// it, and ScopedFactory must be in place before the three components are created, because they
// come from the global fiscal::factory(). Destruction runs the other way round, so the components
// go before the factory and the server they came from.
class MemoriaAutoridade : public ::testing::Test {
protected:
    QTemporaryDir pasta; // the files the components leave
    fiscal::scripted::Server servidor;
    fiscal::scripted::Autopilot autoridade { servidor };
    fiscal::ScopedFactory instalada { servidor.factory() };
    std::unique_ptr<fiscal::NfeComponent> nfe = fiscal::factory().createNfe();
    std::unique_ptr<fiscal::CteComponent> cte = fiscal::factory().createCte();
    std::unique_ptr<fiscal::MdfeComponent> mdfe = fiscal::factory().createMdfe();

    // The body runs after the components are built, so clock and folder are set on the server they
    // already belong to, but still before a test sends its first document.
    MemoriaAutoridade()
    {
        servidor.clock = Relogio;
        servidor.state.xmlOutputFolder = pasta.path();
    }

    // The model inside the key (55, 57 or 58) follows the kind, so number 7 gives three different
    // keys across the kinds. Anything that is neither CT-e nor MDF-e counts as NF-e, as in the
    // other helpers.
    static QString Chave(DocumentKind tipo, qint64 numero)
    {
        const QString modelo = tipo == DocumentKind::Cte ? QStringLiteral("57")
            : tipo == DocumentKind::Mdfe                 ? QStringLiteral("58")
                                                         : QStringLiteral("55");
        return fiscal::replies::accessKey({ .cnpj = QStringLiteral("12345678000195"),
            .model = modelo,
            .number = numero,
            .code = 87654321 });
    }
    // These names pick the operation that overrideStatus acts on, so they must match the call that
    // Envia makes for the same kind. With a wrong name the override would not touch the send and
    // the document would be authorised.
    static QString Envio(DocumentKind tipo)
    {
        return tipo == DocumentKind::Cte ? QStringLiteral("EnviarCTSincrono")
            : tipo == DocumentKind::Mdfe ? QStringLiteral("EnviarMDFeSincrono")
                                         : QStringLiteral("EnviarNFSincrono");
    }
    // Gives the operation name for an override; Consulte, further down, is the one that performs
    // the query.
    static QString Consulta(DocumentKind tipo)
    {
        return tipo == DocumentKind::Cte ? QStringLiteral("ConsultarCT")
            : tipo == DocumentKind::Mdfe ? QStringLiteral("ConsultarMDFe")
                                         : QStringLiteral("ConsultarNF");
    }

    // CT-e and MDF-e start as a one-field TX2 text that is converted to XML, signed and then sent,
    // while the NF-e goes as minimal XML with the key in its Id attribute. In both forms the key
    // is what later events and consults use to find the document.
    QString Envia(DocumentKind tipo, const QString& chave)
    {
        switch (tipo) {
        case DocumentKind::Cte:
            return cte->sendSynchronous(cte->sign(cte->tx2ToXml(QStringLiteral("id_3=") + chave)));
        case DocumentKind::Mdfe:
            return mdfe->sendSynchronous(mdfe->sign(mdfe->tx2ToXml(QStringLiteral("id_3=") + chave)));
        default:
            return nfe->send(QStringLiteral("1"),
                QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
                               "versao=\"4.00\"/></NFe>")
                    .arg(chave),
                true);
        }
    }
    // The protocol sent is a plain 1, not the one given at authorisation. The tests still expect
    // the event to be registered with 135, so they rest on the key alone.
    QString Cancela(DocumentKind tipo, const QString& chave)
    {
        const QString protocolo = QStringLiteral("1");
        switch (tipo) {
        case DocumentKind::Cte:
            return cte->cancel({ .key = chave, .protocol = protocolo });
        case DocumentKind::Mdfe:
            return mdfe->cancel({ .key = chave, .protocol = protocolo });
        default:
            return nfe->cancel({ .key = chave, .protocol = protocolo });
        }
    }
    QString Consulte(DocumentKind tipo, const QString& chave)
    {
        switch (tipo) {
        case DocumentKind::Cte:
            return cte->querySituation(chave);
        case DocumentKind::Mdfe:
            return mdfe->querySituation(chave);
        default:
            return nfe->querySituation(chave);
        }
    }
};

// Each road through the authority's memory, for every kind: what the consult answers, the letter the
// tables store for it, and the event's protocol and time in the cancellation or closing fields.
TEST_F(MemoriaAutoridade, TheConsultReadsWhatWasDoneToEachDocument)
{
    enum class Passo { Autoriza, Rejeita, Denega, Cancela, Encerra, Contradiz };
    // The field situacao is the status the consult must answer; for a denial it is also the status
    // forced on the send.
    struct Caso {
        const char* nome;
        DocumentKind tipo;
        Passo passo;
        const char* situacao;
        const char* letra;
    };
    // A rejected document is refused with 225 when sent but consulted as 217, because the
    // authority keeps no record of it. A denied one is kept, so its own status comes back.
    const Caso casos[] = {
        { "NF-e authorised", DocumentKind::Nfe, Passo::Autoriza, "100", "A" },
        { "NF-e rejected", DocumentKind::Nfe, Passo::Rejeita, "217", "D" },
        { "NF-e denied", DocumentKind::Nfe, Passo::Denega, "302", "G" },
        { "NF-e cancelled", DocumentKind::Nfe, Passo::Cancela, "101", "C" },
        { "NF-e consult overridden", DocumentKind::Nfe, Passo::Contradiz, "110", "G" },
        { "CT-e authorised", DocumentKind::Cte, Passo::Autoriza, "100", "A" },
        { "CT-e rejected", DocumentKind::Cte, Passo::Rejeita, "217", "D" },
        { "CT-e denied", DocumentKind::Cte, Passo::Denega, "110", "G" },
        { "CT-e cancelled", DocumentKind::Cte, Passo::Cancela, "101", "C" },
        { "CT-e consult overridden", DocumentKind::Cte, Passo::Contradiz, "110", "G" },
        { "MDF-e authorised", DocumentKind::Mdfe, Passo::Autoriza, "100", "A" },
        { "MDF-e rejected", DocumentKind::Mdfe, Passo::Rejeita, "217", "D" },
        { "MDF-e cancelled", DocumentKind::Mdfe, Passo::Cancela, "101", "C" },
        { "MDF-e closed", DocumentKind::Mdfe, Passo::Encerra, "132", "E" },
        { "MDF-e consult overridden", DocumentKind::Mdfe, Passo::Contradiz, "110", "G" },
    };
    // Own keys run from 101 to 115 and neighbours from 1101 to 1115, so documents of the same kind
    // never share a key although all cases use one server.
    qint64 numero = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = Chave(c.tipo, ++numero);
        // A neighbour sent alongside: an override or an event names one document only.
        const QString vizinha = Chave(c.tipo, numero + 1000);
        ASSERT_EQ(LeRetornoEnvio(Envia(c.tipo, vizinha)).situacao, u"100");
        // Rejection and denial must be arranged before the send, since that is the reply they
        // change.
        if (c.passo == Passo::Rejeita)
            autoridade.overrideStatus(chave, Envio(c.tipo), 225);
        if (c.passo == Passo::Denega)
            autoridade.overrideStatus(chave, Envio(c.tipo), QString::fromLatin1(c.situacao).toInt());
        Envia(c.tipo, chave);
        QString evento;
        // Events come after the send because they act on a document the authority already holds.
        if (c.passo == Passo::Cancela)
            evento = Cancela(c.tipo, chave);
        if (c.passo == Passo::Encerra)
            evento = mdfe->close({ .key = chave });
        // Set only after a normal send, so the document is truly authorised and the consult alone
        // says 110. That is why its key and protocol are still expected below.
        if (c.passo == Passo::Contradiz)
            autoridade.overrideStatus(chave, Consulta(c.tipo), 110);

        const TRetornoManager r = LeRetornoConsultaSituacao(Consulte(c.tipo, chave));
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao));
        EXPECT_EQ(ConverteCStatSituacao(r.situacao.toInt()), QString::fromLatin1(c.letra));
        EXPECT_EQ(r.chaveAcesso.isEmpty(), c.passo == Passo::Rejeita) << r.chaveAcesso.toStdString();
        if (c.passo == Passo::Rejeita) {
            EXPECT_TRUE(r.descricaoSituacao.contains(u"nao consta na base de dados"))
                << r.descricaoSituacao.toStdString();
        }
        // A document the authority holds comes with its protocol (authorised or denied), a later
        // event with the event's own.
        EXPECT_EQ(r.protocolo.isEmpty(), c.passo == Passo::Rejeita);
        // The cancellation reader is used for the closing reply too: the event's protocol lands in
        // protocoloCancelamento either way, and is compared below with the consult's cancellation
        // or closing field.
        const TRetornoManager registro
            = evento.isEmpty() ? TRetornoManager {} : LeRetornoCancelamento(evento);
        const QString protocoloEvento = registro.protocoloCancelamento;
        EXPECT_EQ(r.protocoloCancelamento, c.passo == Passo::Cancela ? protocoloEvento : QString());
        EXPECT_EQ(r.dataCancelamento, c.passo == Passo::Cancela ? kDataLida.toString() : QString());
        EXPECT_EQ(r.protocoloEncerramento, c.passo == Passo::Encerra ? protocoloEvento : QString());
        EXPECT_EQ(r.dataEncerramento, c.passo == Passo::Encerra ? kDataLida.toString() : QString());
        // Without this length check, an event reply read as empty would match an equally empty
        // field in the consult and the case would pass for nothing.
        if (!evento.isEmpty()) {
            EXPECT_EQ(protocoloEvento.size(), 15);
        }

        EXPECT_EQ(LeRetornoConsultaSituacao(Consulte(c.tipo, vizinha)).situacao, u"100");
    }
}

// The authority refuses a second cancellation of the same document as a duplicate event, and the
// consult goes on answering the first one.
TEST_F(MemoriaAutoridade, ASecondCancellationIsADuplicate)
{
    for (const DocumentKind tipo : { DocumentKind::Nfe, DocumentKind::Cte, DocumentKind::Mdfe }) {
        SCOPED_TRACE(fiscal::kindName(tipo).toStdString());
        const QString chave = Chave(tipo, 7);
        Envia(tipo, chave);
        // The first reply is kept because its protocol is the one the consult must still show
        // after the second attempt; had the duplicate replaced it, the last check would fail.
        const TRetornoManager primeira = LeRetornoCancelamento(Cancela(tipo, chave));
        ASSERT_EQ(primeira.codigoRetorno, u"135");
        EXPECT_EQ(LeRetornoCancelamento(Cancela(tipo, chave)).codigoRetorno, u"573");
        const TRetornoManager r = LeRetornoConsultaSituacao(Consulte(tipo, chave));
        EXPECT_EQ(ConverteCStatSituacao(r.situacao.toInt()), u"C");
        EXPECT_EQ(r.protocoloCancelamento, primeira.protocoloCancelamento);
    }
}

} // namespace
