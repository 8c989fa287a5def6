#include "platform/ui/TextWrap.h"

#include <QRegularExpression>

namespace ui {

namespace {

void wrapLine(QStringView line, int width, QStringList& out)
{
    while (line.size() > width) {
        // The last blank at or before the width: the line may end just before it.
        qsizetype cut = -1;
        for (qsizetype i = width; i > 0; --i) {
            if (line[i] == u' ') {
                cut = i;
                break;
            }
        }
        qsizetype end = cut;
        while (end > 0 && line[end - 1] == u' ')
            --end;
        if (cut < 0 || end == 0) {
            // No blank after a word within the width: the word is cut.
            out << line.left(width).toString();
            line = line.mid(width);
            continue;
        }
        out << line.left(end).toString();
        qsizetype next = cut;
        while (next < line.size() && line[next] == u' ')
            ++next;
        line = line.mid(next);
        if (line.isEmpty())
            return;
    }
    out << line.toString();
}

} // namespace

QStringList wrapText(const QString& text, int width)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(breaks);
    for (const QString& line : lines) {
        if (width < 1)
            out << line;
        else
            wrapLine(line, width, out);
    }
    return out;
}

} // namespace ui
