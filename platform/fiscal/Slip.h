#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/fiscal/Secret.h"

// The bank-slip component: one receivable title's slip (boleto), its bar code and typed line, the
// PIX location of its QR code and the slip's PDF. Amounts are integers of ten-thousandths of a real
// (the component's four-decimal currency), never binary floating point.
namespace fiscal {

using SlipAmount = qint64; // ten-thousandths: R$ 1.234,56 is 12345600

enum class SlipAcceptance { No, Yes }; // adNao, adSim
enum class DeliveryReceipt { No, Yes }; // aNao, aSim
enum class PersonType { Company, Individual }; // tiPessoaJuridica, tiPessoaFisica
enum class SlipKind {
    Receipt,
    CommercialDuplicate,
    CommercialDuplicateByIndication,
    Invoice
}; // edRecibo, ...

struct SlipAddress {
    QString street {};
    QString complement {};
    QString zip {};
    QString district {};
    QString city {};
    QString uf {};
};

// The issuer's account at the slip's bank (Cedente.ContaBancaria).
struct SlipAccount {
    QString number {};
    QString digit {};
    QString type {};
    QString correspondentBank {}; // empty when none
    QString bankUse {};
    QString printCheckDigit {};
    QString cip {};
    QString standardSlipNumberRule {};
    QString responsibility = QStringLiteral("B");
};

// The issuer (Cedente) with its account and agency data.
struct SlipIssuer {
    QString name {};
    QString companyName {}; // RazaoSocial
    QString document {}; // NumeroCPFCGC
    SlipAddress address {};
    QString code {};
    QString codeDigit {};
    QString agreement {}; // CodigoConvenio
    bool sevenPositions = false; // Cedente7posicoes
    QString companyId {}; // IdentificacaoEmpresa
    QString companyBankCode {}; // CodigoEmpresaBanco
    QString contractType {}; // bank 453
    QString contractNumber {};
    QString contractDigit {};
    QString payerReceiptTypedLine {}; // LinhaDigitavelRecibPagador
    SlipAccount account {};
    QString agency {};
    QString agencyDigit {};
    QString correspondentAgency {};
    QString correspondentAgencyDigit {};
    QString correspondentAccount {};
    QString correspondentAccountDigit {};
    QString agencyPost {}; // PostoAgencia
};

// The payer (Sacado) or the guarantor (SacadorAvalista).
struct SlipParty {
    QString name {};
    PersonType type = PersonType::Company;
    QString document {};
    SlipAddress address {};

    bool isEmpty() const { return name.isEmpty() && document.isEmpty(); }
};

// Everything a slip is filled with. The defaults are the component's design-time values.
struct SlipTitle {
    QString bankCode {}; // Codigo, three digits on the slip
    SlipIssuer issuer {};
    QString occurrence = QStringLiteral("toRemessaRegistrar");
    QString placeOfPayment = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QDate dueDate {};
    QString julianDate {}; // DataJuliana
    QDate documentDate {};
    QDateTime processingDate {};
    QString instalment {}; // Parcela
    QString documentNumber {};
    QString slipNumber {}; // NossoNumero
    QString wallet {}; // Carteira
    SlipKind kind = SlipKind::Receipt;
    SlipAcceptance acceptance = SlipAcceptance::No;
    SlipAmount amount = 0; // ValorDocumento
    QDate discountDate {};
    SlipAmount discount = 0;
    QDate rebateDate {};
    SlipAmount rebate = 0; // ValorAbatimento
    SlipAmount interest = 0; // ValorMoraJuros
    SlipAmount instructionsRebate = 0; // ValorDescontoAbatimento
    QStringList instructions {};
    SlipParty payer {};
    SlipParty guarantor {};
    DeliveryReceipt deliveryReceipt = DeliveryReceipt::No;
    int identifierType = 4; // TipoIdentificadorBoleto
    int registered = 1; // CobrancaRegistrada
    QString logoFile {}; // an image printed as the slip's logo; empty: none
};

// EmissaoQrCode settings for GerarLocationPix. The client secret is a Secret: no log shows it.
struct PixRequest {
    QString pixKey {}; // ChavePIX
    QString receiverName {};
    QString receiverZip {};
    QString receiverCity {};
    QString receiverUf {};
    int environment = 1; // Ambiente
    int timeoutMs = 90000;
    QString bankCode {};
    QString clientId {};
    Secret clientSecret {};
    QString privateKeyFile {}; // ArqChavePrivada
    QString certificateFile {}; // ArqCertificado
    QString buyerDocument {};
    QString buyerName {};
    QDate dueDate {};
    int daysPayableAfterDue = 0;
    SlipAmount originalAmount = 0;
    bool allowChange = false;
    qint64 expirySeconds = 0; // TempoExpiracao
    QString txid {}; // IdTX
    QString locationId {}; // idLocation
    QString location {};
};

// The QrCodePIX object after GerarLocationPix. A blank copy-and-paste code is the bank's refusal.
struct PixResult {
    QString qrCode {}; // the copy-and-paste code the QR image carries
    QString locationId {};
    QString location {};
    QString txid {};
};

// GerarPDF: the slip's file in the user's private temporary folder and the instruction lines
// printed on it.
struct SlipPdf {
    QString path {};
    QStringList lines {};
};

class SlipComponent {
public:
    virtual ~SlipComponent() = default;
    // Fills the component with one title; the bar code and typed line follow from it.
    virtual void setTitle(const SlipTitle& title) = 0;
    // CodigoBarra.LinhaDigitavel; throws ComponentError when the title cannot give a bar code.
    virtual QString typedLine() = 0;
    // GerarLocationPix; on success the slip's PDF carries the code as a QR image.
    virtual PixResult generatePixLocation(const PixRequest& request) = 0;
    // GerarPDF. Operation 'X' writes the file without printing or previewing it; origin is the
    // run's letter ("A", "M").
    virtual SlipPdf writePdf(QChar operation, const QString& origin) = 0;
};

} // namespace fiscal
