/*
 * Translates an edit mask into a Qt input mask and, alongside it, records which positions of the
 * shown text are fixed literals. One function hands out the Qt mask for an editor; the other uses
 * the record to pull the value back out of the text that editor shows. Each call parses the mask
 * afresh, so nothing is shared between calls, and both must be given the same mask for the
 * positions to line up.
 */
#include <vector>

#include <QStringList>

#include "platform/ui/Mask_p.h"

namespace ui::detail {

namespace {

struct Mask {
    QString qt;
    // Case switches and escaping backslashes add characters to qt but no entry here, so an index
    // into this vector is not an index into qt.
    std::vector<bool> literal; // per position of the text shown
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');
};

Mask parse(const QString& editMask)
{
    Mask m;
    // "picture;saveLiterals;blank": the fields are split at the semicolons the picture does not
    // escape; an empty blank field keeps the underscore.
    QStringList fields { QString() };
    // The backslash stays in the picture so that the second loop can still see the escape. After
    // the third field starts, a further semicolon is ordinary text, so "00;0;;" makes ';' the
    // blank.
    for (int i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == QLatin1Char('\\') && i + 1 < editMask.size() && fields.size() == 1) {
            fields.back() += editMask[i];
            fields.back() += editMask[++i];
        } else if (editMask[i] == QLatin1Char(';') && fields.size() < 3) {
            fields << QString();
        } else {
            fields.back() += editMask[i];
        }
    }
    const QString picture = fields[0];
    if (fields.size() > 1)
        m.saveLiterals = fields[1].trimmed() != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty())
        m.blank = fields[2][0];
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        auto input = [&](char q) {
            m.qt += QLatin1Char(q);
            m.literal.push_back(false);
        };
        // A literal may be a code to Qt without being one here: 'N' in a picture becomes "\N" in
        // qt, yet still counts as one shown position.
        auto literal = [&](QChar l) {
            if (qtSpecial.contains(l))
                m.qt += QLatin1Char('\\');
            m.qt += l;
            m.literal.push_back(true);
        };
        switch (c.unicode()) {
        // The two digit codes trade places, because Qt's 9 demands a digit and its 0 lets the
        // position stay empty: "09" turns into "90".
        case '0':
            input('9');
            break;
        case '9':
            input('0');
            break;
        case '#':
            input('#');
            break;
        case 'L':
            input('A');
            break;
        case 'l':
            input('a');
            break;
        case 'A':
            input('N');
            break;
        case 'a':
            input('n');
            break;
        case 'C':
            input('X');
            break;
        case 'c':
            input('x');
            break;
        case '>':
            m.qt += QLatin1Char('>');
            break;
        case '<':
            if (i + 1 < picture.size() && picture[i + 1] == QLatin1Char('>')) {
                m.qt += QLatin1Char('!');
                ++i;
            } else {
                m.qt += QLatin1Char('<');
            }
            break;
        case '!':
            break;
        case '_':
            literal(QLatin1Char(' '));
            break;
        case '\\':
            if (i + 1 < picture.size())
                literal(picture[++i]);
            break;
        default:
            literal(c);
            break;
        }
    }
    // An empty picture gets no blank suffix, so the mask stays empty instead of becoming a bare
    // ";_".
    if (!m.qt.isEmpty())
        m.qt += QLatin1Char(';') + m.blank;
    return m;
}

} // namespace

QString qtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return {};
    return parse(editMask).qt;
}

QString maskedValue(const QString& editMask, const QString& shown)
{
    const Mask m = parse(editMask);
    QString value;
    // With "00/00;0;_" and "12/3_" shown, the slash and the blank drop out and "123" is left; with
    // "1" as the second field it is "12/3". Positions past the record count as input.
    for (int i = 0; i < shown.size(); ++i) {
        const bool isLiteral = i < static_cast<int>(m.literal.size()) && m.literal[static_cast<size_t>(i)];
        if (isLiteral) {
            if (m.saveLiterals)
                value += shown[i];
        } else if (shown[i] != m.blank) {
            value += shown[i];
        }
    }
    // Nothing typed leaves no value, also when the literals are kept.
    bool typed = false;
    // Spaces do not count as typed here, although the loop above copies them into the value, so a
    // date showing only spaces and slashes yields a null string.
    for (int i = 0; i < shown.size(); ++i)
        if (!(i < static_cast<int>(m.literal.size()) && m.literal[static_cast<size_t>(i)])
            && shown[i] != m.blank && shown[i] != QLatin1Char(' '))
            typed = true;
    return typed ? value : QString();
}

} // namespace ui::detail
