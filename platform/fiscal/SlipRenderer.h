#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "platform/fiscal/Slip.h"
#include "platform/fiscal/SlipCode.h"
#include "platform/report/Document.h"

namespace fiscal {

// What one printed slip shows: the title, its bar code and typed line, the PIX code when there is
// one, and whether the free field is the stand-in's (no bank layout), which the slip then says.
struct SlipSheet {
    const SlipTitle* title = nullptr;
    slipcode::Barcode code {};
    QString pixCode {};
    bool standInFreeField = true;
};

// Lays slips out with the report layer, one A4 page each: the payer's receipt with the QR code of
// the PIX payment, then, past the cutting line, the bank's part with the typed line, the boxes of
// the national layout, the instructions and the Interleaved 2 of 5 bar code.
class SlipRenderer {
private:
    report::Page m_form; // the boxes and captions every slip shares, laid out once

public:
    SlipRenderer();
    report::Document layout(const SlipSheet& sheet) const;
    // Appends the sheet's page to a document of several slips.
    void append(report::Document& document, const SlipSheet& sheet) const;
    // Writes the slip to a PDF file; throws ComponentError when it cannot be written.
    void write(const SlipSheet& sheet, const QString& pdfFile) const;
    // The instruction lines printed on the slip (the PDF writer's message lines).
    static QStringList printedInstructions(const SlipTitle& title);
};

// The QR code of a text (libqrencode, level M), black modules on white with a quiet zone of four
// modules, `scale` pixels per module (pages paint it enlarged without smoothing, so one is enough).
// Throws ComponentError when the text cannot be encoded.
QImage qrImage(const QString& text, int scale = 1);

// An amount of ten-thousandths in cents, as slips show it ("1.234,56").
QString slipMoney(SlipAmount amount);

} // namespace fiscal
