#pragma once

// The coupon tape as the point of sale stores it: rich text (RTF) of coloured, bold or regular
// lines. Written in plain ASCII: letters of code page 1252 as \'xx, any other character as \uN,
// so that no character is lost whatever the column's code page.

#include <vector>

#include <QString>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

namespace fita {

struct Linha {
    QString texto;
    ui::TColor cor = ui::clBlack;
    bool negrito = false;
    bool operator==(const Linha&) const = default;
};

std::vector<Linha> linhas(const ui::RichEdit& painel);
QString escreveRtf(const std::vector<Linha>& linhas);
// The lines of a stored text: RTF read for its lines, colours and weight; any other text a black
// line per line.
std::vector<Linha> leRtf(const QString& texto);
// The stored text with the lines after it. A stored RTF keeps all its own content (fonts, styles,
// colours): the colours the lines need join the end of its colour table.
QString juntaRtf(const QString& guardado, const std::vector<Linha>& novas);

} // namespace fita
