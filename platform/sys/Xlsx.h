#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sys {

// One typed spreadsheet cell.
class Cell {
public:
    enum class Type { Empty, Text, Integer, Float, Date, DateTime };

    Cell() = default;
    static Cell text(QString value);
    static Cell integer(qint64 value);
    // `format` is a spreadsheet number format such as "#,##0.00"; empty for the general format.
    static Cell number(double value, QString format = {});
    // `format` defaults to "dd/mm/yyyy" for dates and "dd/mm/yyyy hh:mm:ss" for date-times.
    static Cell date(QDate value, QString format = {});
    static Cell dateTime(QDateTime value, QString format = {});

    Type type() const { return m_type; }
    const QString& textValue() const { return m_text; }
    qint64 integerValue() const { return m_integer; }
    double numberValue() const { return m_number; }
    const QDateTime& dateTimeValue() const { return m_dateTime; }
    const QString& format() const { return m_format; }

private:
    Type m_type = Type::Empty;
    QString m_text;
    qint64 m_integer = 0;
    double m_number = 0;
    QDateTime m_dateTime;
    QString m_format;
};

using Row = std::vector<Cell>;

// A sheet as a whole: its name, the header row of display labels and the rows under it.
struct Table {
    QString sheetName;
    QStringList header;
    std::vector<Row> rows;
};

// Writes an XLSX workbook sheet by sheet and row by row, keeping little in memory, so that a
// dataset or a grid view can be fed through it as it is read. The file is built aside and replaces
// `path` only when close() succeeds; a writer destroyed without close() leaves no file behind.
//
// Cells are written as their types say, with these exceptions that keep every value exact: an
// integer of 15 digits or more (more than a spreadsheet number holds) and a date outside the years
// 1900 to 9999 are written as text; a float that is not finite is written empty; a text longer than
// a cell holds (32,767 characters) throws.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString& path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Starts a sheet; its first row is the header. Throws sys::Error for a name a spreadsheet
    // refuses (empty, over 31 characters, one of []:*?/\, or used twice).
    void addSheet(const QString& name, const QStringList& header = {});
    // The next row of the current sheet. Throws sys::Error past the sheet's last row or column.
    void addRow(const Row& cells);
    // Writes the file. Throws sys::Error when it cannot be written.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Writes the tables, one sheet each, into the file at `path`.
void writeXlsx(const QString& path, const std::vector<Table>& tables);

} // namespace sys
