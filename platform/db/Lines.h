#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace db {

// A list of text lines: the SQL of a query or an update statement, the parameter list of a
// database. Every change calls the owner's change hook (a query closes itself when its SQL changes).
class Lines {
public:
    Lines() = default;
    explicit Lines(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    int Count() const { return static_cast<int>(m_lines.size()); }
    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString& line);

    int Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();

    // All lines joined with "\n" (no final line break); setting it replaces the lines whole.
    QString Text() const { return m_lines.join(u'\n'); }
    void SetText(const QString& text);
    void Assign(const QStringList& lines);
    void Assign(const Lines& other) { Assign(other.m_lines); }
    const QStringList& List() const { return m_lines; }

    // Index of the line equal to the text (case-insensitive), or -1.
    int IndexOf(const QString& line) const;
    // Index of the first line that contains the text (case-insensitive), or -1.
    int IndexOfContaining(const QString& part, int from = 0) const;

    // name=value lines.
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    QString Names(int index) const;

private:
    void changed();
    QStringList m_lines;
    std::function<void()> m_changed;
};

} // namespace db
