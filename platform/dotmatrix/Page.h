#pragma once

// The page model: a grid of character cells per line, each cell with the font it prints in.

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/dotmatrix/Fonts.h"

namespace dotmatrix {

// One character position. A cell no text touched is unused (it prints nothing, not even a blank).
struct Cell {
    char16_t ch = u' ';
    std::uint16_t font = 0; // resolved font bits; 0 = unused
};

// A run of adjacent used cells of one font on a line.
struct Run {
    int column = 1; // 1-based
    TFonte font;
    QString text;
};

class Page {
public:
    int linhas = 66; // lines a page, as the component was set when the page ended
    int colunas = 80; // columns a line
    TLpp lpp = TLpp::Seis;
    TTamanhoFonte fontePadrao = TTamanhoFonte::S10cpp;

    // Writes text from (line, column) on, overwriting what is there; characters past lastColumn
    // are dropped. `font` must be resolved (see resolveFont).
    void put(int line, int column, const QString& text, TFonte font, int lastColumn);

    // Number of lines up to the last one with a used cell.
    int lastLine() const { return int(lines_.size()); }
    // The line's characters, unused cells as blanks, without trailing blanks.
    QString text(int line) const;
    std::vector<Run> runs(int line) const;
    bool isEmpty() const { return lines_.empty(); }

private:
    std::vector<std::vector<Cell>> lines_;
};

// What one job printed: its pages in order.
struct Document {
    std::vector<Page> pages;
    bool usaGerenciadorImpr = true;
};

// The readable dump the golden files hold. Each page starts with the line "=== página N ===", then
// one line per printed line (line 1 first). Text in the page's default font is written as it is;
// text in another font is written "{FLAGS|text}", FLAGS being N negrito, I italico, S sublinhado,
// E expandido followed by the pitch (10, 12, 15, 17 or 20). "{", "}" and "\" printed by a text are
// written "\{", "\}" and "\\". Unused cells are blanks; trailing blanks are dropped.
QString dumpPage(const Page& page);
QString dumpDocument(const Document& document);
QString fontTag(TFonte resolved);

} // namespace dotmatrix
