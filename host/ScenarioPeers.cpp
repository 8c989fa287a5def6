// The scenario's fake outside peers and fiscal stand-in, read and checked.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "host/ScenarioReader_p.h"
#include "platform/fiscal/Scripted.h"
#include "platform/net/Error.h"
#include "platform/net/Request.h"
#include "platform/xml/Document.h"

namespace host::detail {

namespace {

// Reads one canned reply of a peer. `at` is the JSON path of the reply, such as
// "$.peers[0].replies[2]", and goes into each error. `folder` is where relative body files are
// looked up. r.fail throws, so a line after a check can rely on it and a half-read reply is not
// returned.
PeerReply readReply(const Reader& r, const QJsonValue& value, const QString& at, const QString& folder)
{
    const QJsonObject reply = r.object(value, at);
    r.onlyMembers(reply, at,
        { "method", "path", "query", "body", "limit", "status", "headers", "body_text", "body_file",
            "delay_ms", "close" });
    // "path" is the one member a reply must give. The others keep the defaults of PeerReply when
    // they are left out.
    PeerReply out;
    if (reply.contains("method")) {
        static const QStringList methods = { "GET", "POST", "PUT", "DELETE", "PATCH", "OPTIONS" };
        // The choice is compared exactly, so "get" is refused.
        out.method = r.choice(reply["method"], Reader::member(at, "method"), methods);
    }
    const QString pathPath = r.required(reply, at, "path");
    out.path = r.string(reply["path"], pathPath);
    // The query has its own member: for "/a?x=1" the scenario gives "/a" as path and an expression
    // for "x=1" as "query".
    if (!out.path.startsWith(QLatin1Char('/')) || out.path.contains(QLatin1Char('?')))
        r.fail(pathPath, QStringLiteral("must be a path beginning with \"/\", without a query"));
    // Compiles the expression just to check it and keeps the text. A wrong pattern is thus
    // reported with its place in the scenario while it is being read.
    const auto pattern = [&](const char* name, QString& into) {
        if (!reply.contains(QLatin1String(name)))
            return;
        const QString patternPath = Reader::member(at, name);
        into = r.string(reply[QLatin1String(name)], patternPath);
        const QRegularExpression expression(into);
        if (!expression.isValid())
            r.fail(patternPath,
                QStringLiteral("not a valid regular expression: %1").arg(expression.errorString()));
    };
    pattern("query", out.queryPattern);
    pattern("body", out.bodyPattern);
    if (reply.contains("limit"))
        out.limit = r.whole(reply["limit"], Reader::member(at, "limit"), 1);
    if (reply.contains("status")) {
        const QString statusPath = Reader::member(at, "status");
        // whole() checks the lower bound and that the number fits an int, and the upper bound is
        // tested here: 99 fails in whole(), 600 in the next test.
        out.status = r.whole(reply["status"], statusPath, 100);
        if (out.status > 599)
            r.fail(statusPath, QStringLiteral("must be an HTTP status from 100 to 599"));
    }
    if (reply.contains("headers")) {
        const QString headersPath = Reader::member(at, "headers");
        const QJsonObject headers = r.object(reply["headers"], headersPath);
        // QJsonObject iterates by sorted key, so the headers are kept in the order of their names
        // and not as the scenario wrote them.
        for (auto it = headers.begin(); it != headers.end(); ++it) {
            const QString headerPath = Reader::member(headersPath, it.key());
            // The last argument lets a header have an empty value.
            const QString text = r.string(it.value(), headerPath, true);
            // Header names ignore case in HTTP, so "content-length" must be caught as well.
            if (it.key().compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0
                || it.key().compare(QLatin1String("Transfer-Encoding"), Qt::CaseInsensitive) == 0)
                r.fail(headerPath, QStringLiteral("is written by the peer from the body"));
            // A scratch list for one header: setHeader is called for the error it throws on a name
            // or value it refuses. The pair itself is added to out.headers below.
            net::Headers check;
            try {
                net::setHeader(check, it.key().toLatin1(), text.toUtf8());
            } catch (const net::Error& e) {
                r.fail(headerPath, e.text());
            }
            out.headers.emplace_back(it.key().toLatin1(), text.toUtf8());
        }
    }
    if (reply.contains("body_text") && reply.contains("body_file"))
        r.fail(at, QStringLiteral("takes \"body_text\" or \"body_file\", not both"));
    if (reply.contains("body_text"))
        out.body = r.string(reply["body_text"], Reader::member(at, "body_text"), true).toUtf8();
    if (reply.contains("body_file")) {
        // A file named in the scenario is found beside it.
        const QString filePath = Reader::member(at, "body_file");
        const QString name = r.string(reply["body_file"], filePath);
        // A relative name is joined to the folder, so "a.json" in "/s" is read from "/s/a.json",
        // while an absolute name stays as it is. The callback throws through r.fail, which puts
        // the member's path in the error.
        out.body = readSmallFile(
            QDir(folder).filePath(name), [&](const QString& reason) { r.fail(filePath, reason); });
    }
    if (reply.contains("delay_ms")) {
        const QString delayPath = Reader::member(at, "delay_ms");
        out.delayMs = r.whole(reply["delay_ms"], delayPath, 0);
        // 60000 itself is still accepted.
        if (out.delayMs > 60000)
            r.fail(delayPath, QStringLiteral("must be at most 60000 (one minute)"));
    }
    if (reply.contains("close")) {
        out.close = r.boolean(reply["close"], Reader::member(at, "close"));
        // The members are refused only when "close" is true, so "close": false may stand beside a
        // status. "delay_ms" is not in the list and can go with a closing reply.
        for (const char* answer : { "status", "headers", "body_text", "body_file" }) {
            if (out.close && reply.contains(QLatin1String(answer)))
                r.fail(at, QStringLiteral("a reply that closes the connection sends no \"%1\"").arg(answer));
        }
    }
    return out;
}

// A file or folder chooser: its title (any when none), the button (OK when none) and, for OK, the
// path the person picks, beside the scenario when relative.

const QStringList& fiscalOperations()
{
    // Built once, on the first call. The list serves both as the accepted spellings of "operation"
    // and as the text of the error that names them, so a new operation needs adding here alone to
    // be accepted by the reader.
    static const QStringList operations = { "ConsultarNF", "ConsultarCT", "ConsultarMDFe", "EnviarNFSincrono",
        "EnviarCTSincrono", "EnviarMDFeSincrono", "ConsultarRecibo", "CancelarNFeEvento", "CancelarNF",
        "EnviarCCe", "EnviarManifestacaoDestinatario", "EnviarEPEC", "CancelarCTEvento", "CancelarMDFe",
        "EnviarDesacordo", "EncerrarMDFe", "ConsultarDistribuicaoDFeChave", "EnviarNF", "InutilizarNF",
        "StatusDoServico" };
    return operations;
}

// Reads one fiscal document, given inline or as a file. Both ways end in out.xml, so the checks
// after the branch hold for either, and textPath remembers which member an error must point to.
FiscalDocument readFiscalDocument(
    const Reader& r, const QJsonValue& value, const QString& at, const QString& folder)
{
    const QJsonObject document = r.object(value, at);
    r.onlyMembers(document, at, { "xml", "file", "nsu" });
    // Equal answers mean that both members are there or neither is, and both cases are refused.
    if (document.contains("xml") == document.contains("file"))
        r.fail(at, QStringLiteral("takes \"xml\" or \"file\", one of them"));
    FiscalDocument out;
    QString textPath;
    if (document.contains("xml")) {
        textPath = Reader::member(at, "xml");
        out.xml = r.string(document["xml"], textPath);
    } else {
        // A file named in the scenario is found beside it.
        textPath = Reader::member(at, "file");
        const QString name = r.string(document["file"], textPath);
        // The bytes are taken as UTF-8, whatever encoding the XML declaration names.
        out.xml = QString::fromUtf8(readSmallFile(
            QDir(folder).filePath(name), [&](const QString& reason) { r.fail(textPath, reason); }));
    }
    try {
        // The parsed document is dropped. The call is made for its exception, and out.xml keeps
        // the text as it was given.
        xml::Document::parse(out.xml);
    } catch (const std::exception& e) {
        r.fail(textPath, QStringLiteral("is no XML document: %1").arg(QString::fromStdString(e.what())));
    }
    // This runs after the parse, so a text that is not XML is reported as such and not as one
    // without a key.
    if (fiscal::scripted::keyOf(out.xml).isEmpty())
        r.fail(textPath, QStringLiteral("holds no 44-digit access key (an Id attribute or a ch... element)"));
    if (document.contains("nsu")) {
        const QString nsuPath = Reader::member(at, "nsu");
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        // The number is kept as text, so leading zeros survive: "000000012" stays nine characters
        // long.
        out.nsu = r.string(document["nsu"], nsuPath);
        if (!digits.match(out.nsu).hasMatch())
            r.fail(nsuPath, QStringLiteral("must be a number of 1 to 9 digits"));
    }
    return out;
}

FiscalReply readFiscalReply(const Reader& r, const QJsonValue& value, const QString& at)
{
    const QJsonObject reply = r.object(value, at);
    r.onlyMembers(reply, at, { "key", "operation", "status", "motive", "reply", "fail", "xml_file" });
    FiscalReply out;
    // Without a key the reply answers every call of its operation (the service status and the
    // disablement carry none).
    if (reply.contains("key")) {
        const QString keyPath = Reader::member(at, "key");
        out.key = r.string(reply["key"], keyPath);
        static const QRegularExpression key(QStringLiteral("^[0-9]{44}$"));
        if (!key.match(out.key).hasMatch())
            r.fail(keyPath, QStringLiteral("must be an access key of 44 digits"));
    }
    // With a key alone the operation stays empty, which readFiscal treats as covering each
    // operation for that key.
    if (reply.contains("operation"))
        out.operation = r.choice(reply["operation"], Reader::member(at, "operation"), fiscalOperations());
    else if (!reply.contains("key"))
        r.fail(at, QStringLiteral("takes a \"key\", an \"operation\" or both"));
    // Adds up the members present: none gives 0, "status" with "fail" gives 2, and both sums are
    // refused.
    if (int(reply.contains("status")) + int(reply.contains("reply")) + int(reply.contains("fail")) != 1)
        r.fail(at, QStringLiteral("takes \"status\", \"reply\" or \"fail\", one of them"));
    if (reply.contains("fail"))
        out.failure = r.string(reply["fail"], Reader::member(at, "fail"));
    if (reply.contains("status"))
        out.status = r.whole(reply["status"], Reader::member(at, "status"), 1);
    if (reply.contains("motive")) {
        // Looks at the value read above and not at the JSON, so "status" must be read before this.
        // Its minimum of 1 keeps a given status from being taken for a missing one.
        if (!out.status)
            r.fail(Reader::member(at, "motive"), QStringLiteral("goes with \"status\" only"));
        out.motive = r.string(reply["motive"], Reader::member(at, "motive"));
    }
    if (reply.contains("xml_file")) {
        if (!out.status)
            r.fail(Reader::member(at, "xml_file"), QStringLiteral("goes with \"status\" only"));
        out.xmlFile = r.boolean(reply["xml_file"], Reader::member(at, "xml_file"));
    }
    // The text must not be empty, but it is not parsed here, so a reply that is no XML is accepted
    // as written.
    if (reply.contains("reply"))
        out.reply = r.string(reply["reply"], Reader::member(at, "reply"));
    return out;
}

} // namespace

// Also used by readPeers for the names of peers. As an example, the name "A=B" with the value "1"
// would make the line "A=B=1", which reads as a parameter A with the value "B=1".
void checkParam(const Reader& r, const QString& path, const QString& name, const QString& value)
{
    // The module joins the parameters as "NAME=VALUE" lines: a line break or an equals sign in the
    // name, or a line break in the value, would hand over a parameter nobody gave.
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n'))
        || name.contains(QLatin1Char('\r')))
        r.fail(path, QStringLiteral("a parameter name must not be empty nor hold \"=\" or a line break"));
    // An equals sign is allowed in the value, unlike in the name: "X=a=b" still has X before its
    // first "=".
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        r.fail(path, QStringLiteral("a parameter value must not hold a line break"));
}

// Fills `d` in place from a chooser dialog. Fields the scenario does not give keep what the caller
// put there, except the answer, which is always set.
void readChooser(
    const Reader& r, const QJsonObject& dialog, const QString& at, const QString& folder, DialogAnswer& d)
{
    if (dialog.contains("input"))
        r.fail(Reader::member(at, "input"),
            QStringLiteral("does not go with a file or folder chooser, whose choice is \"path\""));
    if (dialog.contains("text"))
        d.text = r.string(dialog["text"], Reader::member(at, "text"), true);
    d.answer = dialog.contains("answer")
        ? r.choice(dialog["answer"], Reader::member(at, "answer"), { "OK", "Cancel" })
        : QStringLiteral("OK");
    if (d.answer == QLatin1String("OK")) {
        // required() throws when "path" is missing, so an accepted chooser always has a path.
        const QString name = r.string(dialog["path"], r.required(dialog, at, "path"));
        // The path is made absolute and its dots are resolved as text: "../a/b.txt" with the
        // folder "/s" gives "/a/b.txt". Nothing here asks whether the file exists.
        d.path = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    } else if (dialog.contains("path")) {
        // Refused and not ignored, since a path beside "Cancel" would have no effect.
        r.fail(Reader::member(at, "path"), QStringLiteral("a cancelled chooser picks no path"));
    }
}

// The caller must have set d.kind before this call, as the test below depends on it. For a dialog
// of another kind the call does nothing unless one of the two members is present, which is an
// error.
void readPrintChoice(const Reader& r, const QJsonObject& dialog, const QString& at, DialogAnswer& d)
{
    for (const char* member : { "printer", "copies" }) {
        if (dialog.contains(member) && d.kind != QLatin1String("print"))
            r.fail(Reader::member(at, member), QStringLiteral("goes only with a dialog of kind \"print\""));
    }
    if (dialog.contains("printer"))
        d.printer = r.string(dialog["printer"], Reader::member(at, "printer"));
    if (dialog.contains("copies"))
        d.copies = r.whole(dialog["copies"], Reader::member(at, "copies"), 1);
}

// Shared by the settings themselves and by the "setting" member of a peer. "Net.Host_1" is
// accepted, while "1A" (starts with a digit) and "A-B" (has a hyphen) are refused.
void checkSettingKey(const Reader& r, const QString& path, const QString& key)
{
    // Written as a line "KEY=VALUE" of the run's settings file.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*$"));
    if (!name.match(key).hasMatch())
        r.fail(path, QStringLiteral("must be an ini key of letters, digits, \"_\" and \".\""));
}

// Returns the settings sorted by key, as QJsonObject iterates them, and not in the order of the
// scenario. An empty value is allowed.
std::vector<std::pair<QString, QString>> readSettings(const Reader& r, const QJsonValue& value)
{
    std::vector<std::pair<QString, QString>> out;
    const QJsonObject settings = r.object(value, "$.settings");
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const QString at = Reader::member("$.settings", it.key());
        checkSettingKey(r, at, it.key());
        const QString text = r.string(it.value(), at, true);
        // Each setting takes one line, so a value "a" followed by a line break and "B=1" would add
        // a setting B.
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            r.fail(at, QStringLiteral("a setting must not hold a line break"));
        out.emplace_back(it.key(), text);
    }
    return out;
}

// Reads the peers in the order of the list. `params` must already hold the hand-over parameters,
// because a peer's name may not repeat one of them.
std::vector<ScenarioPeer> readPeers(const Reader& r, const QJsonValue& value, const QString& folder,
    const std::vector<std::pair<QString, QString>>& params)
{
    std::vector<ScenarioPeer> peers;
    const QJsonArray list = r.array(value, "$.peers");
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = Reader::index("$.peers", i);
        const QJsonObject peer = r.object(list[i], at);
        r.onlyMembers(peer, at, { "name", "port", "tls", "trusted", "setting", "replies" });
        ScenarioPeer p;
        const QString namePath = r.required(peer, at, "name");
        p.name = r.string(peer["name"], namePath);
        // The name must meet the rules of a parameter name. The empty value passes the value
        // check, so only the name can fail.
        checkParam(r, namePath, p.name, {});
        // The peer is not in the list yet, so it is compared with the earlier ones only and the
        // error points to the later of two equal names. The comparison is case-sensitive.
        for (const auto& other : peers) {
            if (other.name == p.name)
                r.fail(namePath, QStringLiteral("the peer %1 is declared twice").arg(p.name));
        }
        for (const auto& [name, v] : params) {
            if (name == p.name)
                r.fail(
                    namePath, QStringLiteral("%1 is also a hand-over parameter of \"params\"").arg(p.name));
        }
        if (peer.contains("port")) {
            const QString portPath = Reader::member(at, "port");
            // The lower bound is checked by whole() and the upper bound just below, so 0 and 65536
            // are both refused.
            p.port = r.whole(peer["port"], portPath, 1);
            if (p.port > 65535)
                r.fail(portPath, QStringLiteral("must be a port from 1 to 65535"));
        }
        if (peer.contains("tls"))
            p.tls = r.boolean(peer["tls"], Reader::member(at, "tls"));
        if (peer.contains("trusted")) {
            // "tls" must have been read before this. "trusted" is refused whatever its value when
            // "tls" is false.
            p.trusted = r.boolean(peer["trusted"], Reader::member(at, "trusted"));
            if (!p.tls)
                r.fail(Reader::member(at, "trusted"), QStringLiteral("goes with \"tls\" only"));
        }
        if (peer.contains("setting")) {
            const QString settingPath = Reader::member(at, "setting");
            p.setting = r.string(peer["setting"], settingPath);
            checkSettingKey(r, settingPath, p.setting);
        }
        // The member must be there, but its list may be empty, which gives a peer without replies.
        const QString repliesPath = r.required(peer, at, "replies");
        const QJsonArray replies = r.array(peer["replies"], repliesPath);
        for (qsizetype j = 0; j < replies.size(); ++j)
            p.replies.push_back(readReply(r, replies[j], Reader::index(repliesPath, j), folder));
        peers.push_back(std::move(p));
    }
    return peers;
}

// The operations whose reply the autopilot builds for a key, and which a fiscal reply may name.

namespace {

// The components' kinds as a scenario names them.
fiscal::DocumentKind fiscalKind(const Reader& r, const QString& name, const QString& at)
{
    // Pairs the spelling in the scenario with the kind. The spelling is compared exactly, so "NFE"
    // is refused.
    static const std::pair<const char*, fiscal::DocumentKind> kinds[] = {
        { "NFe", fiscal::DocumentKind::Nfe },
        { "NFCe", fiscal::DocumentKind::Nfce },
        { "CTe", fiscal::DocumentKind::Cte },
        { "MDFe", fiscal::DocumentKind::Mdfe },
    };
    for (const auto& [text, kind] : kinds)
        if (name == QLatin1String(text))
            return kind;
    // fail() does not return, so no value is needed after it.
    r.fail(at,
        QStringLiteral("\"%1\" is not a kind of component (expected one of: NFe, NFCe, CTe, MDFe)")
            .arg(name));
}

fiscal::Environment fiscalEnvironment(const Reader& r, const QJsonValue& value, const QString& at)
{
    // choice() has refused any other text by now, so the second branch can only mean
    // "Homologação".
    return r.choice(value, at, { QStringLiteral("Produção"), QStringLiteral("Homologação") }) == u"Produção"
        ? fiscal::Environment::Production
        : fiscal::Environment::Homologation;
}

// {"NFe": "2024-06-28T23:59:59", "MDFe": null}: a date and time, or null for no certificate.
void readCertificates(const Reader& r, const QJsonValue& value, ScenarioFiscal& out)
{
    // A kind can end in three ways: not named, it gets no entry; null gives an entry without a
    // date; a text gives an entry with its date. Code that reads the map must tell the first two
    // apart.
    const QJsonObject certificates = r.object(value, "$.fiscal.certificates");
    for (auto it = certificates.begin(); it != certificates.end(); ++it) {
        const QString at = Reader::member("$.fiscal.certificates", it.key());
        const fiscal::DocumentKind kind = fiscalKind(r, it.key(), at);
        if (it.value().isNull()) {
            out.certificates[kind] = std::nullopt;
            continue;
        }
        const QString text = r.string(it.value(), at);
        // A text without an offset is taken as local time.
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!when.isValid())
            r.fail(at,
                QStringLiteral("\"%1\" is not a date and time as \"yyyy-mm-ddThh:mm:ss\" nor null")
                    .arg(text));
        out.certificates[kind] = when;
    }
}

// "Produção" or "Homologação" for every kind, or an object of them by kind.
void readEnvironment(const Reader& r, const QJsonValue& value, ScenarioFiscal& out)
{
    // Anything that is not an object goes to fiscalEnvironment, which refuses what is not a text,
    // so a number here ends as "must be a text".
    if (!value.isObject()) {
        out.environment = fiscalEnvironment(r, value, "$.fiscal.environment");
        return;
    }
    const QJsonObject environments = value.toObject();
    for (auto it = environments.begin(); it != environments.end(); ++it) {
        const QString at = Reader::member("$.fiscal.environment", it.key());
        // fiscalKind refuses an unknown key, which is why this object needs no onlyMembers check.
        // Kinds that are not named get no entry.
        out.environments[fiscalKind(r, it.key(), at)] = fiscalEnvironment(r, it.value(), at);
    }
}

} // namespace

// Each of the four members is optional, and an empty object gives a ScenarioFiscal with its
// defaults.
ScenarioFiscal readFiscal(const Reader& r, const QJsonValue& value, const QString& folder)
{
    ScenarioFiscal out;
    const QJsonObject fiscal = r.object(value, "$.fiscal");
    r.onlyMembers(fiscal, "$.fiscal", { "documents", "replies", "certificates", "environment" });
    if (fiscal.contains("certificates"))
        readCertificates(r, fiscal["certificates"], out);
    if (fiscal.contains("environment"))
        readEnvironment(r, fiscal["environment"], out);
    if (fiscal.contains("documents")) {
        const QJsonArray documents = r.array(fiscal["documents"], "$.fiscal.documents");
        for (qsizetype i = 0; i < documents.size(); ++i)
            out.documents.push_back(
                readFiscalDocument(r, documents[i], Reader::index("$.fiscal.documents", i), folder));
    }
    if (fiscal.contains("replies")) {
        const QJsonArray replies = r.array(fiscal["replies"], "$.fiscal.replies");
        for (qsizetype i = 0; i < replies.size(); ++i) {
            const QString at = Reader::index("$.fiscal.replies", i);
            FiscalReply reply = readFiscalReply(r, replies[i], at);
            // The first reply for a key and operation wins: a second one would never answer. A 105
            // of a receipt is used up by the query it answers, so more of them may follow.
            for (const FiscalReply& other : out.replies) {
                // Two replies for one receipt, first 105 and then another status, are therefore
                // accepted: the first query gets the 105 and a later one the next reply.
                const bool usedUp = other.operation == u"ConsultarRecibo" && other.status == 105;
                // An earlier reply with a key and no operation blocks any later one for that key.
                // An earlier "CancelarNF" for the key blocks only another "CancelarNF"; a later
                // reply without an operation still passes, as it covers the remaining operations.
                if (!usedUp && other.key == reply.key
                    && (other.operation.isEmpty() || other.operation == reply.operation))
                    r.fail(at, QStringLiteral("an earlier reply already answers this key and operation"));
            }
            out.replies.push_back(std::move(reply));
        }
    }
    return out;
}

} // namespace host::detail
