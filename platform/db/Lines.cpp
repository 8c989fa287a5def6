/*
 * Keeps an ordered list of text lines and reports its edits to the owner through one hook, which
 * runs once the list already holds the new content. Methods that take an index check it before
 * they touch the list, so a bad index throws DatasetError and the hook stays silent. The
 * name=value methods read and write the same lines, split at the first '='.
 */
#include "platform/db/Lines.h"

#include "platform/db/Field.h"

namespace db {

const QString& Lines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw DatasetError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    return m_lines.at(index);
}

void Lines::SetStrings(int index, const QString& line)
{
    Strings(index);
    m_lines[index] = line;
    changed();
}

int Lines::Add(const QString& line)
{
    m_lines.append(line);
    changed();
    return Count() - 1;
}

void Lines::Insert(int index, const QString& line)
{
    if (index < 0 || index > Count())
        throw DatasetError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    m_lines.insert(index, line);
    changed();
}

void Lines::Delete(int index)
{
    Strings(index);
    m_lines.removeAt(index);
    changed();
}

void Lines::Clear()
{
    m_lines.clear();
    changed();
}

void Lines::SetText(const QString& text)
{
    QString normalized = text;
    // "\r\n" is replaced first, or the "\r" pass would make two breaks of it. "a\r\nb\r\n" becomes
    // "a\nb\n", splits into "a", "b" and "", and loses the last piece: two lines.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_lines = normalized.isEmpty() ? QStringList() : normalized.split(u'\n');
    if (normalized.endsWith(u'\n'))
        m_lines.removeLast();
    changed();
}

void Lines::Assign(const QStringList& lines)
{
    m_lines = lines;
    changed();
}

int Lines::IndexOf(const QString& line) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_lines.at(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Lines::IndexOfContaining(const QString& part, int from) const
{
    for (int i = qMax(0, from); i < Count(); ++i)
        if (m_lines.at(i).contains(part, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString Lines::Values(const QString& name) const
{
    for (const QString& line : m_lines) {
        const qsizetype eq = line.indexOf(u'=');
        // The first line of the name wins, and "a=b=c" reads as name "a" with value "b=c".
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Lines::SetValues(const QString& name, const QString& value)
{
    for (int i = 0; i < Count(); ++i) {
        const qsizetype eq = m_lines.at(i).indexOf(u'=');
        if (eq >= 0 && m_lines.at(i).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            // An empty value removes the line. With no line of that name it changes nothing, and
            // the hook is not called.
            if (value.isEmpty())
                m_lines.removeAt(i);
            else
                m_lines[i] = name + u'=' + value;
            changed();
            return;
        }
    }
    if (!value.isEmpty())
        Add(name + u'=' + value);
}

QString Lines::Names(int index) const
{
    const QString& line = Strings(index);
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 ? line.left(eq) : QString();
}

void Lines::changed()
{
    if (m_changed)
        m_changed();
}

} // namespace db
