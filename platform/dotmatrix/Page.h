#pragma once

// The page model: a grid of character cells per line, each cell with the font it prints in. A cell
// no text touched is unused (it prints nothing, not even a blank).

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringView>

#include "platform/dotmatrix/Fonts.h"

namespace dotmatrix {

// A run of adjacent used cells of one font on a line.
struct Run {
    int column = 1; // 1-based
    TFonte font;
    QString text;
};

// A run as the page holds it: its text points into the page and is valid while the page is not
// written to.
struct RunView {
    int column = 1; // 1-based
    TFonte font;
    QStringView text;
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
    int lastLine() const { return int(rowOfLine_.size()); }
    // The line's characters, unused cells as blanks, without trailing blanks.
    QString text(int line) const;
    std::vector<Run> runs(int line) const;
    // Calls fn(const RunView&) for each run of the line, left to right, without copying the texts.
    template<typename Fn> void forEachRun(int line, Fn&& fn) const;
    bool isEmpty() const { return rowOfLine_.empty(); }

private:
    void makeRoom(int line, int cells, int lastColumn);
    void widen(int width);
    void reserve(std::vector<char16_t>& chars, std::vector<std::uint16_t>& fonts, int width) const;

    // The cells live in rows of width_ cells, one row per line that has text, in two planes so
    // that a run's text is a slice of chars_. Lines without text have no row.
    std::vector<int> rowOfLine_; // by line - 1: index of its row, -1 for none
    int width_ = 0;
    int rows_ = 0;
    std::vector<char16_t> chars_; // unused cells hold a blank
    std::vector<std::uint16_t> fonts_; // resolved font bits; 0 = unused
};

template<typename Fn> void Page::forEachRun(int line, Fn&& fn) const
{
    if (line < 1 || line > lastLine() || rowOfLine_[std::size_t(line - 1)] < 0)
        return;
    const std::size_t start = std::size_t(rowOfLine_[std::size_t(line - 1)]) * std::size_t(width_);
    const std::uint16_t* fonts = fonts_.data() + start;
    const char16_t* chars = chars_.data() + start;
    for (int i = 0; i < width_;) {
        const std::uint16_t bits = fonts[i];
        if (!bits) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < width_ && fonts[j] == bits)
            ++j;
        fn(RunView { i + 1, TFonte::fromBits(bits), QStringView(chars + i, j - i) });
        i = j;
    }
}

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
