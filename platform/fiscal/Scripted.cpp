/*
 * Answers the fiscal components' interfaces from scripted replies. A component turns an operation
 * into a Call with named fields, and Server::dispatch looks for an answer in a fixed order: the
 * first matching Rule, the component's built-in behaviour, then the fallback; with none of them it
 * throws ComponentError. Setters and ordinary getters bypass that path and are just recorded, with
 * their values kept in the component's Instance or taken from the server's state. Components,
 * factory and distribution clients hold references to the Server, so it has to outlive them. Rules
 * are set up before the calls they answer, and verifyConsumed() is called at the end to find those
 * left over.
 */
#include "platform/fiscal/Scripted.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/fiscal/ExtractRenderer.h"

namespace fiscal::scripted {

namespace {

// Shortens a value for one line of the log. Newlines become spaces one for one, so the length is
// unchanged: a value of 60 characters shows its first 48 followed by "…(60 chars)", while one of
// exactly 48 is shown whole.
QString shortValue(const QString& value)
{
    constexpr qsizetype kShown = 48;
    QString flat = value;
    flat.replace(u'\n', u' ');
    if (flat.size() <= kShown)
        return flat;
    return flat.left(kShown) + QStringLiteral("…(%1 chars)").arg(value.size());
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// FromConfig leaves the switch and shares the final return with any value outside the enumeration.
QString tlsText(TlsPolicy tls)
{
    switch (tls) {
    case TlsPolicy::Required:
        return QStringLiteral("required");
    case TlsPolicy::None:
        return QStringLiteral("none");
    case TlsPolicy::FromConfig:
        break;
    }
    return QStringLiteral("config");
}

// The mode's number is the index into the list, so the order of each list has to follow the values
// of the matching mode enumeration: 2 is "moSVCRS" for an NF-e or CT-e, and 1 is "moSVCAN" for an
// NF-e but "moFSDA" for a CT-e. A number past the end of the list is shown as digits instead of
// failing.
QString modeName(DocumentKind kind, int mode)
{
    static const QStringList nfe = { "moNormal", "moSVCAN", "moSVCRS", "moEPEC" };
    static const QStringList cte = { "moNormal", "moFSDA", "moSVCRS", "moSVCSP", "moEPEC", "moNFF" };
    static const QStringList mdfe = { "moNormal", "moContingencia" };
    const QStringList& names = kind == DocumentKind::Cte ? cte : kind == DocumentKind::Mdfe ? mdfe : nfe;
    return names.value(mode, QString::number(mode));
}

} // namespace

// The first field of that name wins. An absent field gives a null string, which compares equal to
// an empty one, so callers cannot tell the two apart.
QString Call::field(const QString& name) const
{
    for (const Field& f : fields)
        if (f.name == name)
            return f.value;
    return {};
}

// The log line of a call. It shows neither the error nor, for an operation, the reply, so a failed
// operation reads the same as an answered one; the outcome is in the record's error and reply.
QString Call::text() const
{
    switch (type) {
    case Type::Set:
        // A Set carries its value as its first field, as recordProperty() stores it; value(0)
        // gives an empty field when there is none. The strings go to one arg() call, so a "%2"
        // inside a value is not taken for a place marker.
        return QStringLiteral("%1.%2 := %3").arg(instance, operation, shortValue(fields.value(0).value));
    case Type::Read:
        return QStringLiteral("%1.%2 → %3").arg(instance, operation, shortValue(reply));
    case Type::Operation:
        break;
    }
    QStringList args;
    for (const Field& f : fields)
        args << f.name + u'=' + shortValue(f.value);
    return QStringLiteral("%1.%2(%3)").arg(instance, operation, args.join(QStringLiteral(", ")));
}

Rule::Rule(QString operation)
    : m_operation(std::move(operation))
{
}

// Conditions add up, and a call has to meet each of them. The comparison is exact and on the whole
// value, even though description() prints it shortened.
Rule& Rule::where(const QString& field, const QString& value)
{
    m_where.append({ field, value });
    return *this;
}

Rule& Rule::reply(const QString& text)
{
    m_reply = text;
    return *this;
}

Rule& Rule::times(int count)
{
    m_times = count;
    return *this;
}

Rule& Rule::always()
{
    m_always = true;
    return *this;
}

// A failure outranks the rest of the rule: dispatch() throws this text before it looks at the
// handler, the reply or the files. The call still counts as one use of the rule.
Rule& Rule::fail(const QString& text)
{
    m_failure = text;
    return *this;
}

// With a handler set, the fixed reply text is ignored. The handler gets the call with its fields
// filled in and may throw, which logs the call as failed and passes the exception to the
// component's caller.
Rule& Rule::handle(std::function<QString(const Call&)> handler)
{
    m_handler = std::move(handler);
    return *this;
}

// Adds a file to be written when the rule answers; repeated calls add more files, written in the
// order given. The pattern is a bare file name that may hold field names in braces, resolved by
// writeFiles().
Rule& Rule::writes(const QString& pattern, const QString& content)
{
    m_files.append({ pattern, content });
    return *this;
}

// An exhausted rule stops matching, which lets a later rule for the same operation take over. Two
// rules for one operation, each with times(1), thus answer the first and the second call in the
// order they were added.
bool Rule::matches(const QString& operation, const Call& call) const
{
    if (operation != m_operation || exhausted())
        return false;
    for (const Field& f : m_where)
        if (call.field(f.name) != f.value)
            return false;
    return true;
}

// Used in the list of unused rules: a rule with times(3) that answered twice ends in "(answered 2
// of 3)", and one marked always() that was not reached in "(answered 0 of always)".
QString Rule::description() const
{
    QStringList where;
    for (const Field& f : m_where)
        where << f.name + u'=' + shortValue(f.value);
    return QStringLiteral("%1%2 (answered %3 of %4)")
        .arg(m_operation,
            where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(", ")))
        .arg(m_used)
        .arg(m_always ? QStringLiteral("always") : QString::number(m_times));
}

// Finds the 44-digit key of the first document in the XML, or returns an empty string. The Id
// attribute is tried first because it belongs to the document itself, while an MDF-e also names
// the documents it carries in chNFe and chCTe elements. The element serves for events, whose Id
// starts with "ID" and so does not match the first pattern.
QString keyOf(const QString& xml)
{
    static const QRegularExpression id(QStringLiteral("Id=\"(?:NFe|CTe|MDFe)(\\d{44})\""));
    static const QRegularExpression element(QStringLiteral("<ch(?:NFe|CTe|MDFe)>(\\d{44})<"));
    auto match = id.match(xml);
    if (!match.hasMatch())
        match = element.match(xml);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Makes a skeleton document for each key line of the TX2: the root and its inf element with Id and
// version, and none of the other fields. Several key lines give several documents one after the
// other with no common root. The root keeps a separate closing tag because sign() looks for it.
QString tx2ToXml(DocumentKind kind, const QString& tx2)
{
    const bool nfe = kind == DocumentKind::Nfe || kind == DocumentKind::Nfce;
    const QString keyField = nfe ? QStringLiteral("ID_A03") : QStringLiteral("id_3");
    const QString root = nfe        ? QStringLiteral("NFe")
        : kind == DocumentKind::Cte ? QStringLiteral("CTe")
                                    : QStringLiteral("MDFe");
    const QString inf = nfe         ? QStringLiteral("infNFe")
        : kind == DocumentKind::Cte ? QStringLiteral("infCte")
                                    : QStringLiteral("infMDFe");
    const QString space = nfe       ? replies::kNfeNamespace
        : kind == DocumentKind::Cte ? replies::kCteNamespace
                                    : replies::kMdfeNamespace;
    const QString version = nfe ? QStringLiteral("4.00") : QStringLiteral("3.00");
    QString out;
    for (const QString& raw : tx2.split(u'\n')) {
        // Trimming also drops the carriage return of files with Windows line ends, which would
        // otherwise end up in the Id.
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no "=" (position -1), lines that begin with it (position 0) and lines
        // of other fields. The field name is compared without regard to case.
        if (eq <= 0 || line.left(eq).compare(keyField, Qt::CaseInsensitive) != 0)
            continue;
        QString id = line.mid(eq + 1).trimmed();
        // The key may come bare or already prefixed: for an NF-e, 44 bare digits get "NFe" in
        // front, and a value starting with "NFe" is left alone, so the Id holds the prefix once.
        if (!id.startsWith(root))
            id.prepend(root);
        out += QStringLiteral("<%1 xmlns=\"%2\"><%3 Id=\"%4\" versao=\"%5\"/></%1>")
                   .arg(root, space, inf, id, version);
    }
    // A TX2 without a key line is an error and not an empty result, so a caller does not go on to
    // sign or send nothing.
    if (out.isEmpty())
        throw ComponentError(QStringLiteral("TX2 sem o campo %1: nenhum documento convertido").arg(keyField));
    return out;
}

// Inserts the same constant Signature element before the closing tag of each document or event;
// nothing is hashed and no certificate is used, so the result is identical from run to run. A
// batch of two NF-e gets two signatures, and the text around the documents is copied as it is.
QString sign(const QString& xml)
{
    static const QString signature = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/></SignedInfo>"
        "<SignatureValue>bm9ydmEtc2NyaXB0ZWQtc2lnbmF0dXJl</SignatureValue></Signature>");
    // The name has to follow the slash directly, so the closing tags of infNFe or envEvento do not
    // match. The signature therefore lands after the inf element, as its sibling inside the
    // document.
    static const QRegularExpression close(QStringLiteral("</(NFe|CTe|MDFe|evento|eventoCTe|eventoMDFe)>"));
    QString out;
    qsizetype from = 0;
    auto it = close.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        out += xml.mid(from, m.capturedStart() - from) + signature + m.captured();
        from = m.capturedEnd();
    }
    // A match ends past position 0, so 0 here means that no closing tag was found.
    if (from == 0)
        throw ComponentError(QStringLiteral("Nada a assinar: o XML não tem documento"));
    return out + xml.mid(from);
}

namespace {

// A component's own state: what was set on it, read back by its getters.
struct Instance {
    Server& server;
    DocumentKind kind;
    QString name;
    QString cnpj;
    QString uf;
    QString certificatePath;
    Secret certificatePassword;
    QString logo;
    int mode = 0;

    QString kindText() const { return kindName(kind); }

    // Records the assignment and nothing else; the caller stores the value in its own member, and
    // passes a mask here where the value is secret.
    void set(const QString& property, const QString& value)
    {
        server.recordProperty(Call::Type::Set, name, kind, property, value);
    }
    // Logs `shown` and returns `value`, so a getter can return an enumeration or a date while the
    // log gets its text.
    template<typename T> T read(const QString& property, const T& value, const QString& shown)
    {
        server.recordProperty(Call::Type::Read, name, kind, property, shown);
        return value;
    }
    // The way from a component to dispatch(). Without a builtin, the operation needs a rule or a
    // fallback answer, or else it throws.
    QString call(const QString& operation, QList<Field> fields,
        const std::function<std::optional<QString>()>& builtin = {})
    {
        Call c;
        c.instance = name;
        c.kind = kindText();
        c.operation = operation;
        c.fields = std::move(fields);
        return server.dispatch(std::move(c), builtin);
    }
};

// The operation names differ by document kind, and a rule has to use the name of the kind it is
// meant for. NF-e is the default after the switch.
QString exportName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Nfce:
        return QStringLiteral("ExportarDanfce");
    case DocumentKind::Cte:
        return QStringLiteral("ExportarDACTEParaPDF");
    case DocumentKind::Mdfe:
        return QStringLiteral("ExportarMDFe");
    case DocumentKind::Nfe:
        break;
    }
    return QStringLiteral("ExportarDanfe");
}

QString printName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Nfce:
        return QStringLiteral("ImprimirDanfce");
    case DocumentKind::Cte:
        return QStringLiteral("ImprimirDACTE");
    case DocumentKind::Mdfe:
        return QStringLiteral("ImprimirMDFe");
    case DocumentKind::Nfe:
        break;
    }
    return QStringLiteral("ImprimirDanfe");
}

// NF-e and NFC-e share one name, but dispatch() puts the kind in front of it, so a rule for one
// does not answer the other.
QString mailName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Cte:
        return QStringLiteral("EnviarConhecimentoTomadorAnexos");
    case DocumentKind::Mdfe:
        return QStringLiteral("EnviaEmailXMLMDFe");
    default:
        break;
    }
    return QStringLiteral("EnviarNotaDestinatarioAnexos");
}

// What the four document components have in common. The derived classes add their own operations
// and, where the interface has one, the operating mode, through the protected helpers at the end.
template<typename Interface> class Base : public Interface {
protected:
    // Mutable because getters are const, yet reading a property adds a record to the log through
    // it.
    mutable Instance m_self;

public:
    Base(Server& server, DocumentKind kind)
        : m_self { server, kind, server.nextInstance(kind), {}, {}, {}, {}, {}, 0 }
    {
    }

    DocumentKind kind() const override { return m_self.kind; }
    void setAutoUpdateServerList(bool update) override
    {
        m_self.set(QStringLiteral("AtualizarArquivoServidores"), boolText(update));
    }
    void loadConfig(const QString& iniPath) override
    {
        // The builtin answers with an empty string, which counts as an answer, so loading a
        // configuration succeeds without a rule; the file is not read.
        m_self.call(QStringLiteral("LoadConfig"), { { "path", iniPath } }, [] { return QString(); });
    }
    // Takes the issuer by value so that the password can be moved into the instance. The log gets
    // four assignments in this order, the last with a mask in place of the password.
    void setIssuer(Issuer issuer) override
    {
        m_self.set(QStringLiteral("CNPJ"), issuer.cnpj);
        m_self.set(QStringLiteral("UF"), issuer.uf);
        m_self.set(QStringLiteral("CaminhoCertificado"), issuer.certificatePath);
        m_self.set(QStringLiteral("SenhaCertificado"), Secret::masked());
        m_self.cnpj = issuer.cnpj;
        m_self.uf = issuer.uf;
        m_self.certificatePath = issuer.certificatePath;
        m_self.certificatePassword = std::move(issuer.certificatePassword);
    }
    void setUf(const QString& uf) override
    {
        m_self.set(QStringLiteral("UF"), uf);
        m_self.uf = uf;
    }
    void setIssuerLogo(const QString& path) override
    {
        m_self.set(QStringLiteral("LogotipoEmitente"), path);
        m_self.logo = path;
    }
    QString cnpj() const override { return m_self.read(QStringLiteral("GetCNPJ"), m_self.cnpj, m_self.cnpj); }
    QString uf() const override { return m_self.read(QStringLiteral("GetUF"), m_self.uf, m_self.uf); }
    Environment environment() const override
    {
        // Asked of the server's state at each read, so a change made there after the component was
        // created is seen by it.
        const Environment e = m_self.server.state.environmentOf(m_self.kind);
        return m_self.read(QStringLiteral("Ambiente"), e,
            e == Environment::Production ? QStringLiteral("0") : QStringLiteral("1"));
    }
    QDateTime certificateExpiry() const override
    {
        const auto expiry = m_self.server.state.certificateOf(m_self.kind);
        if (!expiry) {
            Call c;
            // As a Read, the record is printed like the other getters' and is not passed to the
            // observer. It goes through dispatch() instead of recordProperty() so that the log
            // entry also keeps the error.
            c.type = Call::Type::Read;
            c.instance = m_self.name;
            c.kind = m_self.kindText();
            c.operation = QStringLiteral("VencimentoCertificado");
            // The text names the certificate's file, never its password.
            const QString path = m_self.certificatePath;
            m_self.server.dispatch(std::move(c), [path]() -> std::optional<QString> {
                throw ComponentError(path.isEmpty()
                        ? QStringLiteral("Certificado digital não encontrado")
                        : QStringLiteral("Certificado digital não encontrado: ") + path);
            });
        }
        return m_self.read(QStringLiteral("VencimentoCertificado"), *expiry, expiry->toString(Qt::ISODate));
    }
    QString templatesFolder() const override
    {
        return m_self.read(QStringLiteral("DiretorioTemplates"), m_self.server.state.templatesFolder,
            m_self.server.state.templatesFolder);
    }
    // The property has another name for CT-e, but the folder is the same one that writeFiles()
    // writes to, so callers find the scripted files where the component tells them to look.
    QString xmlOutputFolder() const override
    {
        return m_self.read(m_self.kind == DocumentKind::Cte ? QStringLiteral("DiretorioXmlTomadorServico")
                                                            : QStringLiteral("DiretorioXmlDestinatario"),
            m_self.server.state.xmlOutputFolder, m_self.server.state.xmlOutputFolder);
    }
    QString serviceStatus() override
    {
        // The mode is passed as a field so that a rule can answer differently in contingency.
        // NFC-e has no mode setter here, so its field stays "moNormal".
        return m_self.call(m_self.kind == DocumentKind::Mdfe ? QStringLiteral("StatusDoServicoMDFe")
                                                             : QStringLiteral("StatusDoServico"),
            { { "mode", modeName(m_self.kind, m_self.mode) } });
    }
    // With no matching rule, the extract is drawn by the server's renderer. A matching rule takes
    // the place of the drawing, so outputFile is then not rendered. Template, format, batch and
    // third-party CNPJ are recorded for rules to test but are not handed to the renderer.
    void exportExtract(const Extract& e) override
    {
        m_self.call(exportName(m_self.kind),
            { { "batch", e.batch }, { "key", keyOf(e.xml) }, { "template", e.templatePath },
                { "format", QString::number(e.format) }, { "outputFile", e.outputFile },
                { "thirdPartyCnpj", e.thirdPartyCnpj } },
            [&]() -> std::optional<QString> {
                m_self.server.renderer().render(m_self.kind, e.xml, e.outputFile);
                return QString();
            });
    }
    // Nothing reaches a printer: the builtin adds a PrintRecord with the XML. When a rule answers
    // instead, for instance with a failure, no record is added.
    void printExtract(const PrintJob& job) override
    {
        const QString operation = printName(m_self.kind);
        m_self.call(operation,
            { { "batch", job.batch }, { "key", keyOf(job.xml) }, { "printer", job.printer } },
            [&]() -> std::optional<QString> {
                m_self.server.logPrint({ m_self.name, operation, job.printer, job.xml });
                return QString();
            });
    }
    // The fields show the whole message apart from the password, which is masked; lists are joined
    // with ";", the form a rule has to compare with. The message reaches the outbox and the mail
    // transport only through the builtin, so a rule that answers or fails the call keeps it out of
    // both.
    void sendMail(const MailMessage& m) override
    {
        const QString operation = mailName(m_self.kind);
        m_self.call(operation,
            { { "server", m.server }, { "port", QString::number(m.port) }, { "sender", m.sender },
                { "user", m.user }, { "password", Secret::masked() }, { "to", m.to.join(u';') },
                { "cc", m.cc.join(u';') }, { "bcc", m.bcc.join(u';') }, { "subject", m.subject },
                { "authenticate", boolText(m.authenticate) }, { "timeoutMs", QString::number(m.timeoutMs) },
                { "attempts", QString::number(m.attempts) }, { "tls", tlsText(m.tls) },
                { "attachments", m.attachments.join(u';') } },
            [&]() -> std::optional<QString> {
                // The record needs a message of its own, since `m` belongs to the caller and may
                // be gone when the outbox is read.
                m_self.server.logMail({ m_self.name, operation, m.clone() });
                return QString();
            });
    }

protected:
    int readMode() const
    {
        return m_self.read(QStringLiteral("ModoOperacao"), m_self.mode, modeName(m_self.kind, m_self.mode));
    }
    void writeMode(int mode)
    {
        m_self.set(QStringLiteral("ModoOperacao"), modeName(m_self.kind, mode));
        m_self.mode = mode;
    }
    // Shared by the TX2 conversions. The TX2 goes first in the field list, then the extra fields,
    // then the key. With no 44-digit key the field is empty and the call still goes out, so a rule
    // may answer it.
    QString convert(const QString& operation, const QString& tx2, QList<Field> extra = {})
    {
        QList<Field> fields = std::move(extra);
        fields.prepend({ "tx2", tx2 });
        // The key of the first document, so that rules and file names can use it.
        static const QRegularExpression keyField(QStringLiteral("(?:ID_A03|id_3)\\s*=\\s*\\D*(\\d{44})"),
            QRegularExpression::CaseInsensitiveOption);
        fields.append({ "key", keyField.match(tx2).captured(1) });
        return m_self.call(operation, fields,
            [&]() -> std::optional<QString> { return scripted::tx2ToXml(m_self.kind, tx2); });
    }
    // A rule for the operation can replace the signed XML or make signing fail; otherwise
    // scripted::sign() adds the constant signature.
    QString signXml(const QString& operation, const QString& xml)
    {
        return m_self.call(operation, { { "key", keyOf(xml) }, { "xml", xml } },
            [&]() -> std::optional<QString> { return scripted::sign(xml); });
    }
};

// Shares the Instance of the component that owns it, so its calls are logged and matched under
// that component's name and kind. The same query therefore needs separate rules for NF-e and CT-e.
// The two queries have no builtin; unpacking has one.
class Distribution : public DistributionClient {
private:
    Instance& m_self;

public:
    explicit Distribution(Instance& self)
        : m_self(self)
    {
    }
    QString byKey(const QString& ufCode, const QString& cnpj, const QString& key) override
    {
        return m_self.call(QStringLiteral("ConsultarDistribuicaoDFeChave"),
            { { "ufCode", ufCode }, { "cnpj", cnpj }, { "key", key } });
    }
    QString byNsu(const QString& ufCode, const QString& cnpj, const QString& nsu15) override
    {
        return m_self.call(QStringLiteral("ConsultarDistribuicaoDFe"),
            { { "ufCode", ufCode }, { "cnpj", cnpj }, { "nsu", nsu15 } });
    }
    QString unpack(const QString& docZip) override
    {
        return m_self.call(QStringLiteral("DescompactarXMLZip"), { { "docZip", docZip } },
            [&]() -> std::optional<QString> { return unpackDocZip(docZip); });
    }
};

class Nfe : public Base<NfeComponent> {
private:
    // Bound to the base's m_self, which is constructed first. The reference points into this same
    // object, so a copied or moved component would leave it pointing at the old one; the factory
    // creates components on the heap and hands out the pointer.
    Distribution m_distribution { m_self };

public:
    explicit Nfe(Server& server)
        : Base(server, DocumentKind::Nfe)
    {
    }
    // The mode is kept as an int in Instance and cast both ways, so the enumeration's values are
    // also the indexes that modeName() uses.
    NfeMode mode() const override { return static_cast<NfeMode>(readMode()); }
    void setMode(NfeMode mode) override { writeMode(static_cast<int>(mode)); }
    QString batchToXml(const QString& tx2, const QString& schema) override
    {
        return convert(QStringLiteral("ConverterLoteParaXml"), tx2, { { "schema", schema } });
    }
    QString sign(const QString& xml) override { return signXml(QStringLiteral("AssinarNota"), xml); }
    // The two ways of sending are different operations, so a rule for one does not answer the
    // other. Neither has a builtin: the authority's reply has to come from a rule or the fallback.
    QString send(const QString& batch, const QString& xml, bool synchronous) override
    {
        return m_self.call(synchronous ? QStringLiteral("EnviarNFSincrono") : QStringLiteral("EnviarNF"),
            { { "batch", batch }, { "key", keyOf(xml) }, { "xml", xml } });
    }
    QString queryReceipt(const QString& receipt) override
    {
        return m_self.call(QStringLiteral("ConsultarRecibo"), { { "nRec", receipt } });
    }
    QString querySituation(const QString& key) override
    {
        return m_self.call(QStringLiteral("ConsultarNF"), { { "key", key } });
    }
    QString cancel(const NfeCancel& c) override
    {
        return m_self.call(QStringLiteral("CancelarNFeEvento"),
            { { "key", c.key }, { "protocol", c.protocol }, { "justification", c.justification },
                { "eventTime", c.eventTime }, { "sequence", QString::number(c.sequence) },
                { "timeZone", c.timeZone }, { "batch", c.batch } });
    }
    QString disable(const Disablement& d) override
    {
        return m_self.call(QStringLiteral("InutilizarNF"),
            { { "noteId", d.noteId }, { "year", d.year }, { "justification", d.justification },
                { "last", d.last }, { "first", d.first }, { "series", d.series }, { "model", d.model },
                { "cnpj", d.cnpj } });
    }
    // Builds an unsigned event from the note's key. Its Id is "ID", the type 110140, the 44-digit
    // key and the sequence "01", 54 characters in all. The time and its offset are joined as
    // given, so "2024-05-10T10:00:00" and "-03:00" make one timestamp. The evento element is what
    // signEpec() signs, and chNFe is where sendEpec() finds the key again.
    QString buildEpec(const Epec& e) override
    {
        const QString key = keyOf(e.xml);
        return m_self.call(QStringLiteral("MontarEPEC"),
            { { "batch", e.batch }, { "key", key }, { "eventTime", e.eventTime },
                { "timeZone", e.timeZone } },
            [&]() -> std::optional<QString> {
                return QStringLiteral("<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID110140%2%3\">"
                                      "<chNFe>%2</chNFe><dhEvento>%4%5</dhEvento><tpEvento>110140</tpEvento>"
                                      "<nSeqEvento>1</nSeqEvento></infEvento></evento>")
                    .arg(replies::kNfeNamespace, key, QStringLiteral("01"), e.eventTime, e.timeZone);
            });
    }
    QString signEpec(const QString& xml) override { return signXml(QStringLiteral("AssinarEPEC"), xml); }
    QString sendEpec(const QString& xml) override
    {
        return m_self.call(QStringLiteral("EnviarEPEC"), { { "key", keyOf(xml) }, { "xml", xml } });
    }
    QString sendManifestation(const Manifestation& m) override
    {
        return m_self.call(QStringLiteral("EnviarManifestacaoDestinatario"),
            { { "kind", QString::number(m.kind) }, { "key", m.key }, { "cnpj", m.cnpj },
                { "justification", m.justification }, { "eventTime", m.eventTime },
                { "sequence", QString::number(m.sequence) }, { "timeZone", m.timeZone },
                { "authority", m.authority } });
    }
    QString sendCorrectionLetter(const CorrectionLetter& l) override
    {
        return m_self.call(QStringLiteral("EnviarCCe"),
            { { "key", l.key }, { "text", l.text }, { "eventTime", l.eventTime },
                { "authority", l.authority }, { "batch", l.batch },
                { "sequence", QString::number(l.sequence) }, { "timeZone", l.timeZone } });
    }
    // The key comes from the event's chNFe. The server's renderer draws the letter unless a rule
    // answers first.
    void exportCorrectionLetter(const QString& xml, const QString& pdfFile) override
    {
        m_self.call(QStringLiteral("ExportarCCe"), { { "key", keyOf(xml) }, { "outputFile", pdfFile } },
            [&]() -> std::optional<QString> {
                m_self.server.renderer().renderCorrectionLetter(xml, pdfFile);
                return QString();
            });
    }
    void printCorrectionLetter(const QString& xml, const QString& printer) override
    {
        m_self.call(QStringLiteral("ImprimirCCe"), { { "key", keyOf(xml) }, { "printer", printer } },
            [&]() -> std::optional<QString> {
                m_self.server.logPrint({ m_self.name, QStringLiteral("ImprimirCCe"), printer, xml });
                return QString();
            });
    }
    DistributionClient& distribution() override { return m_distribution; }
};

class Nfce : public Base<NfceComponent> {
public:
    explicit Nfce(Server& server)
        : Base(server, DocumentKind::Nfce)
    {
    }
    QString querySituation(const QString& key) override
    {
        return m_self.call(QStringLiteral("ConsultarNF"), { { "key", key } });
    }
    // Carries the same fields as the NF-e cancellation under another operation name, so rules for
    // the two are not interchangeable.
    QString cancel(const NfeCancel& c) override
    {
        return m_self.call(QStringLiteral("CancelarNF"),
            { { "key", c.key }, { "protocol", c.protocol }, { "justification", c.justification },
                { "eventTime", c.eventTime }, { "sequence", QString::number(c.sequence) },
                { "timeZone", c.timeZone }, { "batch", c.batch } });
    }
};

class Cte : public Base<CteComponent> {
private:
    Distribution m_distribution { m_self };

public:
    explicit Cte(Server& server)
        : Base(server, DocumentKind::Cte)
    {
    }
    CteMode mode() const override { return static_cast<CteMode>(readMode()); }
    void setMode(CteMode mode) override { writeMode(static_cast<int>(mode)); }
    QString tx2ToXml(const QString& tx2) override { return convert(QStringLiteral("GerarXMLporTX2"), tx2); }
    QString sign(const QString& xml) override { return signXml(QStringLiteral("AssinarCT"), xml); }
    QString sendSynchronous(const QString& xml) override
    {
        return m_self.call(QStringLiteral("EnviarCTSincrono"), { { "key", keyOf(xml) }, { "xml", xml } });
    }
    QString querySituation(const QString& key) override
    {
        return m_self.call(QStringLiteral("ConsultarCT"), { { "key", key } });
    }
    QString cancel(const CteCancel& c) override
    {
        return m_self.call(QStringLiteral("CancelarCTEvento"),
            { { "key", c.key }, { "protocol", c.protocol }, { "batch", c.batch },
                { "eventTime", c.eventTime }, { "justification", c.justification } });
    }
    // The key field is that of the CT-e disagreed with; there is no protocol field to match on,
    // unlike in cancel().
    QString sendDisagreement(const Disagreement& d) override
    {
        return m_self.call(QStringLiteral("EnviarDesacordo"),
            { { "key", d.key }, { "eventTime", d.eventTime }, { "observation", d.observation },
                { "batch", d.batch } });
    }
    DistributionClient& distribution() override { return m_distribution; }
};

class Mdfe : public Base<MdfeComponent> {
public:
    explicit Mdfe(Server& server)
        : Base(server, DocumentKind::Mdfe)
    {
    }
    MdfeMode mode() const override { return static_cast<MdfeMode>(readMode()); }
    void setMode(MdfeMode mode) override { writeMode(static_cast<int>(mode)); }
    QString tx2ToXml(const QString& tx2) override
    {
        return convert(QStringLiteral("ConverterTx2ParaXml"), tx2);
    }
    QString sign(const QString& xml) override { return signXml(QStringLiteral("AssinarMDFe"), xml); }
    QString sendSynchronous(const QString& xml) override
    {
        return m_self.call(QStringLiteral("EnviarMDFeSincrono"), { { "key", keyOf(xml) }, { "xml", xml } });
    }
    QString querySituation(const QString& key) override
    {
        return m_self.call(QStringLiteral("ConsultarMDFe"), { { "key", key } });
    }
    QString cancel(const MdfeCancel& c) override
    {
        return m_self.call(QStringLiteral("CancelarMDFe"),
            { { "key", c.key }, { "protocol", c.protocol }, { "timeZone", c.timeZone }, { "batch", c.batch },
                { "eventTime", c.eventTime }, { "justification", c.justification } });
    }
    // No builtin keeps track of which MDF-e are open: closing one changes nothing for a later
    // querySituation(), which needs a reply of its own.
    QString close(const MdfeClosing& c) override
    {
        return m_self.call(QStringLiteral("EncerrarMDFe"),
            { { "key", c.key }, { "protocol", c.protocol }, { "batch", c.batch }, { "timeZone", c.timeZone },
                { "municipality", c.municipality }, { "ufCode", c.ufCode }, { "date", c.date },
                { "sequence", c.sequence }, { "eventTime", c.eventTime } });
    }
};

// Each create call makes a new component, and each document component takes the next instance name
// of its kind, so the log tells two of the same kind apart.
class Factory : public ComponentFactory {
private:
    Server& m_server;

public:
    explicit Factory(Server& server)
        : m_server(server)
    {
    }
    std::unique_ptr<NfeComponent> createNfe() override { return std::make_unique<Nfe>(m_server); }
    std::unique_ptr<NfceComponent> createNfce() override { return std::make_unique<Nfce>(m_server); }
    std::unique_ptr<CteComponent> createCte() override { return std::make_unique<Cte>(m_server); }
    std::unique_ptr<MdfeComponent> createMdfe() override { return std::make_unique<Mdfe>(m_server); }
    std::unique_ptr<SlipComponent> createSlip() override { return scripted::createSlip(m_server); }
};

} // namespace

Server::Server()
    : m_renderer(std::make_shared<ReportExtractRenderer>())
{
    // Reads the server's clock at each call instead of copying it, so the dates in replies and the
    // times in the log come from one source. The captured `this` ties the builder to this very
    // Server object.
    m_replies.clock = [this] { return clock(); };
}

Server::~Server() = default;

// Rules are tried in the order added, so a narrow rule has to come before a general one for the
// same operation. Each rule is allocated separately, so the returned reference stays valid while
// more rules are added.
Rule& Server::expect(const QString& operation)
{
    m_rules.push_back(std::make_unique<Rule>(operation));
    return *m_rules.back();
}

QStringList Server::unusedRules() const
{
    QStringList unused;
    // A rule marked always() is unused only if it answered nothing; a counted one also when it
    // answered fewer calls than asked, such as 2 of 3.
    for (const auto& rule : m_rules)
        if (rule->m_always ? rule->m_used == 0 : rule->m_used < rule->m_times)
            unused << rule->description();
    return unused;
}

// Throws with the unused rules, one to a line. The destructor does not do this, so whoever sets up
// the rules has to call it.
void Server::verifyConsumed() const
{
    const QStringList unused = unusedRules();
    if (!unused.isEmpty())
        throw ComponentError(QStringLiteral("Respostas fiscais roteirizadas não usadas:\n  ")
            + unused.join(QStringLiteral("\n  ")));
}

QStringList Server::logLines() const
{
    QStringList lines;
    for (const Call& c : m_log)
        lines << c.text();
    return lines;
}

// The log without property sets and reads, for checks that should not depend on how often a getter
// is called. Failed operations are included.
QStringList Server::operations() const
{
    QStringList lines;
    for (const Call& c : m_log)
        if (c.type == Call::Type::Operation)
            lines << c.text();
    return lines;
}

// Sets the common environment and returns the one shared builder, which keeps protocol numbers
// unique across replies. A later call of either overload changes the environment of that same
// builder, so build the reply before asking for another.
replies::Builder& Server::replies()
{
    m_replies.environment = state.environment;
    return m_replies;
}

replies::Builder& Server::replies(DocumentKind kind)
{
    m_replies.environment = state.environmentOf(kind);
    return m_replies;
}

// A kind with its own entry uses it; the others share the common environment.
Environment State::environmentOf(DocumentKind kind) const
{
    const auto it = environments.find(kind);
    return it == environments.end() ? environment : it->second;
}

std::optional<QDateTime> State::certificateOf(DocumentKind kind) const
{
    const auto it = certificates.find(kind);
    return it == certificates.end() ? certificateExpiry : it->second;
}

// Asked last, after rules and builtin, so it does not see operations that have a working builtin.
// It may return no answer, and the call then fails as unscripted.
void Server::setFallback(Fallback fallback)
{
    m_fallback = std::move(fallback);
}

// Told of operations once they are logged, both answered and failed; property sets and reads are
// not reported.
void Server::setObserver(std::function<void(const Call&)> observer)
{
    m_observer = std::move(observer);
}

void Server::setRenderer(std::shared_ptr<ExtractRenderer> renderer)
{
    m_renderer = std::move(renderer);
}

// The constructor installs a renderer, so this throws only after setRenderer() was given a null
// one. The reference is good until the renderer is replaced.
ExtractRenderer& Server::renderer()
{
    if (!m_renderer)
        throw ComponentError(QStringLiteral("Nenhum gerador de extratos (DANFE/DACTE) configurado"));
    return *m_renderer;
}

std::unique_ptr<ComponentFactory> Server::factory()
{
    return std::make_unique<Factory>(*this);
}

// Counts each kind separately and increments before use, so the names of one kind do not repeat on
// this server.
QString Server::nextInstance(DocumentKind kind)
{
    return QStringLiteral("%1#%2").arg(kindName(kind)).arg(++m_counters[static_cast<int>(kind)]);
}

QString Server::nextSlipInstance()
{
    return QStringLiteral("Slip#%1").arg(++m_slipCounter);
}

void Server::recordProperty(Call::Type type, const QString& instance, DocumentKind kind,
    const QString& property, const QString& value)
{
    recordProperty(type, instance, kindName(kind), property, value);
}

// Takes the kind as text, for callers that have no DocumentKind. Properties are logged directly:
// no rule can answer them and the observer is not told.
void Server::recordProperty(Call::Type type, const QString& instance, const QString& kind,
    const QString& property, const QString& value)
{
    Call c;
    c.type = type;
    c.time = clock();
    c.instance = instance;
    c.kind = kind;
    c.operation = property;
    // A Set keeps its value as a field and a Read as the reply, the places where Call::text()
    // looks for them.
    if (type == Call::Type::Set)
        c.fields = { { QStringLiteral("value"), value } };
    else
        c.reply = value;
    m_log.push_back(std::move(c));
}

// Answers one call and logs it once, whether it succeeds or throws. The builtin and the fallback
// may decline by returning no value; an empty string is an answer and ends the search.
QString Server::dispatch(Call call, const std::function<std::optional<QString>()>& builtin)
{
    call.time = clock();
    // Rules are matched on the kind and the operation joined by a dot, so the name given to
    // expect() needs the kind in front.
    const QString operation = call.kind + u'.' + call.operation;
    // Closes the record. It logs first and then informs the observer, which therefore finds the
    // call already in the log.
    const auto finish = [&](const QString& error) {
        call.error = error;
        m_log.push_back(call);
        if (m_observer && call.type == Call::Type::Operation)
            m_observer(m_log.back());
    };
    try {
        Rule* rule = nullptr;
        for (const auto& r : m_rules)
            if (r->matches(operation, call)) {
                rule = r.get();
                break;
            }
        if (rule) {
            // Counted before the outcome is known, so a rule that fails, or whose handler throws,
            // is used up like any other and verifyConsumed() does not report it as left over.
            ++rule->m_used;
            if (rule->m_failure)
                throw ComponentError(*rule->m_failure);
            call.reply = rule->m_handler ? rule->m_handler(call) : rule->m_reply;
            // Written before the call returns, so the caller can read the files as soon as it has
            // the reply. If writing fails, the whole call fails, though its record keeps the
            // reply.
            writeFiles(rule->m_files, call);
        } else if (std::optional<QString> reply = builtin ? builtin() : std::nullopt) {
            call.reply = *reply;
        } else if (std::optional<Answer> answer = m_fallback ? m_fallback(call) : std::nullopt) {
            call.reply = answer->reply;
            writeFiles(answer->files, call);
        } else {
            throw ComponentError(QStringLiteral("Chamada fiscal sem resposta roteirizada: ") + call.text());
        }
    } catch (const ComponentError& e) {
        // Logged with the error's own text and rethrown, so the component's caller sees the same
        // exception a failing component would raise.
        finish(e.text());
        throw;
    } catch (const std::exception& e) {
        // A faulty handler of a test: logged like a failure, passed on unchanged.
        finish(QString::fromUtf8(e.what()));
        throw;
    }
    // Outside the try block, so an exception thrown by the observer here does not log the call a
    // second time.
    finish({});
    return call.reply;
}

// Creates the files that go with an answer in the state's XML folder. An error throws and
// dispatch() logs the call as failed; files written earlier in the list stay on disk.
void Server::writeFiles(const QList<FileOutput>& files, const Call& call)
{
    for (const FileOutput& f : files) {
        // Checked inside the loop, so an answer without files does not need the folder to be set.
        if (state.xmlOutputFolder.isEmpty())
            throw ComponentError(
                QStringLiteral("Pasta de XML dos componentes não configurada para ") + f.pattern);
        QString name = f.pattern;
        static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
        // Each name in braces is replaced by the call's field of that name: "{key}-nfe.xml"
        // becomes the 44 digits followed by "-nfe.xml". A field the call does not have leaves
        // nothing in its place.
        for (auto it = placeholder.globalMatch(f.pattern); it.hasNext();) {
            const auto m = it.next();
            name.replace(m.captured(), call.field(m.captured(1)));
        }
        // Checked after the replacement because field values come from the call. It keeps the file
        // directly in the folder, and it also catches "{key}.xml" with an empty key, which would
        // become ".xml".
        if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            throw ComponentError(QStringLiteral("Nome de arquivo inválido: ") + name);
        QFile file(QDir(state.xmlOutputFolder).filePath(name));
        // An existing file of the same name is replaced, not appended to. The content is written
        // as UTF-8.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.content.toUtf8()) < 0)
            throw ComponentError(QStringLiteral("Não foi possível gravar ") + file.fileName());
    }
}

void Server::logPrint(PrintRecord record)
{
    m_prints.append(std::move(record));
}

void Server::setMailTransport(std::shared_ptr<MailTransport> transport)
{
    m_mailTransport = std::move(transport);
}

// The message enters the outbox before it is sent, so it stays there even if the transport throws;
// the exception then passes through dispatch(), which logs the call as failed. Without a transport
// the message is just kept.
void Server::logMail(MailRecord record)
{
    m_outbox.push_back(std::move(record));
    if (m_mailTransport)
        m_mailTransport->send(m_outbox.back().message);
}

} // namespace fiscal::scripted
