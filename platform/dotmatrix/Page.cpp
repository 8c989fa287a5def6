#include "platform/dotmatrix/Page.h"

namespace dotmatrix {

void Page::put(int line, int column, const QString& text, TFonte font, int lastColumn)
{
    if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
        return;
    const int count = std::min<int>(int(text.size()), lastColumn - column + 1);
    if (int(lines_.size()) < line)
        lines_.resize(std::size_t(line));
    std::vector<Cell>& cells = lines_[std::size_t(line - 1)];
    if (int(cells.size()) < column - 1 + count)
        cells.resize(std::size_t(column - 1 + count));
    const std::uint16_t bits = font.bits();
    for (int i = 0; i < count; ++i) {
        char16_t ch = text[i].unicode();
        // Control characters would reach the printer as commands: they print as blanks.
        if (ch < 0x20 || ch == 0x7F)
            ch = u' ';
        cells[std::size_t(column - 1 + i)] = Cell { ch, bits };
    }
}

QString Page::text(int line) const
{
    if (line < 1 || line > lastLine())
        return QString();
    const std::vector<Cell>& cells = lines_[std::size_t(line - 1)];
    QString out;
    out.reserve(qsizetype(cells.size()));
    for (const Cell& c : cells)
        out += QChar(c.font ? c.ch : u' ');
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

std::vector<Run> Page::runs(int line) const
{
    std::vector<Run> result;
    if (line < 1 || line > lastLine())
        return result;
    const std::vector<Cell>& cells = lines_[std::size_t(line - 1)];
    for (std::size_t i = 0; i < cells.size();) {
        if (!cells[i].font) {
            ++i;
            continue;
        }
        Run run;
        run.column = int(i) + 1;
        run.font = TFonte::fromBits(cells[i].font);
        const std::uint16_t bits = cells[i].font;
        std::size_t j = i;
        while (j < cells.size() && cells[j].font == bits)
            ++j;
        run.text.reserve(qsizetype(j - i));
        for (std::size_t k = i; k < j; ++k)
            run.text += QChar(cells[k].ch);
        result.push_back(std::move(run));
        i = j;
    }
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
