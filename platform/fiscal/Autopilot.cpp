/*
 * Answers scripted fiscal calls in the authority's place, building replies with the server's reply
 * builders and keeping state between calls. Outside slip calls, an override found by document key
 * and operation takes precedence over the default outcome. Sends, cancellations and closings leave
 * a status in memory under the document's key, which a later situation query reports. An
 * asynchronous send stores its keys and texts under a receipt, and the receipt query turns them
 * into protocols and files. Two free functions at the end reduce replies and calls to short
 * transcript text.
 */
#include "platform/fiscal/Autopilot.h"

#include <QRegularExpression>

#include "platform/xml/Document.h"

namespace fiscal::scripted {

namespace {

DocumentKind kindOf(const QString& name)
{
    if (name == u"NFCe")
        return DocumentKind::Nfce;
    if (name == u"CTe")
        return DocumentKind::Cte;
    if (name == u"MDFe")
        return DocumentKind::Mdfe;
    // Names are matched exactly, so anything else, an empty name included, is treated as NF-e.
    return DocumentKind::Nfe;
}

QString schemaOf(const QString& root)
{
    if (root == u"nfeProc")
        return QStringLiteral("procNFe_v4.00.xsd");
    if (root == u"resNFe")
        return QStringLiteral("resNFe_v1.01.xsd");
    if (root == u"cteProc")
        return QStringLiteral("procCTe_v3.00.xsd");
    if (root == u"resEvento")
        return QStringLiteral("resEvento_v1.01.xsd");
    if (root == u"procEventoNFe")
        return QStringLiteral("procEventoNFe_v1.00.xsd");
    // Other roots take the 4.00 suffix: NFe gives NFe_v4.00.xsd.
    return root + QStringLiteral("_v4.00.xsd");
}

// "Rejeicao: NF-e nao consta na base de dados da SEFAZ", with the kind's own name.
QString notFoundMotive(DocumentKind kind)
{
    const char* name = kind == DocumentKind::Cte ? "CT-e" : kind == DocumentKind::Mdfe ? "MDF-e" : "NF-e";
    return QStringLiteral("Rejeicao: %1 nao consta na base de dados da SEFAZ").arg(QLatin1String(name));
}

QString manifestationType(const QString& kind)
{
    // Empty or non-numeric text converts to 0 and so takes the default type, 210240.
    switch (kind.toInt()) {
    case 1:
        return QStringLiteral("210200");
    case 2:
        return QStringLiteral("210210");
    case 3:
        return QStringLiteral("210220");
    default:
        return QStringLiteral("210240");
    }
}

// A type-length-value field of the PIX copy-and-paste code.
QString tlv(const QString& id, const QString& value)
{
    // The length is padded to two decimal digits: id 00 with value 01 gives 000201. A value must
    // stay within 99 characters, because a third digit would shift whatever a reader parses after
    // it.
    return id + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

// CRC-16/CCITT-FALSE, the code's closing check.
QString crc16(const QByteArray& data)
{
    // The register starts at FFFF and takes the bits from the highest down, with no final
    // inversion. The usual check text 123456789 gives 29B1.
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= static_cast<quint16>(static_cast<quint8>(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    // Padding keeps small values at four digits, matching the length 04 that pixCode declares for
    // this field.
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

// A dynamic PIX code pointing at the location, as a bank's API hands it out.
QString pixCode(const QString& location)
{
    // Field 26 nests two fields, so its length counts their ids and lengths too. A generated txid
    // makes a location of 63 characters: 67 as field 25, plus 18 for field 00, gives 85. The
    // location may have at most 77 characters before field 26 passes 99.
    const QString body = tlv("00", "01") + tlv("01", "12")
        + tlv("26", tlv("00", "br.gov.bcb.pix") + tlv("25", location)) + tlv("52", "0000") + tlv("53", "986")
        + tlv("58", "BR") + tlv("59", "NORVA SANDBOX") + tlv("60", "SAO PAULO") + tlv("62", tlv("05", "***"))
        + QStringLiteral("6304");
    // The checksum also covers its own id and length, 6304, which is why they are already in the
    // body.
    return body + crc16(body.toLatin1());
}

// The correction letter a call of EnviarCCe sent.
CorrectionLetter letterOf(const Call& call)
{
    CorrectionLetter letter;
    letter.key = call.field(QStringLiteral("key"));
    letter.text = call.field(QStringLiteral("text"));
    letter.eventTime = call.field(QStringLiteral("eventTime"));
    letter.authority = call.field(QStringLiteral("authority"));
    letter.batch = call.field(QStringLiteral("batch"));
    // A call without a sequence counts as the first letter for the document.
    letter.sequence = call.field(QStringLiteral("sequence")).isEmpty()
        ? 1
        : call.field(QStringLiteral("sequence")).toInt();
    letter.timeZone = call.field(QStringLiteral("timeZone"));
    return letter;
}

} // namespace

Autopilot::Autopilot(Server& server)
    : m_server(server)
{
    // The lambda holds a bare pointer to this object, and the destructor reaches the server again,
    // so the server must outlive the autopilot.
    m_server.setFallback([this](const Call& call) { return answer(call); });
}

Autopilot::~Autopilot()
{
    // Without this the server would keep a callback into a destroyed object.
    m_server.setFallback({});
}

// The root element alone decides kind and schema. The comparison ignores case so that cteProc
// counts as CT-e just as CTe does.
void Autopilot::addDocument(const QString& xml, const QString& nsu)
{
    const xml::Document doc = xml::Document::parse(xml);
    const QString root = doc.rootName();
    const DocumentKind kind
        = root.contains(QStringLiteral("CTe"), Qt::CaseInsensitive) ? DocumentKind::Cte : DocumentKind::Nfe;
    // An explicit NSU leaves the counter where it is. Either way the number is stored with 15
    // digits, so 7 becomes 000000000000007.
    const int number = nsu.isEmpty() ? m_nextNsu++ : nsu.toInt();
    m_documents.append({ kind, keyOf(xml), QStringLiteral("%1").arg(number, 15, 10, QLatin1Char('0')),
        schemaOf(root), xml });
}

// Entries are appended and the first match wins, so a second override for the same key and
// operation does not replace the first. An empty key applies to documents without a match of their
// own, and an empty operation matches any operation.
void Autopilot::overrideStatus(
    const QString& key, const QString& operation, int status, const QString& motive, bool leavesFile)
{
    m_overrides[key].append({ operation, status, motive, {}, std::nullopt, leavesFile });
}

void Autopilot::overrideReply(const QString& key, const QString& operation, const QString& reply)
{
    m_overrides[key].append({ operation, std::nullopt, {}, reply, std::nullopt });
}

// The text becomes the message of the ComponentError thrown when a matching call arrives.
void Autopilot::overrideFailure(const QString& key, const QString& operation, const QString& text)
{
    m_overrides[key].append({ operation, std::nullopt, {}, {}, text });
}

// The result points into m_overrides, so it must not be used after the entries of that key change.
const Autopilot::Override* Autopilot::findOwnOverride(const QString& key, const QString& operation) const
{
    const auto it = m_overrides.constFind(key);
    if (it == m_overrides.constEnd())
        return nullptr;
    for (const Override& o : *it)
        if (o.operation.isEmpty() || o.operation == operation)
            return &o;
    return nullptr;
}

// The document's own entries come first, even one with no operation set, and the entries under the
// empty key are the fallback. A call without a key goes straight to the latter.
const Autopilot::Override* Autopilot::findOverride(const QString& key, const QString& operation) const
{
    if (const Override* own = key.isEmpty() ? nullptr : findOwnOverride(key, operation))
        return own;
    return findOwnOverride(QString(), operation);
}

namespace {

// The NFe elements of a batch (enviNFe) or the one note sent, each with its key, in batch order.
QList<std::pair<QString, QString>> notesOf(const QString& batch)
{
    // The lazy match ends at the nearest closing tag, so neighbouring notes stay separate. The
    // character after NFe must be a space or a bracket, which keeps out longer element names with
    // the same beginning.
    static const QRegularExpression note(
        QStringLiteral("<NFe[\\s>].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
    QList<std::pair<QString, QString>> out;
    for (auto it = note.globalMatch(batch); it.hasNext();) {
        const QString xml = it.next().captured(0);
        if (const QString key = keyOf(xml); !key.isEmpty())
            out.append({ key, xml });
    }
    // Text that yields no keyed NFe element still counts as one note if a key can be read from the
    // whole of it.
    if (out.isEmpty() && !keyOf(batch).isEmpty())
        out.append({ keyOf(batch), batch });
    return out;
}

} // namespace

// The receipt of an asynchronous batch: one protocol per note (100 unless its key says otherwise), or
// the whole batch still in processing (105) while an override of one of its notes says so; that
// override is used up by the query it answers.
std::optional<Answer> Autopilot::receiptAnswer(const Call& call)
{
    replies::Builder& r = m_server.replies(kindOf(call.kind));
    const QString receipt = call.field(QStringLiteral("nRec"));
    const QStringList keys = m_receipts.value(receipt);
    // The empty key goes last, so an entry for one of the batch's notes is used up before a
    // general one.
    for (const QString& k : keys + QStringList { QString() }) {
        auto it = m_overrides.find(k);
        if (it == m_overrides.end())
            continue;
        for (auto o = it->begin(); o != it->end(); ++o) {
            // The operation must be named here. A 105 set for any operation is not used up: it
            // falls through to the loop below and becomes the note's protocol status.
            if (o->operation == u"ConsultarRecibo" && o->status == 105) {
                // Erasing invalidates the iterators, so the method returns at once. Two such
                // entries give two replies of 105 before the protocols appear.
                it->erase(o);
                return Answer { r.receipt(receipt, {}, 105), {} };
            }
        }
    }
    QList<std::pair<QString, int>> protocols;
    Answer a;
    for (const QString& k : keys) {
        const Override* ko = findOverride(k, call.operation);
        // Notes earlier in the batch have already been remembered when this is thrown.
        if (ko && ko->failure)
            throw ComponentError(*ko->failure);
        const int s = ko && ko->status ? *ko->status : 100;
        protocols.append({ k, s });
        rememberProtocol(k, s);
        if (s == 100 && (!ko || ko->leavesFile)) {
            QString file = m_sent.value(k);
            try {
                file = r.nfeProc(file);
            } catch (const std::exception&) {
                // Not a complete NFe: the file keeps the text sent.
            }
            // The name carries the note's own key because one receipt can cover several notes.
            a.files.append({ k + QStringLiteral("-nfe.xml"), file });
        }
    }
    // An unknown receipt, or one whose batch had no keyed notes, gets 106. Otherwise the batch is
    // 104, processed, even if its notes were rejected.
    a.reply = r.receipt(receipt, protocols, keys.isEmpty() ? 106 : 104);
    return a;
}

void Autopilot::rememberProtocol(const QString& key, int status)
{
    if (key.isEmpty())
        return;
    // These final outcomes overwrite what was remembered and drop a stored event. After a 100, a
    // resend answered 204 leaves the 100 in place, while a first send answered 204 stores
    // kNotFound. Code 303 and other codes below 200 change nothing.
    if (status == 100 || status == 110 || status == 301 || status == 302)
        m_memory[key] = Memory { status, std::nullopt };
    // A rejected send leaves the authority without the document, unless it already holds it (a
    // rejection for duplicity does not undo the authorisation).
    else if (status >= 200 && status != 303 && !m_memory.contains(key))
        m_memory[key] = Memory { kNotFound, std::nullopt };
}

std::optional<Answer> Autopilot::slipAnswer(const Call& call)
{
    if (call.operation != u"GerarLocationPix")
        return std::nullopt;
    // The counter advances even when the caller brings its own txid, so location ids stay
    // distinct.
    const int n = m_nextLocation++;
    PixResult result;
    result.txid = call.field(QStringLiteral("txid"));
    // The generated txid is NORVA plus 27 digits, 32 characters in total.
    if (result.txid.isEmpty())
        result.txid = QStringLiteral("NORVA%1").arg(n, 27, 10, QLatin1Char('0'));
    result.locationId = QString::number(n);
    result.location = QStringLiteral("pix.sandbox.invalid/qr/v2/cobv/") + result.txid;
    result.qrCode = pixCode(result.location);
    return Answer { pixReply(result), {} };
}

std::optional<Answer> Autopilot::answer(const Call& call)
{
    // Slip calls leave before the override lookup, so overrides have no effect on them.
    if (call.kind == u"Slip")
        return slipAnswer(call);
    const DocumentKind kind = kindOf(call.kind);
    const QString& op = call.operation;
    const QString key = call.field(QStringLiteral("key"));
    const Override* o = findOverride(key, op);
    if (o && o->failure)
        throw ComponentError(*o->failure);
    if (o && !o->reply.isEmpty())
        return Answer { o->reply, {} };
    // Gives the scripted status if there is one, else the code that means success for the
    // operation at hand.
    const auto status = [&](int success) { return o && o->status ? *o->status : success; };
    const QString motive = o ? o->motive : QString();
    replies::Builder& r = m_server.replies(kind);

    // Answers one event, 135 by default, and remembers a cancellation (110111) as 101 and a
    // closing (110112) as 132. An empty file suffix means the event leaves no file here.
    const auto event = [&](const QString& type, const QString& file) -> Answer {
        // The authority refuses to cancel twice.
        const bool again = type == u"110111" && m_memory.value(key).status == 101;
        // A scripted status also beats the refusal 573, so a test can let a second cancellation
        // through.
        const int s = o && o->status ? *o->status : (again ? 573 : 135);
        const int sequence = call.field(QStringLiteral("sequence")).isEmpty()
            ? 1
            : call.field(QStringLiteral("sequence")).toInt();
        replies::EventResult result { key, type, s, motive, sequence };
        Answer a { r.eventBatch(kind, { result }), {} };
        if (!file.isEmpty() && s == 135)
            a.files.append({ QStringLiteral("{key}") + file, a.reply });
        // Code 155 also counts as registered and is remembered, although the file above requires
        // exactly 135.
        if (!key.isEmpty() && (s == 135 || s == 155) && (type == u"110111" || type == u"110112")) {
            // Protocol and date are read back from the reply just built, so a later situation
            // query can show the same values the caller received.
            const QList<xml::Node> inf = xml::Document::parse(a.reply).select(
                QStringLiteral("//*[local-name()='infEvento'][*[local-name()='nProt']]"));
            if (!inf.isEmpty()) {
                result.protocol = inf.first().childText(QStringLiteral("nProt"));
                result.registeredAt = inf.first().childText(QStringLiteral("dhRegEvento"));
            }
            m_memory[key] = Memory { type == u"110111" ? 101 : 132, result };
        }
        return a;
    };
    // Answers a synchronous send and remembers its outcome. A file is left only for status 100
    // with a key, and an override may suppress it.
    const auto sent = [&](const QString& suffix) -> Answer {
        const int s = status(100);
        const QString xml = call.field(QStringLiteral("xml"));
        Answer a { r.sendSync(kind, key, s, motive), {} };
        rememberProtocol(key, s);
        if (s == 100 && !key.isEmpty() && (!o || o->leavesFile)) {
            QString file = xml;
            // CT-e and MDF-e files keep the XML exactly as sent.
            if (kind == DocumentKind::Nfe)
                try {
                    file = r.nfeProc(xml);
                } catch (const std::exception&) {
                    // Not a complete NFe: the file keeps the text sent.
                }
            a.files.append({ QStringLiteral("{key}") + suffix, file });
        }
        return a;
    };

    if (op == u"StatusDoServico" || op == u"StatusDoServicoMDFe")
        return Answer { r.statusService(kind, status(107), motive), {} };
    if (op == u"EnviarNFSincrono")
        return sent(QStringLiteral("-nfe.xml"));
    if (op == u"EnviarCTSincrono")
        return sent(QStringLiteral("-cte.xml"));
    if (op == u"EnviarMDFeSincrono")
        return sent(QStringLiteral("-mdfe.xml"));
    if (op == u"EnviarNF") {
        // The receipt is the UF code and a counter of 13 digits: code 35 and counter 7 give
        // 350000000000007.
        const QString receipt
            = QStringLiteral("%1%2").arg(r.ufCode).arg(m_nextReceipt++, 13, 10, QLatin1Char('0'));
        QStringList keys;
        for (const auto& [k, xml] : notesOf(call.field(QStringLiteral("xml")))) {
            keys.append(k);
            m_sent[k] = xml;
        }
        // The receipt is stored whatever status is answered. The notes enter the memory only when
        // the receipt is queried, so a situation query before that does not see this send.
        m_receipts[receipt] = keys;
        return Answer { r.sendAsync(receipt, status(103)), {} };
    }
    if (op == u"ConsultarRecibo")
        return receiptAnswer(call);
    if (op == u"ConsultarNF" || op == u"ConsultarCT" || op == u"ConsultarMDFe") {
        const auto remembered = m_memory.constFind(key);
        // A scripted status hides what is remembered, without changing it. A key with no memory is
        // reported as authorised, 100, so tests need not send a document before querying it.
        if ((o && o->status) || remembered == m_memory.constEnd())
            return Answer { r.situation(kind, key, status(100), {}, motive), {} };
        QList<replies::EventResult> events;
        if (remembered->event)
            events.append(*remembered->event);
        const QString found = remembered->status == kNotFound ? notFoundMotive(kind) : QString();
        return Answer { r.situation(kind, key, remembered->status, events, found), {} };
    }
    if (op == u"CancelarNFeEvento" || op == u"CancelarNF")
        return event(QStringLiteral("110111"), QStringLiteral("-caneve.xml"));
    if (op == u"EnviarCCe") {
        // The letter's file is the event sent with its registration, as the authority keeps it.
        Answer a = event(QStringLiteral("110110"), {});
        // Refusal 573 applies only to type 110111, so for a letter this is the same status that
        // event answered with.
        if (status(135) == 135 && !key.isEmpty())
            a.files.append(
                { QStringLiteral("{key}-cce.xml"), r.correctionLetterProc(letterOf(call), a.reply) });
        return a;
    }
    if (op == u"EnviarManifestacaoDestinatario")
        return event(manifestationType(call.field(QStringLiteral("kind"))), {});
    if (op == u"EnviarEPEC")
        return event(QStringLiteral("110140"), {});
    if (op == u"CancelarCTEvento" || op == u"CancelarMDFe")
        return event(QStringLiteral("110111"), {});
    if (op == u"EnviarDesacordo")
        return event(QStringLiteral("610110"), {});
    if (op == u"EncerrarMDFe")
        return event(QStringLiteral("110112"), {});
    if (op == u"InutilizarNF")
        return Answer { r.disablement(status(102), motive), {} };
    if (op == u"ConsultarDistribuicaoDFeChave" || op == u"ConsultarDistribuicaoDFe") {
        const bool byKey = op == u"ConsultarDistribuicaoDFeChave";
        const QString nsu = call.field(QStringLiteral("nsu"));
        QList<replies::DocZip> zips;
        for (const Document& d : m_documents) {
            // NSUs are compared as text, so a query must carry the 15 digits with their leading
            // zeros.
            const bool wanted = byKey ? d.key == key : d.nsu == nsu;
            // CT-e queries see only CT-e documents, and queries of the other kinds share the rest.
            if (wanted && (d.kind == DocumentKind::Cte) == (kind == DocumentKind::Cte))
                zips.append(replies::docZip(d.nsu, d.schema, d.xml));
        }
        // With no match the answer is 137, with documents 138. A scripted status other than 138
        // drops the documents found, since such a reply carries none.
        const int s = o && o->status ? *o->status : (zips.isEmpty() ? 137 : 138);
        if (s != 138)
            zips.clear();
        return Answer { r.distribution(kind, zips, s), {} };
    }
    // No answer is given for an operation not handled above, and the server decides what follows.
    return std::nullopt;
}

// Gives the status that matters in a reply, or an empty text if there is none or the reply does
// not parse.
QString replyStatus(const QString& reply)
{
    if (reply.startsWith(QStringLiteral("EXCEPTION")))
        return QStringLiteral("EXCEPTION");
    if (reply.isEmpty())
        return {};
    try {
        const xml::Document doc = xml::Document::parse(reply);
        xml::Node root = doc.root();
        // Some event replies wrap the answer in retEnvEvento. The search moves inside only if the
        // root has no status of its own.
        if (root.child(QStringLiteral("cStat")).isNull()
            && !root.child(QStringLiteral("retEnvEvento")).isNull())
            root = root.child(QStringLiteral("retEnvEvento"));
        QString status = root.childText(QStringLiteral("cStat"));
        if (status.isEmpty())
            status = root.childText(QStringLiteral("infEvento/cStat"));
        if (status.isEmpty())
            status = root.childText(QStringLiteral("infInut/cStat"));
        // These codes say only that the batch was processed, so the inner result is preferred: 104
        // around a protocol with 204 gives 204. Without an inner status the outer code stands.
        if (status == u"104" || status == u"128") {
            const QString inner = !root.child(QStringLiteral("protNFe")).isNull()
                ? root.childText(QStringLiteral("protNFe/infProt/cStat"))
                : root.childText(QStringLiteral("retEvento/infEvento/cStat"));
            if (!inner.isEmpty())
                return inner;
        }
        return status;
    } catch (const std::exception&) {
        return {};
    }
}

QString transcriptLine(const Call& call)
{
    // Only these fields are printed, in the order the call holds them. Others, such as xml and
    // text, stay out, and so do empty values.
    static const QStringList shown = { "kind", "ufCode", "cnpj", "key", "nsu", "nRec", "mode", "sequence",
        "outputFile", "printer", "to", "operation", "origin", "bankCode", "txid" };
    QString line = QStringLiteral("FISCAL ") + call.instance + u'.' + call.operation;
    for (const Field& f : call.fields)
        if (shown.contains(f.name) && !f.value.isEmpty())
            line += u' ' + f.name + u'=' + f.value;
    // An error takes the place of the status, cut to its first line so that the transcript keeps
    // one line per call.
    if (!call.error.isEmpty())
        return line + QStringLiteral(" → error: ") + call.error.section(u'\n', 0, 0);
    // Only the part after the last slash is shown, so the folder does not enter the transcript.
    if (call.kind == u"Slip" && call.operation == u"GerarPDF")
        return line + QStringLiteral(" → ") + call.reply.section(u'/', -1);
    if (call.kind == u"Slip" && call.operation == u"GerarLocationPix") {
        bool blank = true;
        try {
            blank = parsePixReply(call.reply).qrCode.trimmed().isEmpty();
        } catch (const ComponentError&) {
            // Not the stand-in's reply: shown as no code.
        }
        return line + (blank ? QStringLiteral(" → sem QR Code") : QStringLiteral(" → QR Code"));
    }
    const QString status = replyStatus(call.reply);
    // A reply without a readable status shows as ok, and that includes an empty or unparsable one.
    return line + QStringLiteral(" → ") + (status.isEmpty() ? QStringLiteral("ok") : status);
}

} // namespace fiscal::scripted
