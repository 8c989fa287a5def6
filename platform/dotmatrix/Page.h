#pragma once

// The page model: a grid of character cells per line, each cell with the font it prints in. A cell
// no text touched is unused (it prints nothing, not even a blank).

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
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

// Control characters would reach the printer as commands: a page prints them as blanks.
inline bool isControl(char16_t ch)
{
    return ch < 0x20 || ch == 0x7F;
}

// A run as the page holds it, valid during the call that hands it over. A text of printable ASCII
// alone is in `ascii`; any other is in `text` as it was written, control characters not yet made
// blanks (`ascii` then empty).
struct RunView {
    int column = 1; // 1-based
    TFonte font;
    QLatin1StringView ascii;
    QStringView text;

    qsizetype size() const { return text.isNull() ? ascii.size() : text.size(); }
    // The text as it prints, control characters as blanks.
    QString toString() const;
};

class Page {
public:
    int linhas = 66; // lines a page, as the component was set when the page ended
    int colunas = 80; // columns a line
    TLpp lpp = TLpp::Seis;
    TTamanhoFonte fontePadrao = TTamanhoFonte::S10cpp;

    // Writes text from (line, column) on, overwriting what is there, except that a blank written
    // over a used cell leaves the cell as it is (a blank prints no ink); characters past
    // lastColumn are dropped. `font` must be resolved (see resolveFont).
    void put(int line, int column, const QString& text, TFonte font, int lastColumn);
    // The same for a text of printable ASCII alone already cut at the last column (line and column
    // at least 1, the text not empty), as an output that encoded it at once gives it back.
    void putPrintable(int line, int column, QLatin1StringView text, TFonte font);

    // Number of lines up to the last one with a used cell.
    int lastLine() const { return lastLine_; }
    // The line's characters, unused cells as blanks, without trailing blanks.
    QString text(int line) const;
    std::vector<Run> runs(int line) const;
    // Calls fn(const RunView&) for each run of the line, left to right, without copying the texts
    // of runs that one text wrote.
    template<typename Fn> void forEachRun(int line, Fn&& fn) const;
    bool isEmpty() const { return lastLine_ == 0; }
    // Takes every text off the page, keeping its storage for the next page written into it.
    void clear();
    // Lines with text, and at least as many cells as the page's characters.
    int rowCount() const { return rows_; }
    std::size_t cellCount() const { return cells_; }

private:
    // Cells of one font next to each other that one text wrote: [begin, end) of the row shows
    // the characters of ascii_ (or of wide_ when `wide`) from `offset` on.
    struct Span {
        int begin;
        int end;
        std::size_t offset;
        std::uint8_t code; // 1 + index in palette_
        bool wide;
    };
    void view(const Span& span, RunView& run) const
    {
        if (span.wide)
            run.text = QStringView(wide_.data() + span.offset, span.end - span.begin);
        else
            run.ascii = QLatin1StringView(ascii_.constData() + span.offset, span.end - span.begin);
    }

    // The line's row; -1 for a line without text.
    int rowOf(int line) const
    {
        return line < 1 || line > lastLine() ? -1 : rowOfLine_[std::size_t(line - 1)];
    }
    std::uint8_t fontCode(TFonte font);
    std::uint8_t fontCodeOf(TFonte font);
    int rowFor(int line);
    // Lays a text's span on its row: its blanks leave used cells as they are (see put).
    void lay(int row, const Span& span);
    bool blankAt(const Span& span, int cell) const;
    // Lays the span over the row's spans, taking off them what it covers.
    void cover(int row, const Span& span);
    // Where the row's spans end in spans_.
    std::size_t spansEnd(int row) const
    {
        return row + 1 < rows_ ? std::size_t(rowSpans_[std::size_t(row) + 1]) : spans_.size();
    }

    // A line with text has a row of spans, in order and apart; a cell no span covers is unused.
    // Each text is appended whole to the page's characters, so that writing one costs a copy and
    // no work per cell; text written over stays there unused until the page is cleared. Texts of
    // printable ASCII, nearly all that forms print, are kept as bytes: the printer's output copies
    // them as they are.
    // By line - 1: index of its row, -1 for none; longer than lastLine_ (the last line with text)
    // as it grows in steps, so that a page written line after line does not grow it for each.
    std::vector<int> rowOfLine_;
    int lastLine_ = 0;
    int rows_ = 0;
    std::size_t cells_ = 0;
    QByteArray ascii_;
    std::vector<char16_t> wide_;
    std::uint16_t lastFont_ = 0; // the font of the last code found, for the next text
    std::uint8_t lastCode_ = 0;
    std::vector<Span> spans_; // every row's spans, row after row
    std::vector<int> rowSpans_; // by row: where its spans start in spans_
    std::vector<std::uint16_t> palette_; // resolved font bits
};

template<typename Fn> void Page::forEachRun(int line, Fn&& fn) const
{
    const int row = rowOf(line);
    if (row < 0)
        return;
    const std::size_t last = spansEnd(row);
    for (std::size_t s = std::size_t(rowSpans_[std::size_t(row)]); s < last;) {
        const Span& first = spans_[s];
        RunView run { first.begin + 1, TFonte::fromBits(palette_[first.code - 1u]), {}, {} };
        view(first, run);
        // Spans of one font that touch make one run.
        QString joined;
        for (++s; s < last && spans_[s].begin == spans_[s - 1].end && spans_[s].code == first.code; ++s) {
            if (joined.isNull())
                joined = run.text.isNull() ? QString(run.ascii) : run.text.toString();
            RunView next;
            view(spans_[s], next);
            if (next.text.isNull())
                joined += next.ascii;
            else
                joined += next.text;
        }
        if (!joined.isNull()) {
            run.ascii = {};
            run.text = joined;
        }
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
