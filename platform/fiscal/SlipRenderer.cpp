/*
 * Draws a slip as two layers that share one set of coordinates. The constructor runs receipt() and
 * compensation() once with a blank title and keeps the resulting form page; layout() runs them
 * again for a title's values, sets the widths of the bar code and puts the form's items in front.
 * append() and write() both start from layout(), one to collect slips in a document, the other to
 * make a PDF. Errors of the report layer leave as ComponentError.
 */
#include "platform/fiscal/SlipRenderer.h"

#include <memory>

#include <qrencode.h>

#include "platform/fiscal/Component.h"
#include "platform/fiscal/ReportBoxes_p.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"

namespace fiscal {

namespace {

using report::Alignment;
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;
using reportboxes::cnpjText;
using reportboxes::kWidth;
using reportboxes::Painter;

constexpr int kInstructionLines = 10; // what the instructions box holds
// Ties two places together: compensation() gives the element this name and layout() looks for it
// to set the bars.
const QString kBarcodeName = QStringLiteral("codigoBarras");

// An invalid date gives empty text, so the slip shows the box and its caption with nothing in it.
QString date(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString kindText(SlipKind kind)
{
    switch (kind) {
    case SlipKind::CommercialDuplicate:
        return QStringLiteral("DM");
    case SlipKind::CommercialDuplicateByIndication:
        return QStringLiteral("DMI");
    case SlipKind::Invoice:
        return QStringLiteral("FAT");
    case SlipKind::Receipt:
        break;
    }
    return QStringLiteral("RC");
}

// "1234" with "5" gives "1234-5"; a blank digit leaves the value without a hyphen.
QString withDigit(const QString& value, const QString& digit)
{
    return digit.trimmed().isEmpty() ? value : value + u'-' + digit.trimmed();
}

// The company name wins over the plain name, which serves only when the former is empty.
QString issuerText(const SlipIssuer& issuer)
{
    const QString name = issuer.companyName.isEmpty() ? issuer.name : issuer.companyName;
    return issuer.document.isEmpty() ? name
                                     : name + QStringLiteral(" - CNPJ/CPF ") + cnpjText(issuer.document);
}

QString agencyCode(const SlipIssuer& issuer)
{
    return withDigit(issuer.agency, issuer.agencyDigit) + QStringLiteral(" / ")
        + withDigit(issuer.code, issuer.codeDigit);
}

QString partyText(const SlipParty& party)
{
    if (party.isEmpty())
        return {};
    return party.document.isEmpty() ? party.name
                                    : party.name + QStringLiteral(" - CNPJ/CPF ") + cnpjText(party.document);
}

// Blank parts are skipped so that no separator is left hanging: a district and a city without a
// zip give "Centro - Curitiba / PR".
QString placeText(const SlipAddress& a)
{
    QStringList parts;
    for (const QString& p : { a.zip, a.district, a.city })
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    QString out = parts.join(QStringLiteral(" - "));
    if (!a.uf.isEmpty())
        out += QStringLiteral(" / ") + a.uf;
    return out;
}

// "237" gives "237-2". The blank title of the form pass gives "-0", which is not drawn, as
// SlipPainter::value() ignores that pass.
QString bankText(const QString& bankCode)
{
    return bankCode + u'-' + QString::number(slipcode::bankDigit(bankCode));
}

// Draws either the slip's form (boxes, captions, fixed texts), the same on every slip and laid out
// once per renderer, or one title's values over it.
struct SlipPainter {
    Painter p;
    // True for the form pass, false for the values pass. Text that differs between slips must not
    // be drawn when it is true, or it would be repeated on every slip.
    bool form;

    // One call serves both passes: the form pass draws the box and caption, the values pass the
    // value under the caption. In a box 8 high the value starts 3.3 down and has 4.4 of height. An
    // empty value adds no item.
    void field(double left, double top, double width, double height, const QString& caption,
        const QString& value, Alignment alignment = Alignment::Left)
    {
        if (form) {
            p.box(left, top, width, height);
            p.text(left + 1, top + 0.5, width - 2, 3, caption, 5.5);
        } else if (!value.isEmpty()) {
            p.text(left + 1, top + 3.3, width - 2, height - 3.6, value, 8, false, alignment);
        }
    }
    // For text that is the same on every slip; ignored in the values pass.
    void fixed(double left, double top, double width, double height, const QString& text, double size,
        bool bold = false, Alignment alignment = Alignment::Left)
    {
        if (form)
            p.text(left, top, width, height, text, size, bold, alignment);
    }
    // For text of one title without a box of its own; ignored in the form pass.
    void value(double left, double top, double width, double height, const QString& text, double size,
        bool bold = false, Alignment alignment = Alignment::Left)
    {
        if (!form && !text.isEmpty())
            p.text(left, top, width, height, text, size, bold, alignment);
    }
    void box(double left, double top, double width, double height)
    {
        if (form)
            p.box(left, top, width, height);
    }
};

// The payer's receipt: who is paid, by whom, how much and when; the PIX QR code at its right.
void receipt(SlipPainter& s, const SlipSheet& sheet)
{
    const SlipTitle& t = *sheet.title;
    Band& band = s.p.band;
    constexpr double w = 150; // the PIX code takes the rest of the width
    s.value(0, 0, 25, 8, bankText(t.bankCode), 13, true);
    s.fixed(25, 1.5, w - 25, 6, QStringLiteral("RECIBO DO PAGADOR"), 9, true, Alignment::Right);
    s.field(0, 9, 110, 8, QStringLiteral("BENEFICIÁRIO"), issuerText(t.issuer));
    s.field(110, 9, w - 110, 8, QStringLiteral("AGÊNCIA / CÓDIGO DO BENEFICIÁRIO"), agencyCode(t.issuer));
    s.field(0, 17, 40, 8, QStringLiteral("NOSSO NÚMERO"), t.slipNumber);
    s.field(40, 17, 35, 8, QStringLiteral("Nº DO DOCUMENTO"), t.documentNumber);
    s.field(75, 17, 25, 8, QStringLiteral("VENCIMENTO"), date(t.dueDate));
    s.field(100, 17, w - 100, 8, QStringLiteral("VALOR DO DOCUMENTO"), slipMoney(t.amount), Alignment::Right);
    s.field(0, 25, w, 8, QStringLiteral("PAGADOR"), partyText(t.payer));
    s.fixed(0, 42, w, 3.5, QStringLiteral("Autenticação mecânica"), 6);
    // The form pass ends in this branch, so whatever follows is drawn only with a title's values.
    // The cut line at 52 lies between the receipt and the bank's part, which starts at 58.
    if (s.form) {
        Element& cut = band.add(ElementKind::Line, QStringLiteral("corte"), 0, 52, kWidth, 0);
        cut.penWidth = 0.1;
        s.fixed(
            0, 52.5, kWidth, 3, QStringLiteral("Corte na linha pontilhada"), 5.5, false, Alignment::Right);
        return;
    }
    // What only some slips carry: the typed line on the receipt, the PIX code.
    Painter& p = s.p;
    // Drawn on the Painter itself, because SlipPainter::field() would draw the box in the form
    // pass only, and there it would land on every slip. The row at 33 stays blank for other
    // issuers.
    if (t.issuer.payerReceiptTypedLine.trimmed() == u"1")
        p.field(0, 33, w, 8, QStringLiteral("LINHA DIGITÁVEL"), sheet.code.typedLine);
    // Without a PIX code the space right of the receipt stays empty, box included.
    if (!sheet.pixCode.isEmpty()) {
        p.box(w + 2, 0, kWidth - w - 2, 45);
        p.text(w + 3, 0.8, kWidth - w - 4, 3, QStringLiteral("PAGUE COM PIX"), 6, true, Alignment::Center);
        Element& qr = band.add(ElementKind::Image, QStringLiteral("qrCodePix"), w + 4, 5, 34, 34);
        // Throws when the code does not fit a QR Code, so the whole slip fails rather than going
        // out without its image.
        qr.picture = qrImage(sheet.pixCode);
        qr.stretchImage = true;
        p.text(w + 3, 40, kWidth - w - 4, 3, QStringLiteral("Leia o QR Code no app do seu banco"), 5, false,
            Alignment::Center);
    }
}

// The bank's part (ficha de compensação) in the national layout, the bar code at its foot.
void compensation(SlipPainter& s, const SlipSheet& sheet)
{
    const SlipTitle& t = *sheet.title;
    Band& band = s.p.band;
    constexpr double top = 58;
    constexpr double right = 140; // where the right-hand column of values starts
    constexpr double rw = kWidth - right;
    s.value(0, top, 25, 9, bankText(t.bankCode), 14, true);
    s.value(27, top + 1.5, kWidth - 27, 7, sheet.code.typedLine, 11, true, Alignment::Right);
    // The top of the current row, moved down by each row's height: 67 for the place of payment, 99
    // for the instructions, 165 for the bar code. A changed height must be matched by its step, or
    // the rows below overlap or leave a gap.
    double y = top + 9;
    s.field(0, y, right, 8, QStringLiteral("LOCAL DE PAGAMENTO"), t.placeOfPayment);
    s.field(right, y, rw, 8, QStringLiteral("VENCIMENTO"), date(t.dueDate), Alignment::Right);
    y += 8;
    s.field(0, y, right, 8, QStringLiteral("BENEFICIÁRIO"), issuerText(t.issuer));
    s.field(right, y, rw, 8, QStringLiteral("AGÊNCIA / CÓDIGO DO BENEFICIÁRIO"), agencyCode(t.issuer),
        Alignment::Right);
    y += 8;
    s.field(0, y, 28, 8, QStringLiteral("DATA DO DOCUMENTO"), date(t.documentDate));
    s.field(28, y, 40, 8, QStringLiteral("Nº DO DOCUMENTO"), t.documentNumber);
    s.field(68, y, 22, 8, QStringLiteral("ESPÉCIE DOC."), kindText(t.kind));
    s.field(90, y, 15, 8, QStringLiteral("ACEITE"),
        t.acceptance == SlipAcceptance::Yes ? QStringLiteral("S") : QStringLiteral("N"));
    s.field(105, y, right - 105, 8, QStringLiteral("DATA PROCESSAMENTO"), date(t.processingDate.date()));
    s.field(right, y, rw, 8, QStringLiteral("NOSSO NÚMERO"), t.slipNumber, Alignment::Right);
    y += 8;
    s.field(0, y, 28, 8, QStringLiteral("USO DO BANCO"), t.issuer.account.bankUse);
    s.field(28, y, 20, 8, QStringLiteral("CARTEIRA"), t.wallet);
    s.field(48, y, 20, 8, QStringLiteral("ESPÉCIE"), QStringLiteral("R$"));
    s.field(68, y, 37, 8, QStringLiteral("QUANTIDADE"), QString());
    s.field(105, y, right - 105, 8, QStringLiteral("VALOR"), QString());
    s.field(right, y, rw, 8, QStringLiteral("(=) VALOR DO DOCUMENTO"), slipMoney(t.amount), Alignment::Right);
    y += 8;
    // The box is 40 high to match the five fields of 8 in the right-hand column beside it.
    s.box(0, y, right, 40);
    s.fixed(1, y + 0.5, right - 2, 3,
        QStringLiteral("INSTRUÇÕES (texto de responsabilidade do beneficiário)"), 5.5);
    if (!s.form) {
        Element& lines = band.add(ElementKind::Memo, QStringLiteral("instrucoes"), 1, y + 4, right - 2, 35.5);
        // Taken from printedInstructions() so that the page shows the same lines that method
        // reports to its callers.
        lines.lines = SlipRenderer::printedInstructions(t);
        lines.font.size = 7.5;
    }
    // Discount and rebate share one box: 100000 and 50000 print as 15 reais. A sum of zero leaves
    // the box blank instead of showing a zero amount.
    const SlipAmount deductions = t.discount + t.rebate;
    s.field(right, y, rw, 8, QStringLiteral("(-) DESCONTO / ABATIMENTO"),
        deductions > 0 ? slipMoney(deductions) : QString(), Alignment::Right);
    s.field(right, y + 8, rw, 8, QStringLiteral("(-) OUTRAS DEDUÇÕES"), QString());
    s.field(right, y + 16, rw, 8, QStringLiteral("(+) MORA / MULTA"), QString());
    s.field(right, y + 24, rw, 8, QStringLiteral("(+) OUTROS ACRÉSCIMOS"), QString());
    s.field(right, y + 32, rw, 8, QStringLiteral("(=) VALOR COBRADO"), QString());
    y += 40;
    s.box(0, y, kWidth, 16);
    s.fixed(1, y + 0.5, 30, 3, QStringLiteral("PAGADOR"), 5.5);
    s.value(1, y + 3.5, kWidth - 2, 4, partyText(t.payer), 8);
    s.value(1, y + 7.5, kWidth - 2, 4, t.payer.address.street, 7.5);
    s.value(1, y + 11.3, kWidth - 2, 4, placeText(t.payer.address), 7.5);
    y += 16;
    s.field(0, y, kWidth, 8, QStringLiteral("SACADOR / AVALISTA"), partyText(t.guarantor));
    y += 10;
    s.fixed(110, y, kWidth - 110, 4, QStringLiteral("FICHA DE COMPENSAÇÃO"), 8, true, Alignment::Right);
    s.fixed(
        110, y + 4.5, kWidth - 110, 3.5, QStringLiteral("Autenticação mecânica"), 6, false, Alignment::Right);
    // The bars and the note below depend on the title, so the form pass stops before them.
    if (s.form)
        return;
    Element& bars = band.add(ElementKind::Barcode, kBarcodeName, 0, y, 103, 13);
    // Carries the 44 digits as the caption; layout() sets the bar widths once the report has run.
    bars.caption = sheet.code.digits;
    // Tells whoever holds the slip that it cannot be paid. The note starts 15 below the top of the
    // bars, which are 13 high.
    if (sheet.standInFreeField)
        s.value(0, y + 15, kWidth, 4,
            QStringLiteral("Campo livre simulado (nosso número em 25 dígitos): sem o leiaute do banco, "
                           "este boleto não é pagável."),
            7, true);
}

// Runs one pass as a report with a single band. The constructor and layout() read only page 0, so
// what is drawn has to stay within the band's height of 277.
report::Document runSlip(const SlipSheet& sheet, bool form)
{
    report::Report r(QStringLiteral("Boleto"));
    r.page.marginLeft = r.page.marginRight = 10;
    r.page.marginTop = r.page.marginBottom = 10;
    SlipPainter painter { Painter { r.addBand(BandKind::Detail, QStringLiteral("boleto"), 277) }, form };
    receipt(painter, sheet);
    compensation(painter, sheet);
    try {
        return r.run();
    } catch (const report::Error& e) {
        throw ComponentError(QStringLiteral("Boleto: ") + e.text());
    }
}

} // namespace

// amountInCents() refuses negative amounts, so the sign is taken off first and put back after.
// Halves therefore round away from zero: -12345650 becomes -123457 cents. An amount beyond ten
// digits of cents still throws.
QString slipMoney(SlipAmount amount)
{
    const qint64 cents = amount < 0 ? -slipcode::amountInCents(-amount) : slipcode::amountInCents(amount);
    return text::Decimal::fromCoefficient(cents, 2).format(QStringLiteral("#,##0.00"));
}

// A shorter list comes back whole; of twelve lines the last two are dropped without an error.
QStringList SlipRenderer::printedInstructions(const SlipTitle& title)
{
    return title.instructions.mid(0, kInstructionLines);
}

SlipRenderer::SlipRenderer()
{
    // Lives only as long as the constructor, which is enough: the sheet points to it during the
    // run and only the finished page is kept.
    const SlipTitle blank;
    m_form = runSlip({ &blank, {}, {}, false }, true).page(0);
}

report::Document SlipRenderer::layout(const SlipSheet& sheet) const
{
    if (!sheet.title)
        throw ComponentError(QStringLiteral("Boleto: nenhum título preenchido"));
    // The report layer draws Code 128; slips carry Interleaved 2 of 5.
    const std::vector<int> bars = slipcode::interleaved2of5(sheet.code.digits);
    report::Document document = runSlip(sheet, false);
    // A reference, so the changes below are made in the document that is returned.
    std::vector<report::PageItem>& items = document.pages().at(0).items;
    for (report::PageItem& item : items)
        if (item.type == report::PageItem::Type::Barcode && item.name == kBarcodeName)
            item.bars = bars;
    // The form goes first so that the values are laid over it. Its items are copied, leaving
    // m_form whole for the next slip, and they are inserted after the loop, which then has only
    // this slip's values to search.
    items.insert(items.begin(), m_form.items.begin(), m_form.items.end());
    return document;
}

void SlipRenderer::append(report::Document& document, const SlipSheet& sheet) const
{
    report::Document one = layout(sheet);
    // The first slip gives an empty document its page setup. The assignment replaces the document,
    // so it is done only while there are no pages to lose.
    if (document.pages().empty())
        document = report::Document(one.pageSetup());
    // The pages can be moved out because the slip's own document is local and ends here.
    for (report::Page& page : one.pages())
        document.pages().push_back(std::move(page));
}

void SlipRenderer::write(const SlipSheet& sheet, const QString& pdfFile) const
{
    // Outside the try block, as layout() already reports its failures as ComponentError; only the
    // PDF writer's errors need translating.
    const report::Document document = layout(sheet);
    try {
        report::writePdf(document, pdfFile);
    } catch (const report::Error& e) {
        throw ComponentError(QStringLiteral("Boleto: ") + e.text());
    }
}

QImage qrImage(const QString& text, int scale)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the text. The result belongs
    // to the caller, and the deleter frees it on every way out. It is null when encoding fails,
    // for instance on text that is too long or empty.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code)
        throw ComponentError(QStringLiteral("Boleto: o código PIX não cabe num QR Code"));
    // The light margin of four modules that a QR Code needs on each side for readers to find it. A
    // symbol of 21 modules at scale 4 gives (21 + 8) * 4 = 116 pixels a side.
    constexpr int quiet = 4;
    const int modules = code->width + 2 * quiet;
    QImage image(modules * scale, modules * scale, QImage::Format_Grayscale8);
    // A new QImage has undefined pixels, and the loop below writes only the dark ones.
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                for (int dy = 0; dy < scale; ++dy) {
                    // Fetched for each pixel row because QImage pads rows to a multiple of four
                    // bytes; an offset computed from the width alone would drift. The lowest bit
                    // tested above is the module's colour, 1 for dark; the other bits describe its
                    // role in the symbol.
                    uchar* row = image.scanLine((y + quiet) * scale + dy);
                    for (int dx = 0; dx < scale; ++dx)
                        row[(x + quiet) * scale + dx] = 0;
                }
    return image;
}

} // namespace fiscal
