#include "platform/dotmatrix/Page.h"

#include <algorithm>
#include <stdexcept>

namespace dotmatrix {

namespace {

// Rows start as wide as a line of the page can be, up to this, and double when a text needs more,
// so that few texts widen them.
constexpr int kFirstWidth = 256;
// Rows reserved for a page at once: its lines, up to as many as the printer's page length takes.
constexpr int kMaxReservedRows = 127;

// Copies the characters, control characters as blanks (they would reach the printer as commands),
// and answers the bits of all of them or'ed, which tell whether they fit the plane.
template<typename Char> char16_t copyCells(const char16_t* from, qsizetype count, Char* to)
{
    char16_t bits = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t ch = from[i];
        bits |= ch;
        to[i] = Char(ch < 0x20 || ch == 0x7F ? u' ' : ch);
    }
    return bits;
}

// The plane's rows copied into rows of another width, the new cells set to `blank`.
template<typename T>
std::vector<T> regrid(const std::vector<T>& plane, int rows, int from, int to, T blank, std::size_t reserved)
{
    std::vector<T> out;
    out.reserve(reserved);
    out.resize(std::size_t(rows) * std::size_t(to), blank);
    for (std::size_t r = 0; r < std::size_t(rows); ++r)
        std::copy_n(plane.data() + r * std::size_t(from), from, out.data() + r * std::size_t(to));
    return out;
}

// The plane holds at least `cells`; it never shrinks, so that a cleared page fills nothing again.
template<typename T> void holdCells(std::vector<T>& plane, std::size_t cells, std::size_t reserved)
{
    if (plane.size() >= cells)
        return;
    plane.reserve(std::max(reserved, cells));
    plane.resize(std::max(cells, std::min(plane.capacity(), 2 * plane.size())));
}

} // namespace

void Page::put(int line, int column, const QString& text, TFonte font, int lastColumn)
{
    if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
        return;
    const int count = int(std::min<qsizetype>(text.size(), qsizetype(lastColumn) - column + 1));
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    const std::uint8_t code = fontCode(font);
    const int row = makeRoom(line, column - 1 + count, lastColumn);
    const std::size_t at = rowStart(row) + std::size_t(column - 1);
    char16_t bits = 0;
    if (!utf16Chars_)
        bits = copyCells(from, count, latin1_.data() + at);
    if (utf16Chars_ || bits > 0xFF) {
        if (!utf16Chars_)
            keepUtf16();
        bits = copyCells(from, count, utf16_.data() + at);
    }
    if (bits >= 0x80)
        ascii_ = false;
    cover(row, column - 1, column - 1 + count, code);
}

// Lays a span over the row's spans: what it covers of others is taken off them.
void Page::cover(int row, int begin, int end, std::uint8_t code)
{
    const Span span { begin, end, code };
    const std::size_t from = std::size_t(rowSpans_[std::size_t(row)]);
    const std::size_t to = spansEnd(row);
    // Lines are mostly written left to right and top to bottom: the span goes at the end.
    if (to == spans_.size() && (from == to || spans_[to - 1].end <= begin)) {
        if (code != 0) // an empty font leaves the cells unused
            spans_.push_back(span);
        return;
    }
    std::size_t first = from;
    while (first < to && spans_[first].end <= begin)
        ++first;
    std::size_t last = first; // one past the last span it overlaps
    while (last < to && spans_[last].begin < end)
        ++last;
    Span replacement[3];
    std::size_t count = 0;
    if (first < last && spans_[first].begin < begin)
        replacement[count++] = { spans_[first].begin, begin, spans_[first].code };
    if (code != 0)
        replacement[count++] = span;
    if (first < last && spans_[last - 1].end > end)
        replacement[count++] = { end, spans_[last - 1].end, spans_[last - 1].code };
    const auto at = spans_.erase(spans_.begin() + std::ptrdiff_t(first), spans_.begin() + std::ptrdiff_t(last));
    spans_.insert(at, replacement, replacement + count);
    const int moved = int(count) - int(last - first);
    for (std::size_t r = std::size_t(row) + 1; r < std::size_t(rows_); ++r)
        rowSpans_[r] += moved;
}

std::uint8_t Page::fontCode(TFonte font)
{
    if (font.empty())
        return 0;
    const auto found = std::find(palette_.begin(), palette_.end(), font.bits());
    if (found != palette_.end())
        return std::uint8_t(1 + (found - palette_.begin()));
    // Resolved fonts are far fewer: only fonts without a pitch member or with several could fill it.
    if (palette_.size() == 255)
        throw std::invalid_argument("dotmatrix::Page: too many fonts on one page; fonts must be resolved");
    palette_.push_back(font.bits());
    return std::uint8_t(palette_.size());
}

int Page::makeRoom(int line, int cells, int lastColumn)
{
    if (cells > width_) {
        const qint64 grown = std::min<qint64>(lastColumn, std::max<qint64>(2 * qint64(width_), kFirstWidth));
        widen(int(std::max<qint64>(cells, grown)));
    }
    if (lastLine() < line)
        rowOfLine_.resize(std::size_t(line), -1);
    int& row = rowOfLine_[std::size_t(line - 1)];
    if (row >= 0)
        return row;
    row = rows_++;
    const std::size_t cellsNeeded = std::size_t(rows_) * std::size_t(width_);
    const std::size_t reserved
        = std::size_t(std::max(rows_, std::clamp(linhas, 1, kMaxReservedRows))) * std::size_t(width_);
    if (utf16Chars_)
        holdCells(utf16_, cellsNeeded, reserved);
    else
        holdCells(latin1_, cellsNeeded, reserved);
    rowSpans_.push_back(int(spans_.size()));
    return row;
}

void Page::widen(int width)
{
    if (rows_ > 0) {
        const std::size_t reserved
            = std::size_t(std::max(rows_ + 1, std::clamp(linhas, 1, kMaxReservedRows))) * std::size_t(width);
        if (utf16Chars_)
            utf16_ = regrid(utf16_, rows_, width_, width, u' ', reserved);
        else
            latin1_ = regrid(latin1_, rows_, width_, width, ' ', reserved);
    }
    width_ = width;
}

void Page::clear()
{
    rowOfLine_.clear();
    rows_ = 0;
    utf16Chars_ = false;
    ascii_ = true;
    spans_.clear();
    rowSpans_.clear();
    palette_.clear();
}

void Page::keepUtf16()
{
    const std::size_t cells = std::size_t(rows_) * std::size_t(width_);
    utf16_.resize(std::max(utf16_.size(), latin1_.capacity()));
    for (std::size_t i = 0; i < cells; ++i)
        utf16_[i] = char16_t(static_cast<unsigned char>(latin1_[i]));
    utf16Chars_ = true;
}

QString Page::text(int line) const
{
    QString out;
    forEachRun(line, [&out](const RunView& run) {
        out.resize(run.column - 1, u' ');
        if (run.utf16.isEmpty())
            out += run.latin1;
        else
            out += run.utf16;
    });
    qsizetype end = out.size();
    while (end > 0 && out[end - 1] == u' ')
        --end;
    out.truncate(end);
    return out;
}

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
