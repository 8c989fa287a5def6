#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/fiscal/Component.h"

// The authority's replies as the components return them: compact XML in the authority's default
// namespaces, no declaration and no white space between elements, so that the first child element
// is what the reply readers take. NF-e and NFC-e event batches are wrapped in the service's result
// element; every other reply is its bare reply element.
namespace fiscal::replies {

inline constexpr QLatin1StringView kNfeNamespace { "http://www.portalfiscal.inf.br/nfe" };
inline constexpr QLatin1StringView kCteNamespace { "http://www.portalfiscal.inf.br/cte" };
inline constexpr QLatin1StringView kMdfeNamespace { "http://www.portalfiscal.inf.br/mdfe" };
inline constexpr QLatin1StringView kEventWrapperNamespace {
    "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4"
};

// The parts of a 44-digit access key; the check digit is computed.
struct KeyParts {
    QString ufCode = QStringLiteral("35");
    QString yearMonth = QStringLiteral("2405"); // YYMM
    QString cnpj {};
    QString model = QStringLiteral("55");
    int series = 1;
    qint64 number = 1;
    int emission = 1; // tpEmis
    qint64 code = 0; // cNF, 8 digits
};

// The mod-11 check digit of the first 43 digits of a key.
int keyCheckDigit(const QString& digits43);
// Throws ComponentError when a part does not fit its width.
QString accessKey(const KeyParts& parts);
bool isValidAccessKey(const QString& key);

// One document of a distribution reply: its NSU, schema ("procNFe_v4.00.xsd", "resNFe_v1.01.xsd")
// and the document, packed as the authority does.
struct DocZip {
    QString nsu {};
    QString schema {};
    QString xml {};
};
DocZip docZip(const QString& nsu, const QString& schema, const QString& xml);

// An event's result (tpEvento 110111 cancellation, 110110 correction letter, 210200 confirmation,
// 610110 disagreement, 110112 closing, ...).
struct EventResult {
    QString key {};
    QString type {};
    int status = 135;
    QString motive {}; // empty: the authority's text for the status
    int sequence = 1;
    // A registration already given (a consult repeating an event): its number and time; empty, a
    // new number (for 135, 136, 155) and the clock's time.
    QString protocol {};
    QString registeredAt {};
};

// The summary of a note addressed to the company.
struct NoteSummary {
    QString key {};
    QString cnpj {};
    QString name {};
    QString stateRegistration {};
    QString amount = QStringLiteral("0.00");
    int situation = 1; // cSitNFe: 1 authorised, 2 denied, 3 cancelled
};

// The authority's usual text for a status ("Autorizado o uso da NF-e" for 100); "Rejeicao" for
// codes it does not know.
QString motiveFor(int status);

// "EXCEPTION,name,message": what a failed call returns where the callers test for it.
QString exceptionText(const QString& name, const QString& message);

// Builds the replies. Dates come from the clock, in the authority's offset; protocol numbers are
// 15 digits and unique for the builder; tpAmb follows the environment.
class Builder {
public:
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    Environment environment = Environment::Homologation;
    int utcOffsetSeconds = -3 * 3600;
    QString ufCode = QStringLiteral("35"); // cUF when no key tells it

    QString timestamp() const; // yyyy-mm-ddThh:mm:ss-03:00
    QString nextProtocol();

    QString statusService(DocumentKind kind, int status = 107, const QString& motive = {});
    QString sendAsync(const QString& receipt, int status = 103);
    // EnviarNFSincrono (batch 104 with the note's protocol) or the CT-e/MDF-e send, whose root
    // status is the document's.
    QString sendSync(DocumentKind kind, const QString& key, int status = 100, const QString& motive = {});
    QString receipt(
        const QString& receipt, const QList<std::pair<QString, int>>& protocols, int status = 104);
    // protNFe, protCTe or protMDFe alone.
    QString protocol(DocumentKind kind, const QString& key, int status = 100, const QString& motive = {});
    // The situation consult; a registered document carries its protocol (100) and its events.
    QString situation(DocumentKind kind, const QString& key, int status = 100,
        const QList<EventResult>& events = {}, const QString& motive = {});
    // retEvento, retEventoCTe or retEventoMDFe alone.
    QString event(DocumentKind kind, const EventResult& result);
    // The event service's reply: NF-e and NFC-e wrapped around retEnvEvento (batch status 128, no
    // retEvento when the batch was refused); CT-e and MDF-e the bare retEvento of the first result.
    QString eventBatch(DocumentKind kind, const QList<EventResult>& results, int batchStatus = 128,
        const QString& batchMotive = {});
    QString disablement(int status = 102, const QString& motive = {});
    // retDistDFeInt in the NF-e or CT-e namespace; with no documents and status 138 the status
    // becomes 137.
    QString distribution(DocumentKind kind, const QList<DocZip>& documents, int status = 138,
        const QString& lastNsu = {}, const QString& maxNsu = {});
    // The authorised document as distributed: the NFe with its protocol. Throws ComponentError when
    // the XML holds no NFe with a key in its Id.
    QString nfeProc(const QString& nfeXml, int status = 100);
    // The registered correction letter as the authority keeps it and the components leave it in
    // their folder: procEventoNFe with the event sent (its text in detEvento) and the retEvento
    // of `reply` (an event reply or batch) for the letter's key. Throws ComponentError when the
    // reply holds no result for that key.
    QString correctionLetterProc(const CorrectionLetter& letter, const QString& reply);
    QString resNFe(const NoteSummary& summary);

private:
    qint64 m_protocols = 0;
};

} // namespace fiscal::replies
