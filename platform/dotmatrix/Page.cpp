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

bool fitsLatin1(QStringView text)
{
    char16_t bits = 0;
    for (const QChar c : text)
        bits |= c.unicode();
    return bits <= 0xFF;
}

template<typename Char> void copyCells(QStringView text, Char* to)
{
    const char16_t* from = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = from[i];
        // Control characters would reach the printer as commands: they print as blanks.
        to[i] = Char(ch < 0x20 || ch == 0x7F ? u' ' : ch);
    }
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

} // namespace

void Page::put(int line, int column, const QString& text, TFonte font, int lastColumn)
{
    if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
        return;
    const int count = int(std::min<qsizetype>(text.size(), qsizetype(lastColumn) - column + 1));
    const QStringView cells = QStringView(text).first(count);
    if (!utf16Chars_ && !fitsLatin1(cells))
        keepUtf16();
    const std::uint8_t code = fontCode(font);
    makeRoom(line, column - 1 + count, lastColumn);
    const std::size_t at = rowStart(line) + std::size_t(column - 1);
    if (utf16Chars_)
        copyCells(cells, utf16_.data() + at);
    else
        copyCells(cells, latin1_.data() + at);
    std::fill_n(fonts_.data() + at, count, code);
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

std::size_t Page::reservedCells(int width) const
{
    return std::size_t(std::max(rows_ + 1, std::clamp(linhas, 1, kMaxReservedRows))) * std::size_t(width);
}

void Page::makeRoom(int line, int cells, int lastColumn)
{
    if (cells > width_) {
        const qint64 grown = std::min<qint64>(lastColumn, std::max<qint64>(2 * qint64(width_), kFirstWidth));
        widen(int(std::max<qint64>(cells, grown)));
    }
    if (lastLine() < line)
        rowOfLine_.resize(std::size_t(line), -1);
    int& row = rowOfLine_[std::size_t(line - 1)];
    if (row >= 0)
        return;
    const std::size_t size = std::size_t(rows_ + 1) * std::size_t(width_);
    if (rows_ == 0) {
        fonts_.reserve(reservedCells(width_));
        if (utf16Chars_)
            utf16_.reserve(fonts_.capacity());
        else
            latin1_.reserve(fonts_.capacity());
    }
    row = rows_++;
    fonts_.resize(size, 0);
    if (utf16Chars_)
        utf16_.resize(size, u' ');
    else
        latin1_.resize(size, ' ');
}

void Page::widen(int width)
{
    if (rows_ > 0) {
        const std::size_t reserved = reservedCells(width);
        fonts_ = regrid(fonts_, rows_, width_, width, std::uint8_t(0), reserved);
        if (utf16Chars_)
            utf16_ = regrid(utf16_, rows_, width_, width, u' ', reserved);
        else
            latin1_ = regrid(latin1_, rows_, width_, width, ' ', reserved);
    }
    width_ = width;
}

void Page::keepUtf16()
{
    utf16_.reserve(latin1_.capacity());
    for (const char c : latin1_)
        utf16_.push_back(char16_t(static_cast<unsigned char>(c)));
    latin1_ = std::vector<char>();
    utf16Chars_ = true;
}

QString Page::text(int line) const
{
    const std::size_t start = rowStart(line);
    if (start == kNoRow)
        return QString();
    const std::uint8_t* fonts = fonts_.data() + start;
    QString out(width_, Qt::Uninitialized);
    QChar* to = out.data();
    const auto copy = [&](const auto* chars) {
        for (int i = 0; i < width_; ++i)
            to[i] = QChar(fonts[i] ? char16_t(chars[i]) : u' ');
    };
    if (utf16Chars_)
        copy(utf16_.data() + start);
    else
        copy(reinterpret_cast<const unsigned char*>(latin1_.data()) + start);
    qsizetype end = out.size();
    while (end > 0 && to[end - 1] == u' ')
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
