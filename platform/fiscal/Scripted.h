#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/fiscal/Component.h"
#include "platform/fiscal/Replies.h"

// The scripted stand-in of the fiscal components, for tests and the sandbox: a server that holds the
// rules answering calls, the log of every call, property set and read, and the state the components
// read back. Components it hands out are bound to it and named by kind and number ("NFe#1").
namespace fiscal::scripted {

struct Field {
    QString name;
    QString value; // secrets are already masked
};

struct Call {
    enum class Type { Operation, Set, Read };

    Type type = Type::Operation;
    QDateTime time;
    QString instance; // "NFe#1"
    QString kind; // "NFe"
    QString operation; // "ConsultarDistribuicaoDFeChave"; the property for sets and reads
    QList<Field> fields; // arguments; for a set, the one value
    QString reply; // the reply text, or the value read
    QString error; // the ComponentError's text when the call failed

    // An argument by name; empty when absent.
    QString field(const QString& name) const;
    // "NFe#1.ConsultarDistribuicaoDFeChave(ufCode=35, cnpj=…, key=…)", "NFe#1.CNPJ := …",
    // "NFe#1.GetCNPJ → …"; long values (documents) are cut with their length.
    QString text() const;
};

// A file a call leaves behind: its name pattern ("{key}-nfe.xml", fields in braces) and content.
struct FileOutput {
    QString pattern;
    QString content;
};

// What answers a call: its reply and the files it leaves in the component's XML folder.
struct Answer {
    QString reply;
    QList<FileOutput> files;
};

// One scripted answer to an operation ("NFe.EnviarManifestacaoDestinatario"), optionally for calls
// whose fields have the given values. Answers once unless times() or always() says otherwise.
class Rule {
private:
    friend class Server;
    QString m_operation;
    QList<Field> m_where;
    QString m_reply;
    std::optional<QString> m_failure;
    std::function<QString(const Call&)> m_handler;
    QList<FileOutput> m_files;
    int m_times = 1;
    bool m_always = false;
    int m_used = 0;

public:
    explicit Rule(QString operation);

    Rule& where(const QString& field, const QString& value);
    Rule& reply(const QString& text);
    Rule& times(int count);
    Rule& always();
    // The call throws ComponentError with the text (a component failure or a time-out).
    Rule& fail(const QString& text);
    // The reply computed from the call.
    Rule& handle(std::function<QString(const Call&)> handler);
    // The call also writes a file into the component's XML folder ("{key}-nfe.xml").
    Rule& writes(const QString& pattern, const QString& content);

    const QString& operation() const { return m_operation; }
    bool matches(const QString& operation, const Call& call) const;
    bool exhausted() const { return !m_always && m_used >= m_times; }
    int used() const { return m_used; }
    QString description() const;
};

struct PrintRecord {
    QString instance;
    QString operation;
    QString printer;
    QString xml;
};

struct MailRecord {
    QString instance;
    QString operation;
    MailMessage message; // the password stays a Secret
};

// What the components read back unless a test or a scenario sets otherwise.
// The environment and the certificate are the defaults of every kind that `environments` and
// `certificates` leave out.
struct State {
    Environment environment = Environment::Homologation;
    std::optional<QDateTime> certificateExpiry; // empty: no certificate found
    std::map<DocumentKind, Environment> environments;
    std::map<DocumentKind, std::optional<QDateTime>> certificates; // an empty date: no certificate found
    QString templatesFolder;
    QString xmlOutputFolder; // where the components leave the XML files of their calls
    QString slipFolder; // where GerarPDF writes slips; empty: the user's private temporary folder

    Environment environmentOf(DocumentKind kind) const;
    std::optional<QDateTime> certificateOf(DocumentKind kind) const;
};

class Server {
public:
    using Fallback = std::function<std::optional<Answer>(const Call&)>;

    State state;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };

private:
    std::deque<std::unique_ptr<Rule>> m_rules;
    std::deque<Call> m_log;
    QList<PrintRecord> m_prints;
    std::deque<MailRecord> m_outbox;
    replies::Builder m_replies;
    Fallback m_fallback;
    std::function<void(const Call&)> m_observer;
    std::shared_ptr<ExtractRenderer> m_renderer;
    std::shared_ptr<MailTransport> m_mailTransport;
    int m_counters[4] = {};
    int m_slipCounter = 0;

public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // "Kind.Operation" as the log names it ("CTe.EnviarDesacordo").
    Rule& expect(const QString& operation);
    // Rules that still expected calls; verifyConsumed() throws ComponentError listing them.
    QStringList unusedRules() const;
    void verifyConsumed() const;

    const std::deque<Call>& log() const { return m_log; }
    QStringList logLines() const;
    // The operations only ("NFe#1.ConsultarNF(key=…)"), without sets and reads.
    QStringList operations() const;

    const QList<PrintRecord>& prints() const { return m_prints; }
    const std::deque<MailRecord>& outbox() const { return m_outbox; }

    // Replies built from the server's clock and environment, for rules and the autopilot; tpAmb
    // follows the default environment, or the given kind's.
    replies::Builder& replies();
    replies::Builder& replies(DocumentKind kind);
    // Answers calls that no rule answers (the sandbox's autopilot); without one such a call fails.
    void setFallback(Fallback fallback);
    // Called once per operation with the finished call (the host's transcript).
    void setObserver(std::function<void(const Call&)> observer);
    // Draws the extracts; by default the report-layer DANFE/DACTE renderer.
    void setRenderer(std::shared_ptr<ExtractRenderer> renderer);
    ExtractRenderer& renderer();
    // Mails are always recorded in the outbox; with a transport they are also sent through it (a
    // local SMTP fake), and its failure is the call's.
    void setMailTransport(std::shared_ptr<MailTransport> transport);

    // A factory whose components are bound to this server; the server must outlive them.
    std::unique_ptr<ComponentFactory> factory();

    // Used by the components.
    QString nextInstance(DocumentKind kind);
    QString nextSlipInstance(); // "Slip#1"
    void recordProperty(Call::Type type, const QString& instance, DocumentKind kind, const QString& property,
        const QString& value);
    void recordProperty(Call::Type type, const QString& instance, const QString& kind,
        const QString& property, const QString& value);
    QString dispatch(Call call, const std::function<std::optional<QString>()>& builtin);
    void logPrint(PrintRecord record);
    void logMail(MailRecord record);

private:
    void writeFiles(const QList<FileOutput>& files, const Call& call);
};

// The slip component of the server, its calls logged as "Slip#1.GerarPDF(operation=X, origin=A)".
std::unique_ptr<SlipComponent> createSlip(Server& server);

// The reply text of a scripted GerarLocationPix: a JSON object {"QrCode", "idLocation", "Location",
// "IdTX"}; a blank QrCode is the bank's refusal. pixReply builds it, parsePixReply reads it (throws
// ComponentError when the text is no such object).
QString pixReply(const PixResult& result);
PixResult parsePixReply(const QString& reply);

// The documents' key as the calls' "key" field shows it: the 44 digits of an Id="NFe…", "CTe…",
// "MDFe…" attribute or of a ch… element; empty when the text holds none.
QString keyOf(const QString& xml);

// The minimal converter and signer of the stand-in. The TX2 key field (ID_A03 for NF-e, id_3 for
// CT-e and MDF-e) gives each document's Id; one document per note of a batch.
QString tx2ToXml(DocumentKind kind, const QString& tx2);
// Adds an enveloped signature with a fixed value to every NFe, CTe or MDFe of the text.
QString sign(const QString& xml);

} // namespace fiscal::scripted
