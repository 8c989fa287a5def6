#pragma once

// The page model: a grid of character cells per line, each cell with the font it prints in. A cell
// no text touched is unused (it prints nothing, not even a blank).

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <QLatin1StringView>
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
// written to. The text is Latin-1 bytes, or UTF-16 characters on a page holding characters outside
// Latin-1 (latin1 is then empty).
struct RunView {
    int column = 1; // 1-based
    TFonte font;
    QLatin1StringView latin1;
    QStringView utf16;

    QString toString() const { return utf16.isEmpty() ? QString(latin1) : utf16.toString(); }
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
    // Lines with text, and the cells their rows hold (at least as many as the page's characters).
    int rowCount() const { return rows_; }
    std::size_t cellCount() const { return std::size_t(rows_) * std::size_t(width_); }

private:
    static constexpr std::size_t kNoRow = std::size_t(-1);
    // Where the line's row starts in the planes; kNoRow for a line without text.
    std::size_t rowStart(int line) const
    {
        if (line < 1 || line > lastLine() || rowOfLine_[std::size_t(line - 1)] < 0)
            return kNoRow;
        return std::size_t(rowOfLine_[std::size_t(line - 1)]) * std::size_t(width_);
    }
    std::uint8_t fontCode(TFonte font);
    void makeRoom(int line, int cells, int lastColumn);
    void widen(int width);
    void keepUtf16();
    std::size_t reservedCells(int width) const;

    // The cells live in rows of width_ cells, one row per line that has text (a line without text
    // has none), in planes so that a run's text is a slice of one. Characters are kept as Latin-1
    // bytes until a text brings one outside it, then as UTF-16 for the whole page; fonts as indexes
    // in the page's palette. So a cell takes two bytes on most pages.
    std::vector<int> rowOfLine_; // by line - 1: index of its row, -1 for none
    int width_ = 0;
    int rows_ = 0;
    bool utf16Chars_ = false;
    std::vector<char> latin1_; // the characters while utf16Chars_ is false; unused cells hold a blank
    std::vector<char16_t> utf16_; // the characters while it is true
    std::vector<std::uint8_t> fonts_; // 0 = unused, else 1 + index in palette_
    std::vector<std::uint16_t> palette_; // resolved font bits
};

namespace detail {

// The first index from `i` on, before `end`, whose font code is not `code`: eight cells compared at
// once, as a row is mostly long runs of one font and of unused cells.
inline int runEnd(const std::uint8_t* fonts, int i, int end, std::uint8_t code)
{
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t same = 0x0101010101010101ULL * code;
        for (; i + 8 <= end; i += 8) {
            std::uint64_t cells = 0;
            std::memcpy(&cells, fonts + i, sizeof cells);
            if (const std::uint64_t differ = cells ^ same)
                return i + (std::countr_zero(differ) >> 3);
        }
    }
    while (i < end && fonts[i] == code)
        ++i;
    return i;
}

} // namespace detail

template<typename Fn> void Page::forEachRun(int line, Fn&& fn) const
{
    const std::size_t start = rowStart(line);
    if (start == kNoRow)
        return;
    const std::uint8_t* fonts = fonts_.data() + start;
    for (int i = detail::runEnd(fonts, 0, width_, 0); i < width_; i = detail::runEnd(fonts, i, width_, 0)) {
        const std::uint8_t code = fonts[i];
        const int j = detail::runEnd(fonts, i + 1, width_, code);
        RunView run { i + 1, TFonte::fromBits(palette_[code - 1u]), {}, {} };
        if (utf16Chars_)
            run.utf16 = QStringView(utf16_.data() + start + std::size_t(i), j - i);
        else
            run.latin1 = QLatin1StringView(latin1_.data() + start + std::size_t(i), j - i);
        fn(std::as_const(run));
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
