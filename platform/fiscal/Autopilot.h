#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include "platform/fiscal/Replies.h"
#include "platform/fiscal/Scripted.h"

// Success replies built from each request, for the sandbox: the service in operation (107), sends
// authorised (100) with the files the callers read, consults 100 or what the autopilot remembers of
// the key (denied, cancelled with its event, closed with its event, not in the authority's database
// after a rejected send; a second cancellation is a duplicate, 573), events registered (135),
// disablements 102, distribution 138 with the documents given (137 when none), PIX locations of
// slips with their copy-and-paste code. Per key, a status or
// a whole reply replaces the success. Rules of the server still answer first.
namespace fiscal::scripted {

class Autopilot {
private:
    struct Document {
        DocumentKind kind;
        QString key;
        QString nsu;
        QString schema;
        QString xml;
    };
    struct Override {
        QString operation; // empty: every operation on the key
        std::optional<int> status;
        QString motive;
        QString reply; // when set, the reply itself
        std::optional<QString> failure; // when set, the call throws ComponentError with it
        bool leavesFile = true; // an authorised note's "-nfe.xml" (or its kind's) left in the folder
    };

    // What the authority remembers of a key: authorised (100), denied (110, 301, 302), cancelled
    // (101) or closed (132), with the event that did it; a key whose only send was rejected is not
    // in its database (217).
    // The authority's answer for a document it does not hold.
    static constexpr int kNotFound = 217;
    struct Memory {
        int status = 100;
        std::optional<replies::EventResult> event;
    };

    Server& m_server;
    QHash<QString, Memory> m_memory; // by key
    QList<Document> m_documents;
    QHash<QString, QList<Override>> m_overrides; // by key
    QHash<QString, QStringList> m_receipts; // nRec → keys of the batch, in the batch's order
    QHash<QString, QString> m_sent; // key → the document sent, for the receipt's files
    int m_nextNsu = 1;
    int m_nextReceipt = 1;
    int m_nextLocation = 1;

public:
    // Installs itself as the server's fallback; the server must not answer after the autopilot is gone.
    explicit Autopilot(Server& server);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // A document the distribution hands out: nfeProc, resNFe, cteProc or a bare NFe/CTe (its key from
    // its Id or ch… element, its schema from its root). The NSU is the next one unless given.
    void addDocument(const QString& xml, const QString& nsu = {});
    // The reply status of an operation ("ConsultarNF", or "" for all) on a key. An empty key names
    // every call of the operation that no override of its own key answers (StatusDoServico and
    // InutilizarNF carry no key). A note's key names its protocol in the receipt of its batch; 105
    // there keeps the whole batch in processing for the one query it answers.
    // Without `leavesFile` an authorised document is answered but its file is not written.
    void overrideStatus(const QString& key, const QString& operation, int status, const QString& motive = {},
        bool leavesFile = true);
    void overrideReply(const QString& key, const QString& operation, const QString& reply);
    // The call throws ComponentError with the text (the authority out of reach, a time-out).
    void overrideFailure(const QString& key, const QString& operation, const QString& text);

    std::optional<Answer> answer(const Call& call);

private:
    std::optional<Answer> slipAnswer(const Call& call);
    std::optional<Answer> receiptAnswer(const Call& call);
    const Override* findOverride(const QString& key, const QString& operation) const;
    const Override* findOwnOverride(const QString& key, const QString& operation) const;
    void rememberProtocol(const QString& key, int status);
};

// The reply's status as the transcript shows it: the root's cStat, or the note's or event's where the
// root only says the batch was processed (104, 128); "EXCEPTION" for exception text, empty when none.
QString replyStatus(const QString& reply);

// One printable line per operation for the host's transcript:
// "FISCAL NFe#1.EnviarManifestacaoDestinatario kind=1 key=… cnpj=… → 135". Only the fields that
// identify the call are shown, and secrets never are.
QString transcriptLine(const Call& call);

} // namespace fiscal::scripted
