#include "platform/dotmatrix/Page.h"

#include <algorithm>

namespace dotmatrix {

namespace {

// Rows start as wide as a line of the page can be, up to this, and double when a text needs more,
// so that few texts widen them.
constexpr int kFirstWidth = 256;
// Rows reserved for a page at once: its lines, up to as many as the printer's page length takes.
constexpr int kMaxReservedRows = 127;

} // namespace

void Page::put(int line, int column, const QString& text, TFonte font, int lastColumn)
{
    if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
        return;
    const int count = int(std::min<qsizetype>(text.size(), qsizetype(lastColumn) - column + 1));
    makeRoom(line, column - 1 + count, lastColumn);
    const std::size_t at
        = std::size_t(rowOfLine_[std::size_t(line - 1)]) * std::size_t(width_) + std::size_t(column - 1);
    const char16_t* source = QStringView(text).utf16();
    char16_t* chars = chars_.data() + at;
    for (int i = 0; i < count; ++i) {
        const char16_t ch = source[i];
        // Control characters would reach the printer as commands: they print as blanks.
        chars[i] = ch < 0x20 || ch == 0x7F ? u' ' : ch;
    }
    std::fill_n(fonts_.data() + at, count, font.bits());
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
    if (rows_ == 0)
        reserve(chars_, fonts_, width_);
    row = rows_++;
    chars_.resize(std::size_t(rows_) * std::size_t(width_), u' ');
    fonts_.resize(std::size_t(rows_) * std::size_t(width_), 0);
}

void Page::reserve(std::vector<char16_t>& chars, std::vector<std::uint16_t>& fonts, int width) const
{
    const int rows = std::max(rows_ + 1, std::clamp(linhas, 1, kMaxReservedRows));
    chars.reserve(std::size_t(rows) * std::size_t(width));
    fonts.reserve(std::size_t(rows) * std::size_t(width));
}

void Page::widen(int width)
{
    if (rows_ > 0) {
        std::vector<char16_t> chars;
        std::vector<std::uint16_t> fonts;
        reserve(chars, fonts, width);
        chars.resize(std::size_t(rows_) * std::size_t(width), u' ');
        fonts.resize(std::size_t(rows_) * std::size_t(width), 0);
        for (std::size_t r = 0; r < std::size_t(rows_); ++r) {
            std::copy_n(
                chars_.data() + r * std::size_t(width_), width_, chars.data() + r * std::size_t(width));
            std::copy_n(
                fonts_.data() + r * std::size_t(width_), width_, fonts.data() + r * std::size_t(width));
        }
        chars_ = std::move(chars);
        fonts_ = std::move(fonts);
    }
    width_ = width;
}

QString Page::text(int line) const
{
    if (line < 1 || line > lastLine() || rowOfLine_[std::size_t(line - 1)] < 0)
        return QString();
    const std::size_t start = std::size_t(rowOfLine_[std::size_t(line - 1)]) * std::size_t(width_);
    const std::uint16_t* fonts = fonts_.data() + start;
    const char16_t* chars = chars_.data() + start;
    int end = width_;
    while (end > 0 && (!fonts[end - 1] || chars[end - 1] == u' '))
        --end;
    QString out(end, Qt::Uninitialized);
    QChar* to = out.data();
    for (int i = 0; i < end; ++i)
        to[i] = QChar(fonts[i] ? chars[i] : u' ');
    return out;
}

std::vector<Run> Page::runs(int line) const
{
    std::vector<Run> result;
    forEachRun(line, [&result](const RunView& run) {
        result.push_back(Run { run.column, run.font, run.text.toString() });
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
