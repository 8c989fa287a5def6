#pragma once

// The page model: a grid of character cells per line, each cell with the font it prints in. A cell
// no text touched is unused (it prints nothing, not even a blank).

#include <cstdint>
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
    // Takes every text off the page, keeping its storage for the next page written into it.
    void clear();
    // Lines with text, and the cells their rows hold (at least as many as the page's characters).
    int rowCount() const { return rows_; }
    std::size_t cellCount() const { return std::size_t(rows_) * std::size_t(width_); }
    // True when every character on the page is ASCII.
    bool isAscii() const { return ascii_; }

private:
    // Cells of one font next to each other, as texts put them: [begin, end) of the row.
    struct Span {
        int begin;
        int end;
        std::uint8_t code; // 1 + index in palette_
    };

    // Where the line's row starts in the planes; -1 for a line without text.
    int rowOf(int line) const
    {
        return line < 1 || line > lastLine() ? -1 : rowOfLine_[std::size_t(line - 1)];
    }
    std::size_t rowStart(int row) const { return std::size_t(row) * std::size_t(width_); }
    std::uint8_t fontCode(TFonte font);
    int makeRoom(int line, int cells, int lastColumn);
    void widen(int width);
    void keepUtf16();
    // Lays the span [begin, end) of the font `code` over the row's spans.
    void cover(int row, int begin, int end, std::uint8_t code);
    // Where the row's spans end in spans_.
    std::size_t spansEnd(int row) const
    {
        return row + 1 < rows_ ? std::size_t(rowSpans_[std::size_t(row) + 1]) : spans_.size();
    }

    // The characters live in rows of width_ cells, one row per line that has text (a line without
    // text has none), in one plane so that a run's text is a slice of it: as Latin-1 bytes until a
    // text brings a character outside it, then as UTF-16 for the whole page. Which cells are used,
    // and in which font, is kept as spans per row, in order: a cell no span covers is unused, and
    // its character is never read. The planes keep their size when the page is cleared, so that a
    // page written again reuses them without filling them first.
    std::vector<int> rowOfLine_; // by line - 1: index of its row, -1 for none
    int width_ = 0;
    int rows_ = 0;
    bool utf16Chars_ = false;
    bool ascii_ = true;
    std::vector<char> latin1_; // the characters while utf16Chars_ is false
    std::vector<char16_t> utf16_; // the characters while it is true
    std::vector<Span> spans_; // every row's spans, row after row
    std::vector<int> rowSpans_; // by row: where its spans start in spans_
    std::vector<std::uint16_t> palette_; // resolved font bits
};

template<typename Fn> void Page::forEachRun(int line, Fn&& fn) const
{
    const int row = rowOf(line);
    if (row < 0)
        return;
    const std::size_t start = rowStart(row);
    const std::size_t last = spansEnd(row);
    for (std::size_t s = std::size_t(rowSpans_[std::size_t(row)]); s < last;) {
        // Spans of one font that touch make one run.
        const Span& first = spans_[s];
        int end = first.end;
        for (++s; s < last && spans_[s].begin == end && spans_[s].code == first.code; ++s)
            end = spans_[s].end;
        RunView run { first.begin + 1, TFonte::fromBits(palette_[first.code - 1u]), {}, {} };
        if (utf16Chars_)
            run.utf16 = QStringView(utf16_.data() + start + std::size_t(first.begin), end - first.begin);
        else
            run.latin1 = QLatin1StringView(latin1_.data() + start + std::size_t(first.begin), end - first.begin);
        fn(std::as_const(run));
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
