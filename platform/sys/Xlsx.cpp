/*
 * Builds XLSX files from typed cells through libxlsxwriter, which is loaded at run time. A Cell
 * carries its type, value and number format; XlsxWriter turns rows of them into library calls at
 * the current sheet and row, which Impl tracks. The order is addSheet, then addRow for its rows,
 * further sheets likewise, then close. The library works on a part file in the target's folder,
 * and close renames it over the target. writeXlsx runs that whole sequence for tables already in
 * memory.
 */
#include "platform/sys/Xlsx.h"

#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/sys/Error.h"
#include "platform/sys/Files.h"

namespace sys {

Cell Cell::text(QString value)
{
    Cell c;
    c.m_type = Type::Text;
    c.m_text = std::move(value);
    return c;
}

Cell Cell::integer(qint64 value)
{
    Cell c;
    c.m_type = Type::Integer;
    c.m_integer = value;
    return c;
}

Cell Cell::number(double value, QString format)
{
    Cell c;
    c.m_type = Type::Float;
    c.m_number = value;
    c.m_format = std::move(format);
    return c;
}

Cell Cell::date(QDate value, QString format)
{
    Cell c;
    // An invalid date yields an Empty cell, so a null date ends up as a blank in the sheet, not as
    // an error.
    if (!value.isValid())
        return c;
    c.m_type = Type::Date;
    // Dates and date-times share one field; a date is held at midnight, which adds no fraction to
    // its serial number.
    c.m_dateTime = QDateTime(value, QTime(0, 0));
    c.m_format = format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : std::move(format);
    return c;
}

Cell Cell::dateTime(QDateTime value, QString format)
{
    Cell c;
    if (!value.isValid())
        return c;
    c.m_type = Type::DateTime;
    c.m_dateTime = std::move(value);
    c.m_format = format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : std::move(format);
    return c;
}

namespace {

// libxlsxwriter, loaded when a first spreadsheet is written: linked directly, it would be mapped and
// bound every time a module loads, for an export a clerk asks for now and then.
struct Lxw {
    // The pointer types come from the library's own header, so calls through them are type-checked
    // like direct calls. The names must match the strings passed to bind below.
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::lxw_workbook_free) lxw_workbook_free = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::workbook_validate_sheet_name) workbook_validate_sheet_name = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    QString failure; // why the library could not be used; empty when it can

    Lxw()
    {
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of an export;
        // RTLD_LOCAL keeps the library's symbols out of later lookups by other modules.
        void* library = dlopen(NORVA_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = QString::fromLocal8Bit(dlerror());
            return;
        }
        // The chain stops at the first name that is not found, so dlerror below describes that
        // one.
        const bool found = bind(library, workbook_new_opt, "workbook_new_opt")
            && bind(library, lxw_workbook_free, "lxw_workbook_free")
            && bind(library, workbook_close, "workbook_close")
            && bind(library, workbook_add_format, "workbook_add_format")
            && bind(library, format_set_num_format, "format_set_num_format")
            && bind(library, worksheet_write_string, "worksheet_write_string")
            && bind(library, worksheet_write_number, "worksheet_write_number")
            && bind(library, worksheet_write_datetime, "worksheet_write_datetime")
            && bind(library, workbook_validate_sheet_name, "workbook_validate_sheet_name")
            && bind(library, workbook_add_worksheet, "workbook_add_worksheet")
            && bind(library, lxw_strerror, "lxw_strerror");
        if (!found)
            failure = QString::fromLocal8Bit(dlerror());
    }

    template<typename F> static bool bind(void* library, F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }
};

const Lxw& lxw()
{
    // Loaded once, on the first call, and kept until the process ends. A failed load is remembered
    // as well, so later writers report the same failure without another attempt.
    static const Lxw loaded;
    return loaded;
}

} // namespace

namespace {

// A double holds any 15-digit integer exactly: 999999999999999 goes out as a number,
// 1000000000000000 as text.
constexpr qint64 kLargestExactInteger = 999'999'999'999'999; // 15 digits
constexpr qsizetype kMaxCellText = 32767;

// Needs a loaded library. The XlsxWriter constructor throws when loading failed, so code that has
// a writer may call this.
QString lxwText(lxw_error error)
{
    return QString::fromUtf8(lxw().lxw_strerror(error));
}

} // namespace

struct XlsxWriter::Impl {
    QString path;
    QTemporaryFile part;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    QString sheetName;
    // Zero-based index of the next row to write; messages add 1 to match what a spreadsheet shows.
    lxw_row_t row = 0;
    // One library format per distinct number format, shared by all sheets. The workbook owns the
    // pointers, so they die with it.
    std::map<QString, lxw_format*> formats;

    lxw_format* format(const QString& numFormat)
    {
        // A null format means the general one.
        if (numFormat.isEmpty())
            return nullptr;
        auto it = formats.find(numFormat);
        if (it != formats.end())
            return it->second;
        // Without the map, a column of 10,000 amounts in "#,##0.00" would add 10,000 formats to
        // the workbook instead of one.
        lxw_format* f = lxw().workbook_add_format(workbook);
        lxw().format_set_num_format(f, numFormat.toUtf8().constData());
        formats.emplace(numFormat, f);
        return f;
    }

    [[noreturn]] void fail(const QString& what, lxw_error error) const
    {
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1 (%2, linha %3): %4")
                        .arg(path, what, QString::number(row + 1), lxwText(error)));
    }

    void writeText(lxw_col_t col, const QString& text)
    {
        // size() counts UTF-16 units, so a character outside the BMP counts as two. Checking here
        // lets the message name the exact cell.
        if (text.size() > kMaxCellText)
            throw Error(QStringLiteral(
                "Texto com mais de %1 caracteres na planilha %2 (folha %3, linha %4, coluna %5)")
                            .arg(QString::number(kMaxCellText), path, sheetName, QString::number(row + 1),
                                QString::number(col + 1)));
        if (text.isEmpty())
            return;
        const lxw_error e = lxw().worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
        if (e != LXW_NO_ERROR)
            fail(sheetName, e);
    }

    void write(lxw_col_t col, const Cell& cell)
    {
        lxw_error e = LXW_NO_ERROR;
        switch (cell.type()) {
        case Cell::Type::Empty:
            return;
        case Cell::Type::Text:
            writeText(col, cell.textValue());
            return;
        case Cell::Type::Integer:
            // Past 15 digits the value would be rounded as a number, so 1234567890123456 is
            // written as text with all its digits.
            if (cell.integerValue() > kLargestExactInteger || cell.integerValue() < -kLargestExactInteger) {
                writeText(col, QString::number(cell.integerValue()));
                return;
            }
            e = lxw().worksheet_write_number(sheet, row, col, double(cell.integerValue()), nullptr);
            break;
        case Cell::Type::Float:
            // NaN and the infinities have no numeric form in a sheet, so the cell is left out.
            if (!std::isfinite(cell.numberValue()))
                return;
            e = lxw().worksheet_write_number(sheet, row, col, cell.numberValue(), format(cell.format()));
            break;
        case Cell::Type::Date:
        case Cell::Type::DateTime: {
            const QDate d = cell.dateTimeValue().date();
            const QTime t = cell.dateTimeValue().time();
            // Outside these years the date becomes text in a fixed layout and the cell's own
            // format is not used: 31 December 1899 is written as "31/12/1899".
            if (d.year() < 1900 || d.year() > 9999) {
                const bool withTime = cell.type() == Cell::Type::DateTime;
                writeText(col,
                    cell.dateTimeValue().toString(
                        withTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy")));
                return;
            }
            // Milliseconds travel as a fraction of the seconds: 30 s and 500 ms become 30.5.
            lxw_datetime dt { d.year(), d.month(), d.day(), t.hour(), t.minute(),
                t.second() + t.msec() / 1000.0 };
            e = lxw().worksheet_write_datetime(sheet, row, col, &dt, format(cell.format()));
            break;
        }
        }
        if (e != LXW_NO_ERROR)
            fail(sheetName, e);
    }
};

XlsxWriter::XlsxWriter(const QString& path)
    : m(std::make_unique<Impl>())
{
    m->path = path;
    const QString folder = QFileInfo(path).absolutePath();
    // The part file sits in the target's folder because a rename works only within one file
    // system. An unwritable folder also shows up here, before any row is written.
    m->part.setFileTemplate(QDir(folder).filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!m->part.open())
        throw Error(
            QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, m->part.errorString()));
    // Only the name is needed from here on: the library opens the file itself by that name.
    // Closing does not remove it.
    m->part.close();
    // This check must come before any other call through lxw(), since the pointers may be null
    // after a failed load.
    if (!lxw().failure.isEmpty())
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, lxw().failure));
    lxw_workbook_options options {};
    // Finished rows go to disk instead of staying in memory. In return, rows must be written from
    // top to bottom, which addRow's counter ensures, and strings are stored in the cells
    // themselves.
    options.constant_memory = LXW_TRUE;
    m->workbook = lxw().workbook_new_opt(QFile::encodeName(m->part.fileName()).constData(), &options);
    if (m->workbook == nullptr)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1").arg(path));
}

XlsxWriter::~XlsxWriter()
{
    // A workbook given up is freed unwritten; the temporary file removes its empty part file.
    if (m->workbook != nullptr)
        lxw().lxw_workbook_free(m->workbook);
}

void XlsxWriter::addSheet(const QString& name, const QStringList& header)
{
    if (m->workbook == nullptr)
        throw Error(QStringLiteral("A planilha %1 já foi fechada").arg(m->path));
    const QByteArray utf8 = name.toUtf8();
    // An empty name is refused without asking the library.
    const lxw_error e = name.isEmpty() ? LXW_ERROR_PARAMETER_VALIDATION
                                       : lxw().workbook_validate_sheet_name(m->workbook, utf8.constData());
    if (e != LXW_NO_ERROR)
        throw Error(QStringLiteral("Nome de folha inválido para a planilha %1: \"%2\" (%3)")
                        .arg(m->path, name, lxwText(e)));
    m->sheet = lxw().workbook_add_worksheet(m->workbook, utf8.constData());
    if (m->sheet == nullptr)
        throw Error(QStringLiteral("Nome de folha inválido para a planilha %1: \"%2\"").arg(m->path, name));
    m->sheetName = name;
    // Reset before the header goes out, because addRow writes at this index. With a header, the
    // data starts on the second row, otherwise on the first.
    m->row = 0;
    if (!header.isEmpty()) {
        Row labels;
        labels.reserve(std::size_t(header.size()));
        for (const QString& label : header)
            labels.push_back(Cell::text(label));
        addRow(labels);
    }
}

void XlsxWriter::addRow(const Row& cells)
{
    if (m->sheet == nullptr)
        throw Error(QStringLiteral("Nenhuma folha iniciada na planilha %1").arg(m->path));
    if (m->row >= LXW_ROW_MAX)
        m->fail(m->sheetName, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    // This also keeps the cast to lxw_col_t below within that type's range.
    if (cells.size() > LXW_COL_MAX)
        m->fail(m->sheetName, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    for (std::size_t col = 0; col < cells.size(); ++col)
        m->write(lxw_col_t(col), cells[col]);
    // Advances only after the whole row is written, so an error inside the row reports the right
    // line.
    ++m->row;
}

void XlsxWriter::close()
{
    if (m->workbook == nullptr)
        throw Error(QStringLiteral("A planilha %1 já foi fechada").arg(m->path));
    // A writer that got no sheet still produces a workbook, with one empty sheet.
    if (m->sheet == nullptr)
        addSheet(QStringLiteral("Planilha1"));
    const lxw_error e = lxw().workbook_close(m->workbook);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // result is checked; otherwise the destructor would free it again.
    m->workbook = nullptr;
    if (e != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(m->path, lxwText(e)));
    // QTemporaryFile creates its file for the owner alone. The permissions change before the
    // rename, so the target does not appear with the narrow ones.
    m->part.setPermissions(newFilePermissions());
    if (std::rename(QFile::encodeName(m->part.fileName()).constData(), QFile::encodeName(m->path).constData())
        != 0)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1").arg(m->path));
    m->part.setAutoRemove(false);
}

void writeXlsx(const QString& path, const std::vector<Table>& tables)
{
    // If a row or sheet throws, the writer's destructor drops the workbook and the part file, and
    // the target keeps its old content.
    XlsxWriter writer(path);
    for (const Table& table : tables) {
        writer.addSheet(table.sheetName, table.header);
        for (const Row& row : table.rows)
            writer.addRow(row);
    }
    writer.close();
}

} // namespace sys
