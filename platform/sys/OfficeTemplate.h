#pragma once

#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace sys {

// A word-processor template (ODT or DOCX, as stored in a table's column) whose "<<NAME>>" markers
// are filled with texts. The parts that hold text (ODT: content.xml, styles.xml with the headers
// and footers; DOCX: word/document.xml, its headers, footers and notes) are read once: a marker the
// word processor split over several runs or spans of a paragraph is joined into the run where it
// starts, which keeps that run's formatting. Filling writes a copy of the archive with those parts
// replaced and every other entry copied as it is. Nothing in a template runs: its macros are never
// executed. Values are text: "<" and "&" stay characters, and characters XML cannot hold are left
// out.
class OfficeTemplate {
public:
    enum class Format { Odt, Docx };

    // Throws sys::Error naming what is wrong: a legacy binary Word document (.doc), which no
    // library here can write, bytes that are no ODT or DOCX text document, a part that is no XML.
    explicit OfficeTemplate(const QByteArray& bytes);

    Format format() const { return m_format; }
    // The names of the markers, in the order of the parts, each once.
    QStringList markers() const;

    // The filled archive. A marker whose name has no value stays as it stands.
    QByteArray fill(const QHash<QString, QString>& values) const;
    // Writes the filled archive as a new file, all or nothing (sys::Error when it cannot).
    void fillTo(const QString& path, const QHash<QString, QString>& values) const;
    // The preview: writes the filled copy as fillTo does and opens it with the program the desktop
    // gives its kind (the office program's own window when one is installed).
    void openFilled(const QString& path, const QHash<QString, QString>& values) const;

private:
    // A part with markers, cut at them: text[0] marker[0] text[1] ... marker[n-1] text[n]; a marker
    // is the index of its name.
    struct Part {
        QString entry;
        std::vector<QByteArray> texts;
        std::vector<int> markers;
    };

    QByteArray m_bytes;
    Format m_format = Format::Odt;
    std::vector<Part> m_parts;
    QStringList m_names;
};

} // namespace sys
