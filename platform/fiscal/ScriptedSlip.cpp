// The scripted stand-in's bank-slip component: every property the title sets is logged, the bar code
// and typed line are the real ones over the stand-in's free field, the PIX location is answered by a
// rule or the autopilot, and GerarPDF draws the slip into the private temporary folder.

#include <optional>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/fiscal/Scripted.h"
#include "platform/fiscal/SlipCode.h"
#include "platform/fiscal/SlipRenderer.h"
#include "platform/sys/Paths.h"

namespace fiscal::scripted {

namespace {

// Each property set, read and operation on a slip goes through the bound Server, so the server's
// log holds the whole conversation. A title is set first: it is logged property by property and
// then kept, and the typed line and the PDF are both computed from that kept copy. A PIX request
// may follow, and the code it yields is held for the next PDF. Setting another title drops that
// code, so a PIX location has to be requested after its title and before the PDF. The reply text
// of the PIX call is built and parsed by the pair of functions at the end.
const QString kKind = QStringLiteral("Slip");

// SlipAmount counts ten-thousandths, so 1234567 becomes "123.4567". The sign is written apart from
// the digits because the whole part of a small negative amount is 0 and would lose it: -5000 gives
// whole 0 and fraction -5000, hence "-0.5000". The fraction is padded to four digits, so 10050
// reads "1.0050".
QString amountText(SlipAmount amount)
{
    const qint64 whole = amount / 10000;
    const qint64 fraction = amount % 10000;
    return QStringLiteral("%1%2.%3")
        .arg(amount < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(whole))
        .arg(std::abs(fraction), 4, 10, QLatin1Char('0'));
}

// An unset date is logged as an empty value, so the property still appears in the log.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString kindName(SlipKind kind)
{
    switch (kind) {
    case SlipKind::CommercialDuplicate:
        return QStringLiteral("edDuplicataMercantil");
    case SlipKind::CommercialDuplicateByIndication:
        return QStringLiteral("edDuplicataMercantialIndicacao");
    case SlipKind::Invoice:
        return QStringLiteral("edFatura");
    case SlipKind::Receipt:
        // Receipt shares the final return, which also gives a value outside the enumerators a
        // name.
        break;
    }
    return QStringLiteral("edRecibo");
}

class Slip : public SlipComponent {
private:
    // Held by reference, so the server must outlive the slip.
    Server& m_server;
    QString m_name;
    // Empty until setTitle; code() throws while it is, and reserveFile() relies on code() having
    // run first.
    std::optional<SlipTitle> m_title;
    // The QR code text for the next PDF; empty when none was requested for this title or the bank
    // refused it.
    QString m_pixCode;

public:
    explicit Slip(Server& server)
        : m_server(server)
        , m_name(server.nextSlipInstance())
    {
    }

    void setTitle(const SlipTitle& t) override
    {
        set("TipoOcorrencia", t.occurrence);
        set("LocalPagamento", t.placeOfPayment);
        set("Cedente.LinhaDigitavelRecibPagador", t.issuer.payerReceiptTypedLine);
        set("DataVencimento", dateText(t.dueDate));
        set("DataJuliana", t.julianDate);
        set("Parcela", t.instalment);
        set("TipoIdentificadorBoleto", QString::number(t.identifierType));
        set("CobrancaRegistrada", QString::number(t.registered));
        set("Banco.Codigo", t.bankCode);
        // The issuer's properties are logged here, between the bank code and the document's own
        // data, except for the payer receipt's typed line, which was set above.
        setIssuer(t.issuer);
        set("AceiteDocumento",
            t.acceptance == SlipAcceptance::Yes ? QStringLiteral("adSim") : QStringLiteral("adNao"));
        set("DataDocumento", dateText(t.documentDate));
        set("NumeroDocumento", t.documentNumber);
        set("DataProcessamento",
            t.processingDate.isValid() ? t.processingDate.toString(Qt::ISODate) : QString());
        set("NossoNumero", t.slipNumber);
        set("Carteira", t.wallet);
        set("ValorDocumento", amountText(t.amount));
        set("DataDesconto", dateText(t.discountDate));
        set("ValorDesconto", amountText(t.discount));
        set("DataAbatimento", dateText(t.rebateDate));
        set("ValorAbatimento", amountText(t.rebate));
        set("ValorMoraJuros", amountText(t.interest));
        // One property per instruction line, indexed from 0: "Instrucoes[0]", "Instrucoes[1]". A
        // title without instructions logs none.
        for (qsizetype i = 0; i < t.instructions.size(); ++i)
            set(QStringLiteral("Instrucoes[%1]").arg(i), t.instructions.at(i));
        set("EspecieDocumento", kindName(t.kind));
        setParty("Sacado", t.payer);
        set("ValorDescontoAbatimento", amountText(t.instructionsRebate));
        setParty("SacadorAvalista", t.guarantor);
        set("ImprimeComprovanteEntrega",
            t.deliveryReceipt == DeliveryReceipt::Yes ? QStringLiteral("aSim") : QStringLiteral("aNao"));
        // Unlike the other plain values, a missing logo leaves no entry in the log.
        if (!t.logoFile.isEmpty())
            set("ImagemLogo", t.logoFile);
        // A copy, so later reads and the PDF do not depend on the caller's object staying alive or
        // unchanged.
        m_title = t;
        // Without this, a slip object reused for a second title would print the first title's PIX
        // code on it.
        m_pixCode.clear();
    }

    QString typedLine() override
    {
        // The value is computed inside the callback, so a missing title raises its error within
        // the dispatched read and not before it.
        return read(QStringLiteral("CodigoBarra.LinhaDigitavel"), [this] { return code().typedLine; });
    }

    PixResult generatePixLocation(const PixRequest& r) override
    {
        // The whole request is logged as property sets before the call itself, with the mask in
        // place of the client secret, so the log never receives the secret's text.
        const QString q = QStringLiteral("EmissaoQrCode.");
        set(q + "Gerar", QStringLiteral("1"));
        set(q + "ChavePIX", r.pixKey);
        set(q + "NomeRecebedor", r.receiverName);
        set(q + "CEPRecebedor", r.receiverZip);
        set(q + "CidadeRecebedor", r.receiverCity);
        set(q + "UFRecebedor", r.receiverUf);
        set(q + "Ambiente", QString::number(r.environment));
        set(q + "TimeOut", QString::number(r.timeoutMs));
        set(q + "CodigoBanco", r.bankCode);
        set(q + "ClientID", r.clientId);
        set(q + "ClientSecret", Secret::masked());
        set(q + "ArqChavePrivada", r.privateKeyFile);
        set(q + "ArqCertificado", r.certificateFile);
        set(q + "DocumentoDevedor", r.buyerDocument);
        set(q + "NomeDevedor", r.buyerName);
        set(q + "Vencimento", dateText(r.dueDate));
        set(q + "DiasPagarAposVenc", QString::number(r.daysPayableAfterDue));
        set(q + "ValorOriginal", amountText(r.originalAmount));
        set(q + "AlterarValor", r.allowChange ? QStringLiteral("true") : QStringLiteral("false"));
        set(q + "TempoExpiracao", QString::number(r.expirySeconds));
        set(q + "IdTX", r.txid);
        set(q + "idLocation", r.locationId);
        set(q + "Location", r.location);
        // These fields are the ones a rule can match on, in their logged form: an amount of
        // 1500000 is matched as "150.0000". The empty last argument means the slip has no answer
        // of its own for this operation.
        const QString reply = call(QStringLiteral("GerarLocationPix"),
            { { "bankCode", r.bankCode }, { "pixKey", r.pixKey }, { "txid", r.txid },
                { "amount", amountText(r.originalAmount) }, { "dueDate", dateText(r.dueDate) },
                { "expirySeconds", QString::number(r.expirySeconds) } },
            {});
        // An unreadable reply throws here, before m_pixCode changes.
        PixResult result = parsePixReply(reply);
        // Trimming only decides whether the code is blank; a real code is kept exactly as
        // received. A refusal clears the held code, yet the result still goes back to the caller,
        // who has to check qrCode.
        m_pixCode = result.qrCode.trimmed().isEmpty() ? QString() : result.qrCode;
        return result;
    }

    SlipPdf writePdf(QChar operation, const QString& origin) override
    {
        // Filled only by the callback below, so it stays empty if the call is answered without
        // running it.
        QStringList lines;
        const QString path = call(QStringLiteral("GerarPDF"),
            { { "operation", QString(operation) }, { "origin", origin } }, [&]() -> std::optional<QString> {
                if (operation != u'X')
                    throw ComponentError(
                        QStringLiteral("GerarPDF: só a operação X (gravar o PDF sem imprimir) é atendida"));
                // Must come before reserveFile(): it throws when there is no title, so no file is
                // created in that case and m_title can be dereferenced afterwards.
                const slipcode::Barcode c = code();
                const QString file = reserveFile();
                // The sheet points at the kept title and does not own it, which is enough for the
                // write that follows.
                const SlipSheet sheet { &*m_title, c, m_pixCode, true };
                try {
                    SlipRenderer().write(sheet, file);
                } catch (...) {
                    // reserveFile() has already created the file, so a failed drawing would
                    // otherwise leave it there and keep its name taken.
                    QFile::remove(file); // no empty or broken slip left behind
                    throw;
                }
                lines = SlipRenderer::printedInstructions(*m_title);
                return file;
            });
        return { path, lines };
    }

private:
    void set(const QString& property, const QString& value)
    {
        m_server.recordProperty(Call::Type::Set, m_name, kKind, property, value);
    }
    // Lets plain literals be used as property names; they are read as Latin-1, so names must stay
    // within it.
    void set(const char* property, const QString& value) { set(QString::fromLatin1(property), value); }

    void setIssuer(const SlipIssuer& c)
    {
        const QString p = QStringLiteral("Cedente.");
        set(p + "Nome", c.name);
        set(p + "Endereco.Rua", c.address.street);
        set(p + "Endereco.Complemento", c.address.complement);
        set(p + "IdentificacaoEmpresa", c.companyId);
        set(p + "CodigoEmpresaBanco", c.companyBankCode);
        set(p + "CodigoCedente", c.code);
        set(p + "DigitoCodigoCedente", c.codeDigit);
        set(p + "CodigoConvenio", c.agreement);
        set(p + "Cedente7posicoes", c.sevenPositions ? QStringLiteral("true") : QStringLiteral("false"));
        // Gives names such as "Cedente.ContaBancaria.NumeroConta". The agency and correspondent
        // values further down are logged under this prefix too, although they come from the issuer
        // and not from its account.
        const QString a = p + QStringLiteral("ContaBancaria.");
        set(a + "NumeroConta", c.account.number);
        set(a + "DigitoConta", c.account.digit);
        set(a + "TipoConta", c.account.type);
        set(a + "BancoCorrespondente", c.account.correspondentBank);
        set(a + "UsoBanco", c.account.bankUse);
        set(a + "ImprimirDigitoBoleto", c.account.printCheckDigit);
        set(a + "CIP", c.account.cip);
        set(a + "NossoNumeroRegraPadrao", c.account.standardSlipNumberRule);
        set(a + "BoletoResponsabilidade", c.account.responsibility);
        set(p + "TipoContrato", c.contractType);
        set(p + "NumeroContrato", c.contractNumber);
        set(p + "DigitoContrato", c.contractDigit);
        set(p + "RazaoSocial", c.companyName);
        set(p + "NumeroCPFCGC", c.document);
        set(p + "Endereco.CEP", c.address.zip);
        set(p + "Endereco.Bairro", c.address.district);
        set(p + "Endereco.Cidade", c.address.city);
        set(p + "Endereco.Estado", c.address.uf);
        set(a + "CodigoAgencia", c.agency);
        set(a + "DigitoAgencia", c.agencyDigit);
        set(a + "CodigoAgenciaCorrespondente", c.correspondentAgency);
        set(a + "DigitoAgenciaCorrespondente", c.correspondentAgencyDigit);
        set(a + "NumeroContaCorrespondente", c.correspondentAccount);
        set(a + "DigitoContaCorrespondente", c.correspondentAccountDigit);
        set(a + "PostoAgencia", c.agencyPost);
    }

    void setParty(const QString& prefix, const SlipParty& party)
    {
        // An absent party, such as a title without guarantor, logs nothing at all instead of a run
        // of blank values.
        if (party.isEmpty())
            return;
        const QString p = prefix + u'.';
        set(p + "Nome", party.name);
        set(p + "TipoInscricao",
            party.type == PersonType::Individual ? QStringLiteral("tiPessoaFisica")
                                                 : QStringLiteral("tiPessoaJuridica"));
        set(p + "NumeroCPFCGC", party.document);
        set(p + "Endereco.Rua", party.address.street);
        set(p + "Endereco.CEP", party.address.zip);
        set(p + "Endereco.Bairro", party.address.district);
        set(p + "Endereco.Cidade", party.address.city);
        set(p + "Endereco.Estado", party.address.uf);
    }

    // Built afresh from the kept title on each use, so the typed line and the bar code in the PDF
    // follow from the same data. The bank code also picks the layout of the free field.
    slipcode::Barcode code() const
    {
        if (!m_title)
            throw ComponentError(QStringLiteral("Boleto: nenhum título preenchido"));
        const SlipTitle& t = *m_title;
        return slipcode::build(
            t.bankCode, t.dueDate, t.amount, slipcode::freeField(slipcode::layoutFor(t.bankCode), t));
    }

    QString read(const QString& property, const std::function<QString()>& value)
    {
        Call c;
        // Has to be set explicitly, because a Call is an Operation by default; call() below relies
        // on that default.
        c.type = Call::Type::Read;
        c.instance = m_name;
        c.kind = kKind;
        c.operation = property;
        return m_server.dispatch(std::move(c), [&]() -> std::optional<QString> { return value(); });
    }

    QString call(
        const QString& operation, QList<Field> fields, const std::function<std::optional<QString>()>& builtin)
    {
        Call c;
        c.instance = m_name;
        c.kind = kKind;
        c.operation = operation;
        c.fields = std::move(fields);
        return m_server.dispatch(std::move(c), builtin);
    }

    // A new file of this user's for the slip, named after its bank and number; never one that exists.
    QString reserveFile() const
    {
        QString folder
            = m_server.state.slipFolder.isEmpty() ? sys::privateTempFolder() : m_server.state.slipFolder;
        if (folder.isEmpty())
            throw ComponentError(
                QStringLiteral("GerarPDF: a pasta temporária do usuário não está disponível"));
        // Only ASCII letters and digits of the slip number reach the file name, so "109/0123-4"
        // becomes "10901234" and its slash cannot act as a folder separator.
        QString number;
        for (QChar ch : m_title->slipNumber)
            if (ch.isLetterOrNumber() && ch.unicode() < 128)
                number += ch;
        const QString stem = QStringLiteral("boleto-%1-%2").arg(m_title->bankCode, number);
        const QDir dir(folder);
        // The first try has no suffix, the next ones count from 2: "boleto-341-123.pdf",
        // "boleto-341-123-2.pdf", up to "-9999".
        for (int n = 1; n < 10000; ++n) {
            const QString path = dir.filePath(
                n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
            QFile file(path);
            // NewOnly makes the check and the creation one step: opening fails if the file exists,
            // so two processes cannot get the same name. The file closes on return but stays on
            // disk, empty, holding the name until the renderer writes to it.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return path;
        }
        // Also reached when no file can be created in the folder, since every attempt then fails
        // alike.
        throw ComponentError(QStringLiteral("GerarPDF: nenhum nome livre para ") + stem);
    }
};

} // namespace

// The instance name is drawn from the server's counter on construction, so the order of creation
// decides the numbers in the log.
std::unique_ptr<SlipComponent> createSlip(Server& server)
{
    return std::make_unique<Slip>(server);
}

QString pixReply(const PixResult& result)
{
    // All four keys are written even when their values are empty, so a refusal is a complete
    // object with a blank QrCode.
    const QJsonObject o { { "QrCode", result.qrCode }, { "idLocation", result.locationId },
        { "Location", result.location }, { "IdTX", result.txid } };
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

PixResult parsePixReply(const QString& reply)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8(), &error);
    // Empty text and a JSON array both fail here. The message quotes at most 80 characters of the
    // reply.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw ComponentError(
            QStringLiteral("GerarLocationPix: resposta sem os dados do QR Code: ") + reply.left(80));
    const QJsonObject o = doc.object();
    // A key that is missing or not a string reads as empty: "{}" counts as a refusal, not an
    // error, and a numeric idLocation such as 7 comes back empty, so scripted replies must quote
    // it.
    return { o.value("QrCode").toString(), o.value("idLocation").toString(), o.value("Location").toString(),
        o.value("IdTX").toString() };
}

} // namespace fiscal::scripted
