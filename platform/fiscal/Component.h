#pragma once

#include <memory>
#include <stdexcept>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/ScopedValue.h"
#include "platform/fiscal/Secret.h"
#include "platform/fiscal/Slip.h"

namespace fiscal {

// The component's Ambiente: 0 production, 1 homologation (tpAmb 1 and 2 in the documents).
enum class Environment { Production, Homologation };
enum class NfeMode { Normal, SvcAn, SvcRs, Epec };
enum class CteMode { Normal, Fsda, SvcRs, SvcSp, Epec, Nff };
enum class MdfeMode { Normal, Contingency };
enum class TlsPolicy { FromConfig, Required, None };
enum class DocumentKind { Nfe, Nfce, Cte, Mdfe };

// Kind names as the call log and the transcript print them ("NFe", "NFCe", "CTe", "MDFe").
QString kindName(DocumentKind kind);

// What a component reports when a call fails: a refused certificate, a time-out, a broken docZip.
class ComponentError : public std::runtime_error {
private:
    QString m_text {};

public:
    explicit ComponentError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString& text() const { return m_text; }
};

struct Issuer {
    QString cnpj {};
    QString uf {};
    QString certificatePath {};
    Secret certificatePassword {};
};

// ExportarDanfe, ExportarDanfce, ExportarDACTEParaPDF, ExportarMDFe: one document to a PDF file.
struct Extract {
    QString batch = QStringLiteral("1");
    QString xml {};
    QString templatePath {}; // empty: the component's own layout
    int format = 1; // 1: PDF
    QString outputFile {};
    QString thirdPartyCnpj {};
};

// ImprimirDanfe, ImprimirDanfce, ImprimirDACTE, ImprimirMDFe; an empty printer is the default one.
struct PrintJob {
    QString batch = QStringLiteral("1");
    QString xml {};
    QString printer {};
};

// The settings the callers fill before each of the components' e-mails.
struct MailMessage {
    QString server {};
    int port = 587;
    QString sender {};
    QString user {};
    Secret password {};
    QStringList to {};
    QStringList cc {};
    QStringList bcc {};
    QString subject {};
    QString body {};
    bool authenticate = true;
    int timeoutMs = 60000;
    int attempts = 1;
    TlsPolicy tls = TlsPolicy::Required;
    QStringList attachments {};

    MailMessage clone() const;
};

// EnviarManifestacaoDestinatario. kind: 1 confirmation, 2 awareness, 3 unawareness, 4 not performed.
struct Manifestation {
    int kind = 0;
    QString key {};
    QString cnpj {};
    QString justification {};
    QString eventTime {};
    int sequence = 1;
    QString timeZone {};
    QString authority = QStringLiteral("91");
};

// CancelarNFeEvento, and CancelarNF of the NFC-e.
struct NfeCancel {
    QString key {};
    QString protocol {};
    QString justification {};
    QString eventTime {}; // yyyy-mm-ddThh:nn:ss
    int sequence = 1;
    QString timeZone {};
    QString batch = QStringLiteral("1");
};

// EnviarCCe
struct CorrectionLetter {
    QString key {};
    QString text {};
    QString eventTime {};
    QString authority {};
    QString batch = QStringLiteral("0");
    int sequence = 1;
    QString timeZone {};
};

// InutilizarNF
struct Disablement {
    QString noteId {};
    QString year {}; // two digits
    QString justification {};
    QString last {};
    QString first {};
    QString series {};
    QString model = QStringLiteral("55");
    QString cnpj {};
};

// MontarEPEC
struct Epec {
    QString batch = QStringLiteral("1");
    QString xml {};
    QString eventTime {}; // without zone
    QString timeZone {};
};

// CancelarCTEvento
struct CteCancel {
    QString key {};
    QString protocol {};
    QString batch = QStringLiteral("1");
    QString eventTime {}; // with zone
    QString justification {};
};

// EnviarDesacordo
struct Disagreement {
    QString key {};
    QString eventTime {}; // with zone
    QString observation {};
    QString batch = QStringLiteral("01");
};

// CancelarMDFe
struct MdfeCancel {
    QString key {};
    QString protocol {};
    QString timeZone {};
    QString batch = QStringLiteral("1");
    QString eventTime {};
    QString justification {};
};

// EncerrarMDFe
struct MdfeClosing {
    QString key {};
    QString protocol {};
    QString batch {};
    QString timeZone {};
    QString municipality {};
    QString ufCode {};
    QString date {};
    QString sequence = QStringLiteral("1");
    QString eventTime {};
};

// Draws the printable extract of a document (DANFE, DACTE, ...) from its XML into a PDF file.
class ExtractRenderer {
public:
    virtual ~ExtractRenderer() = default;
    // Throws ComponentError when the XML is no document of the kind or the file cannot be written.
    virtual void render(DocumentKind kind, const QString& xml, const QString& pdfFile) = 0;
    // A correction letter (CC-e) from its event XML.
    virtual void renderCorrectionLetter(const QString& xml, const QString& pdfFile) = 0;
};

// Where the components' e-mails go.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual void send(const MailMessage& message) = 0;
};

// The DF-e distribution, a service of the NF-e and CT-e components. Every call returns the
// authority's reply as XML text.
class DistributionClient {
public:
    virtual ~DistributionClient() = default;
    virtual QString byKey(const QString& ufCode, const QString& cnpj, const QString& key) = 0; // NF-e
    virtual QString byNsu(const QString& ufCode, const QString& cnpj, const QString& nsu15) = 0; // CT-e
    virtual QString unpack(const QString& docZip) = 0; // DescompactarXMLZip
};

// A docZip's document: base64, then gzip, then UTF-8. Throws ComponentError on bad base64, a
// broken or truncated gzip stream, or bytes that are no UTF-8.
QString unpackDocZip(const QString& docZip);
// The reverse, as the authority packs documents (for the stand-in's replies and for tests).
QString packDocZip(const QString& xml);

// What the four kinds share: set-up, state, the service status, extracts and e-mail. Calls that
// talk to the authority return its reply as XML text; failures throw ComponentError.
class Component {
public:
    virtual ~Component() = default;
    virtual DocumentKind kind() const = 0;
    virtual void setAutoUpdateServerList(bool update) = 0; // AtualizarArquivoServidores
    virtual void loadConfig(const QString& iniPath) = 0; // LoadConfig
    virtual void setIssuer(Issuer issuer) = 0; // CNPJ, UF, CaminhoCertificado, SenhaCertificado
    virtual void setUf(const QString& uf) = 0;
    virtual void setIssuerLogo(const QString& path) = 0; // LogotipoEmitente; "" clears
    virtual QString cnpj() const = 0; // GetCNPJ
    virtual QString uf() const = 0; // GetUF
    virtual Environment environment() const = 0; // Ambiente
    virtual QDateTime certificateExpiry() const = 0; // VencimentoCertificado; throws when none
    virtual QString templatesFolder() const = 0; // DiretorioTemplates
    virtual QString xmlOutputFolder() const = 0; // DiretorioXmlDestinatario / ...TomadorServico
    virtual QString serviceStatus() = 0; // StatusDoServico
    virtual void exportExtract(const Extract& extract) = 0;
    virtual void printExtract(const PrintJob& job) = 0;
    virtual void sendMail(const MailMessage& message) = 0;
};

class NfeComponent : public Component {
public:
    virtual NfeMode mode() const = 0; // ModoOperacao
    virtual void setMode(NfeMode mode) = 0;
    virtual QString batchToXml(const QString& tx2, const QString& schema) = 0; // ConverterLoteParaXml
    virtual QString sign(const QString& xml) = 0; // AssinarNota
    virtual QString send(const QString& batch, const QString& xml, bool synchronous)
        = 0; // EnviarNF(Sincrono)
    virtual QString queryReceipt(const QString& receipt) = 0; // ConsultarRecibo
    virtual QString querySituation(const QString& key) = 0; // ConsultarNF
    virtual QString cancel(const NfeCancel& cancel) = 0; // CancelarNFeEvento
    virtual QString disable(const Disablement& disablement) = 0; // InutilizarNF
    virtual QString buildEpec(const Epec& epec) = 0; // MontarEPEC
    virtual QString signEpec(const QString& xml) = 0; // AssinarEPEC
    virtual QString sendEpec(const QString& xml) = 0; // EnviarEPEC
    virtual QString sendManifestation(const Manifestation& manifestation) = 0;
    virtual QString sendCorrectionLetter(const CorrectionLetter& letter) = 0; // EnviarCCe
    virtual void exportCorrectionLetter(const QString& xml, const QString& pdfFile) = 0; // ExportarCCe
    virtual void printCorrectionLetter(const QString& xml, const QString& printer) = 0; // ImprimirCCe
    virtual DistributionClient& distribution() = 0;
};

// Model 65.
class NfceComponent : public Component {
public:
    virtual QString querySituation(const QString& key) = 0; // ConsultarNF
    virtual QString cancel(const NfeCancel& cancel) = 0; // CancelarNF
};

class CteComponent : public Component {
public:
    virtual CteMode mode() const = 0;
    virtual void setMode(CteMode mode) = 0;
    virtual QString tx2ToXml(const QString& tx2) = 0; // GerarXMLporTX2
    virtual QString sign(const QString& xml) = 0; // AssinarCT
    virtual QString sendSynchronous(const QString& xml) = 0; // EnviarCTSincrono
    virtual QString querySituation(const QString& key) = 0; // ConsultarCT
    virtual QString cancel(const CteCancel& cancel) = 0; // CancelarCTEvento
    virtual QString sendDisagreement(const Disagreement& disagreement) = 0; // EnviarDesacordo
    virtual DistributionClient& distribution() = 0;
};

class MdfeComponent : public Component {
public:
    virtual MdfeMode mode() const = 0;
    virtual void setMode(MdfeMode mode) = 0;
    virtual QString tx2ToXml(const QString& tx2) = 0; // ConverterTx2ParaXml
    virtual QString sign(const QString& xml) = 0; // AssinarMDFe
    virtual QString sendSynchronous(const QString& xml) = 0; // EnviarMDFeSincrono
    virtual QString querySituation(const QString& key) = 0; // ConsultarMDFe
    virtual QString cancel(const MdfeCancel& cancel) = 0; // CancelarMDFe
    virtual QString close(const MdfeClosing& closing) = 0; // EncerrarMDFe
};

// Creates the components; each call gives a new one that the caller owns.
class ComponentFactory {
public:
    virtual ~ComponentFactory() = default;
    virtual std::unique_ptr<NfeComponent> createNfe() = 0;
    virtual std::unique_ptr<NfceComponent> createNfce() = 0;
    virtual std::unique_ptr<CteComponent> createCte() = 0;
    virtual std::unique_ptr<MdfeComponent> createMdfe() = 0;
    virtual std::unique_ptr<SlipComponent> createSlip() = 0;
};

// The factory in use: installed by the module at its start (live or scripted). factory() throws
// ComponentError naming the missing set-up when none is installed.
void installFactory(std::unique_ptr<ComponentFactory> factory);
ComponentFactory& factory();

// Installs a factory while alive and gives the one before back (tests).
namespace detail {
std::unique_ptr<ComponentFactory>& installedFactory();
}

class ScopedFactory {
private:
    core::ScopedValue<std::unique_ptr<ComponentFactory>> m_guard;

public:
    explicit ScopedFactory(std::unique_ptr<ComponentFactory> factory)
        : m_guard(detail::installedFactory(), std::move(factory))
    {
    }
};

} // namespace fiscal
