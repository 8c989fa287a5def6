/*
 * Keeps a page as whole texts plus spans telling which characters of them show. Texts are appended
 * to ascii_ or wide_ and stay there until clear(); overwriting alters spans, not characters. put()
 * and putPrintable() turn a text into a span, rowFor() finds its row, lay() spares used cells
 * under blanks, and cover() edits spans_. Spans of a row are sorted and never overlap, which the
 * readers rely on: text(), runs() and the dumps all read through forEachRun().
 */
#include "platform/dotmatrix/Page.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dotmatrix/Narrow_p.h"

namespace dotmatrix {

QString RunView::toString() const
{
    // Bytes in `ascii` were checked as printable when stored, so control characters can turn up in
    // `text` alone. Each is swapped for one blank, which keeps later characters in their columns.
    if (text.isNull())
        return QString(ascii);
    QString out = text.toString();
    for (QChar& c : out)
        if (isControl(c.unicode()))
            c = u' ';
    return out;
}

void Page::put(int line, int column, const QString& text, TFonte font, int lastColumn)
{
    if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
        return;
    // Cells left up to the last column: with lastColumn 80, a text of 10 characters at column 78
    // keeps 3. The sum is done in qsizetype so that a very large lastColumn does not overflow int.
    const int count = int(std::min<qsizetype>(text.size(), qsizetype(lastColumn) - column + 1));
    const std::uint8_t code = fontCode(font);
    cells_ += std::size_t(count);
    const auto* from = reinterpret_cast<const char16_t*>(text.constData());
    // Written as bytes while each character is printable ASCII (0x20 to 0x7E); any other makes the
    // text keep its 16-bit characters.
    const qsizetype at = ascii_.size();
    // Room is made first and the text narrowed straight into it. When a character does not fit,
    // the bytes are cut off again below and the span points into wide_ instead.
    ascii_.resize(at + count);
    char* to = ascii_.data() + at;
    const bool outside = !detail::narrowPrintable(from, count, to);
    Span span { column - 1, column - 1 + count, std::size_t(at), code, outside };
    if (span.wide) {
        ascii_.resize(at);
        span.offset = wide_.size();
        wide_.insert(wide_.end(), from, from + count);
    }
    lay(rowFor(line), span);
}

void Page::putPrintable(int line, int column, QLatin1StringView text, TFonte font)
{
    const int count = int(text.size());
    const std::uint8_t code = fontCode(font);
    cells_ += std::size_t(count);
    const qsizetype at = ascii_.size();
    ascii_.append(text.data(), count);
    lay(rowFor(line), Span { column - 1, column - 1 + count, std::size_t(at), code, false });
}

bool Page::blankAt(const Span& span, int cell) const
{
    const std::size_t at = span.offset + std::size_t(cell - span.begin);
    return span.wide ? wide_[at] == u' ' : ascii_[qsizetype(at)] == ' ';
}

// Blanks print no ink: where a text's blanks fall on used cells, those cells keep what they show,
// as on paper; the text's other characters replace what is under them.
void Page::lay(int row, const Span& span)
{
    const std::size_t from = std::size_t(rowSpans_[std::size_t(row)]);
    const std::size_t to = spansEnd(row);
    // Most texts land right of everything on their line: nothing lies under them.
    if (from == to || spans_[to - 1].end <= span.begin) {
        cover(row, span);
        return;
    }
    bool overlaps = false;
    for (std::size_t s = from; s < to && !overlaps; ++s)
        overlaps = spans_[s].begin < span.end && spans_[s].end > span.begin;
    // With an empty font (code 0) there is nothing to draw: cover() then just takes the cells off
    // whatever used them, blanks included.
    if (!overlaps || span.code == 0) {
        cover(row, span);
        return;
    }
    bool anyBlank = false;
    for (int c = span.begin; c < span.end && !anyBlank; ++c)
        anyBlank = blankAt(span, c);
    if (!anyBlank) {
        cover(row, span);
        return;
    }
    // The used cells before the text is laid: the blanks go only where none is.
    std::vector<std::pair<int, int>> used;
    // Clipped to the new text and in ascending order, as the row's spans are. This has to be a
    // copy, because cover() changes spans_ while the pieces are being laid.
    for (std::size_t s = from; s < to; ++s)
        if (spans_[s].begin < span.end && spans_[s].end > span.begin)
            used.emplace_back(std::max(spans_[s].begin, span.begin), std::min(spans_[s].end, span.end));
    auto piece = [&span](int begin, int end) {
        Span p = span;
        p.offset += std::size_t(begin - span.begin);
        p.begin = begin;
        p.end = end;
        return p;
    };
    // `next` moves forward and never back, so usedAt() must be asked about cells in ascending
    // order, as the loop below does; asking twice about the same cell is fine.
    std::size_t next = 0;
    auto usedAt = [&](int cell) {
        while (next < used.size() && used[next].second <= cell)
            ++next;
        return next < used.size() && used[next].first <= cell;
    };
    // Cuts the text into stretches that are either laid or skipped. "A B" at column 1 over an "x"
    // in column 2 gives the pieces "A" (cell 0) and "B" (cell 2), so the line shows "AxB".
    for (int c = span.begin; c < span.end;) {
        const bool keep = blankAt(span, c) && usedAt(c);
        int end = c + 1;
        while (end < span.end && (blankAt(span, end) && usedAt(end)) == keep)
            ++end;
        if (!keep)
            cover(row, piece(c, end));
        c = end;
    }
}

// Lays a span over the row's spans: what it covers of others is taken off them.
void Page::cover(int row, const Span& span)
{
    const std::size_t from = std::size_t(rowSpans_[std::size_t(row)]);
    const std::size_t to = spansEnd(row);
    // Lines are mostly written left to right and top to bottom: the span goes at the end.
    if (to == spans_.size() && (from == to || spans_[to - 1].end <= span.begin)) {
        if (span.code != 0) // an empty font leaves the cells unused
            spans_.push_back(span);
        return;
    }
    // [first, last) are the spans the new one overlaps; when it overlaps none the range is empty
    // and marks where the new span belongs in column order.
    std::size_t first = from;
    while (first < to && spans_[first].end <= span.begin)
        ++first;
    std::size_t last = first; // one past the last span it overlaps
    while (last < to && spans_[last].begin < span.end)
        ++last;
    // Three at most: what remains left of the new span, the span itself, what remains right.
    // Laying [3, 5) over [0, 10) gives [0, 3), [3, 5) and [5, 10), the last with its offset moved
    // by 5 so that it still shows its own characters.
    Span replacement[3];
    std::size_t count = 0;
    if (first < last && spans_[first].begin < span.begin) {
        replacement[count] = spans_[first];
        replacement[count++].end = span.begin;
    }
    if (span.code != 0)
        replacement[count++] = span;
    if (first < last && spans_[last - 1].end > span.end) {
        Span right = spans_[last - 1];
        right.offset += std::size_t(span.end - right.begin);
        right.begin = span.end;
        replacement[count++] = right;
    }
    const auto at
        = spans_.erase(spans_.begin() + std::ptrdiff_t(first), spans_.begin() + std::ptrdiff_t(last));
    spans_.insert(at, replacement, replacement + count);
    // Later rows start further on by the net change: one span replaced by three moves them by 2.
    // Without this they would read their neighbours' spans.
    const int moved = int(count) - int(last - first);
    for (std::size_t r = std::size_t(row) + 1; r < std::size_t(rows_); ++r)
        rowSpans_[r] += moved;
}

// Code 0 is kept for the empty font, so palette codes run from 1 to 255 and fit the byte in Span.
// A text in the same font as the one before skips the palette search.
std::uint8_t Page::fontCode(TFonte font)
{
    if (font.empty())
        return 0;
    if (lastCode_ != 0 && lastFont_ == font.bits())
        return lastCode_;
    lastFont_ = font.bits();
    lastCode_ = fontCodeOf(font);
    return lastCode_;
}

std::uint8_t Page::fontCodeOf(TFonte font)
{
    const auto found = std::find(palette_.begin(), palette_.end(), font.bits());
    if (found != palette_.end())
        return std::uint8_t(1 + (found - palette_.begin()));
    // Resolved fonts are far fewer: only fonts without a pitch member or with several could fill it.
    if (palette_.size() == 255)
        throw std::invalid_argument("dotmatrix::Page: too many fonts on one page; fonts must be resolved");
    palette_.push_back(font.bits());
    return std::uint8_t(palette_.size());
}

int Page::rowFor(int line)
{
    if (lastLine_ < line) {
        if (rowOfLine_.size() < std::size_t(line))
            rowOfLine_.resize(std::max<std::size_t>(std::size_t(line),
                                  std::max(std::size_t(std::max(linhas, 1)), 2 * rowOfLine_.size())),
                -1);
        lastLine_ = line;
    }
    int& row = rowOfLine_[std::size_t(line - 1)];
    if (row < 0) {
        row = rows_++;
        rowSpans_.push_back(int(spans_.size()));
    }
    return row;
}

void Page::clear()
{
    // Entries past lastLine_ are still -1, so this must run before lastLine_ is reset.
    std::fill(rowOfLine_.begin(), rowOfLine_.begin() + lastLine_, -1);
    lastLine_ = 0;
    rows_ = 0;
    cells_ = 0;
    ascii_.resize(0);
    wide_.clear();
    // The remembered code is an index into the palette emptied below; kept, it would point the
    // next page's first text at a missing entry.
    lastCode_ = 0;
    spans_.clear();
    rowSpans_.clear();
    palette_.clear();
}

QString Page::text(int line) const
{
    QString out;
    forEachRun(line, [&out](const RunView& run) {
        // Pads the gap before the run with blanks, up to the cell left of its column.
        out.resize(run.column - 1, u' ');
        out += run.toString();
    });
    qsizetype end = out.size();
    while (end > 0 && out[end - 1] == u' ')
        --end;
    out.truncate(end);
    return out;
}

// Copies each run's text, since a RunView is valid just during the callback.
std::vector<Run> Page::runs(int line) const
{
    std::vector<Run> result;
    forEachRun(line, [&result](const RunView& run) {
        result.push_back(Run { run.column, run.font, run.toString() });
    });
    return result;
}

QString fontTag(TFonte f)
{
    QString tag;
    if (f.has(TTipoFonte::negrito))
        tag += u'N';
    if (f.has(TTipoFonte::italico))
        tag += u'I';
    if (f.has(TTipoFonte::sublinhado))
        tag += u'S';
    if (f.has(TTipoFonte::expandido))
        tag += u'E';
    if (f.has(TTipoFonte::comp20))
        tag += QStringLiteral("20");
    else if (f.has(TTipoFonte::comp17))
        tag += QStringLiteral("17");
    else if (f.has(TTipoFonte::comp15))
        tag += QStringLiteral("15");
    else if (f.has(TTipoFonte::comp12))
        tag += QStringLiteral("12");
    else
        tag += QStringLiteral("10");
    return tag;
}

namespace {

QString escaped(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u'{' || c == u'}' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString dumpPage(const Page& page)
{
    const TFonte plain = resolveFont(TFonte(), page.fontePadrao);
    QString out;
    for (int line = 1; line <= page.lastLine(); ++line) {
        QString row;
        int column = 1;
        for (const Run& run : page.runs(line)) {
            row += QString(run.column - column, u' ');
            if (run.font == plain)
                row += escaped(run.text);
            else
                row += u'{' + fontTag(run.font) + u'|' + escaped(run.text) + u'}';
            column = run.column + int(run.text.size());
        }
        // Trims gaps and default-font blanks; a marked run ends in "}", so blanks inside it stay.
        while (row.endsWith(u' '))
            row.chop(1);
        out += row;
        out += u'\n';
    }
    return out;
}

QString dumpDocument(const Document& document)
{
    QString out;
    int number = 1;
    for (const Page& page : document.pages) {
        out += QStringLiteral("=== página %1 ===\n").arg(number++);
        out += dumpPage(page);
    }
    return out;
}

} // namespace dotmatrix
