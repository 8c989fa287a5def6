#include "host/Scenario.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>

#include "host/Exports.h"
#include "host/ScenarioReader_p.h"
#include "host/ScenarioRows.h"
#include "platform/db/scripted/Server.h"

namespace host {

ScenarioError::ScenarioError(const QString& file, const QString& place, const QString& reason)
    : HostError(QStringLiteral("%1: %2: %3").arg(file, place, reason).toStdString())
    , m_file(file)
    , m_place(place)
    , m_reason(reason)
{
}

namespace detail {

// A scenario and the files it names are small regular files: anything else (a device, a FIFO, a
// folder) or a file above the limit is refused before a byte is read. The file is opened without
// waiting, so that a FIFO put in its place cannot block the run either.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

QByteArray readSmallFile(const QString& path, const std::function<void(const QString&)>& fail)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        fail(QStringLiteral("is not a regular file"));
    if (info.st_size > maximumFileSize)
        fail(QStringLiteral("is larger than %1 MiB").arg(maximumFileSize / (1024 * 1024)));
    // Read straight into the text's buffer, sized as the file was found; the size is a hint only,
    // since the file may still grow or shrink while it is read.
    // Once the buffer is full, the end of the file is confirmed by reading into a small probe, so
    // that a file of the size found is not copied into a larger buffer only to learn that it ends.
    QByteArray data(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    char probe[4096];
    for (;;) {
        const bool full = got == data.size();
        char* into = full ? probe : data.data() + got;
        const std::size_t room = full ? sizeof probe : std::size_t(data.size() - got);
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (n == 0) {
            data.truncate(got);
            return data;
        }
        if (full)
            data.append(probe, qsizetype(n)); // the file grew while it was read
        got += n;
        if (got > maximumFileSize)
            fail(QStringLiteral("is larger than %1 MiB").arg(maximumFileSize / (1024 * 1024)));
    }
}

QString typeList(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace detail

using detail::findTable;
using detail::hasColumn;
using detail::readColumns;
using detail::Reader;
using detail::readRows;
using detail::readRule;
using detail::readSmallFile;
using detail::sessionColumns;
using detail::sessionTableName;
using detail::typeList;

namespace {

const QStringList& buttonNames()
{
    static const QStringList names
        = { "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "All", "NoToAll", "YesToAll", "Close" };
    return names;
}

const QStringList& dialogKinds()
{
    static const QStringList kinds = { "information", "warning", "error", "confirmation", "custom", "input",
        "open", "save", "folder", "port", "print", "setup", "preview" };
    return kinds;
}

const std::map<QString, db::FieldType>& fieldTypes()
{
    static const std::map<QString, db::FieldType> types = {
        { "String", db::FieldType::String },
        { "Integer", db::FieldType::Integer },
        { "SmallInt", db::FieldType::SmallInt },
        { "Float", db::FieldType::Float },
        { "Currency", db::FieldType::Currency },
        { "BCD", db::FieldType::BCD },
        { "LargeInt", db::FieldType::LargeInt },
        { "Date", db::FieldType::Date },
        { "DateTime", db::FieldType::DateTime },
        { "Memo", db::FieldType::Memo },
        { "Blob", db::FieldType::Blob },
    };
    return types;
}

QString textOf(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    return value.toString();
}

// A column written plainly: an object of a name, a known type and a size, each valid. Read without
// building the paths that only a wrong column needs, which a table of a hundred columns would
// otherwise write out for each.
bool readPlainColumn(const QJsonValue& value, db::Column& c)
{
    if (!value.isObject())
        return false;
    const QJsonObject column = value.toObject();
    bool named = false;
    c.type = db::FieldType::String;
    for (auto it = column.begin(); it != column.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == QLatin1String("name")) {
            if (!v.isString() || v.toString().isEmpty())
                return false;
            c.name = v.toString();
            named = true;
        } else if (key == QLatin1String("type")) {
            const auto type = v.isString() ? fieldTypes().find(v.toString()) : fieldTypes().end();
            if (type == fieldTypes().end())
                return false;
            c.type = type->second;
        } else if (key == QLatin1String("size")) {
            const double d = v.toDouble();
            if (!v.isDouble() || d != std::floor(d) || d < 1 || d > 2147483647.0)
                return false;
            c.size = int(d);
        } else {
            return false;
        }
    }
    return named;
}

} // namespace

std::vector<db::Column> detail::readColumns(const Reader& r, const QJsonValue& value, const QString& path)
{
    const QJsonArray list = r.array(value, path);
    if (list.isEmpty())
        r.fail(path, QStringLiteral("must name at least one column"));
    std::vector<db::Column> columns;
    columns.reserve(std::size_t(list.size()));
    QSet<QString> names; // upper-cased
    for (qsizetype i = 0; i < list.size(); ++i) {
        db::Column c;
        if (readPlainColumn(list[i], c)) {
            const QString upper = c.name.toUpper();
            if (!names.contains(upper)) {
                names.insert(upper);
                columns.push_back(c);
                continue;
            }
            c = db::Column();
        }
        // A wrong column, checked member by member to name its fault.
        const QString at = Reader::index(path, i);
        const QJsonObject column = r.object(list[i], at);
        r.onlyMembers(column, at, { "name", "type", "size" });
        c.name = r.string(column["name"], r.required(column, at, "name"));
        if (names.contains(c.name.toUpper()))
            r.fail(Reader::member(at, "name"), QStringLiteral("column \"%1\" is named twice").arg(c.name));
        c.type = db::FieldType::String;
        if (column.contains("type")) {
            static const QStringList typeNames = [] {
                QStringList all;
                for (const auto& [name, type] : fieldTypes())
                    all.append(name);
                return all;
            }();
            c.type = fieldTypes().at(r.choice(column["type"], Reader::member(at, "type"), typeNames));
        }
        if (column.contains("size"))
            c.size = r.whole(column["size"], Reader::member(at, "size"), 1);
        names.insert(c.name.toUpper());
        columns.push_back(c);
    }
    return columns;
}

namespace {

// Where a cell of a rows list is, written out only when the cell is wrong: a long list would
// otherwise build a path text for every cell it reads.
struct CellPlace {
    const QString& rows;
    qsizetype row;
    qsizetype cell;

    QString text() const { return Reader::index(Reader::index(rows, row), cell); }
};

// One text for each distinct text of a column: the rows of a scenario repeat the same codes,
// names and flags, and a shared text is neither allocated nor freed again. A column whose texts
// are mostly distinct (keys) stops being looked up.
class Texts {
private:
    QSet<QString> m_known;
    QString m_last; // the text returned last
    qsizetype m_seen = 0;
    bool m_sharing = true;

public:
    QString operator()(QString text)
    {
        if (!m_sharing)
            return text;
        ++m_seen;
        // Runs of the same text down a column (a series, a flag) are found without hashing.
        if (text.isNull() == m_last.isNull() && text == m_last)
            return m_last;
        if (const auto it = m_known.constFind(text); it != m_known.constEnd()) {
            m_last = *it;
            return *it;
        }
        m_known.insert(text);
        m_last = text;
        if (m_seen >= 256 && m_known.size() * 2 > m_seen) {
            m_sharing = false;
            m_known.clear();
            m_last = QString();
        }
        return text;
    }
};

// Reads the cells of one list of rows.
class CellReader {
private:
    const Reader& m_reader;
    const std::vector<db::Column>& m_columns;
    // A local time costs a look at the system's time zone each time one is made, and the rows of
    // a scenario repeat the same few moments: each distinct text is read once.
    QHash<QString, QDateTime> m_dateTimes;
    std::vector<Texts> m_texts;

    QDateTime dateTime(const QString& text)
    {
        auto it = m_dateTimes.constFind(text);
        if (it == m_dateTimes.constEnd())
            it = m_dateTimes.insert(text, rows::isoDateTime(text));
        return *it;
    }

public:
    CellReader(const Reader& reader, const std::vector<db::Column>& columns)
        : m_reader(reader)
        , m_columns(columns)
        , m_texts(columns.size())
    {
    }

    QVariant read(QJsonValueConstRef value, const CellPlace& place)
    {
        const db::Column& column = m_columns[std::size_t(place.cell)];
        const QJsonValue::Type type = value.type();
        if (type == QJsonValue::Null)
            return {};
        const auto fail = [&](const QString& reason) { m_reader.fail(place.text(), reason); };
        switch (column.type) {
        case db::FieldType::Integer:
        case db::FieldType::SmallInt:
        case db::FieldType::LargeInt: {
            const double d = value.toDouble();
            if (type != QJsonValue::Double || d != std::floor(d))
                fail(QStringLiteral("must be a whole number for the %1 column %2")
                         .arg("integer", column.name));
            // The largest magnitude the column's type holds (the 64-bit limit as the nearest double).
            const double limit = column.type == db::FieldType::SmallInt ? 32768.0
                : column.type == db::FieldType::Integer                 ? 2147483648.0
                                                                        : 9223372036854775808.0;
            if (d < -limit || d >= limit)
                fail(QStringLiteral("%1 is out of the range of the integer column %2")
                         .arg(QString::number(d, 'g', 17), column.name));
            return QVariant(qlonglong(d));
        }
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD:
            if (type != QJsonValue::Double)
                fail(QStringLiteral("must be a number for the column %1").arg(column.name));
            return QVariant(value.toDouble());
        case db::FieldType::Date: {
            const QDate date = type == QJsonValue::String ? rows::isoDate(value.toString()) : QDate();
            if (!date.isValid())
                fail(QStringLiteral("must be a date as \"yyyy-mm-dd\" for the column %1").arg(column.name));
            return QVariant(date);
        }
        case db::FieldType::DateTime: {
            const QDateTime when = type == QJsonValue::String ? dateTime(value.toString()) : QDateTime();
            if (!when.isValid())
                fail(QStringLiteral("must be a date and time as \"yyyy-mm-ddThh:mm:ss\" for the column %1")
                         .arg(column.name));
            return QVariant(when);
        }
        case db::FieldType::Blob:
            if (type != QJsonValue::String)
                fail(QStringLiteral("must be a text for the column %1").arg(column.name));
            return QVariant(value.toString().toUtf8());
        default:
            if (type != QJsonValue::String)
                fail(QStringLiteral("must be a text for the column %1").arg(column.name));
            return QVariant(m_texts[std::size_t(place.cell)](value.toString()));
        }
    }
};

} // namespace

std::vector<db::scripted::Row> detail::readRows(const Reader& r, QJsonValue value, const QString& path,
    const std::vector<db::Column>& columns, bool release)
{
    std::vector<db::scripted::Row> rows;
    QJsonArray list = r.array(value, path);
    value = QJsonValue();
    rows.reserve(std::size_t(list.size()));
    CellReader cellReader(r, columns);
    std::vector<QVariant> values; // one row's, reused
    values.reserve(columns.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue item = std::as_const(list).at(i);
        if (!item.isArray())
            r.fail(Reader::index(path, i), QStringLiteral("must be an array"));
        const QJsonArray cells = item.toArray();
        if (release)
            list[i] = QJsonValue();
        if (std::size_t(cells.size()) != columns.size())
            r.fail(Reader::index(path, i),
                QStringLiteral("has %1 values for %2 columns").arg(cells.size()).arg(columns.size()));
        values.clear();
        qsizetype c = 0;
        for (auto cell = cells.constBegin(); cell != cells.constEnd(); ++cell, ++c)
            values.push_back(cellReader.read(*cell, { path, i, c }));
        rows.emplace_back(values);
    }
    return rows;
}

namespace {

FormAction readAction(const Reader& r, const QJsonValue& value, const QString& at)
{
    const QJsonObject action = r.object(value, at);
    static const QStringList kinds
        = { "set", "check", "page", "click", "menu", "key", "row", "focus", "tab", "scan", "cell" };
    const QString kind = r.choice(action["action"], r.required(action, at, "action"), kinds);
    FormAction out;
    auto control = [&] { return r.string(action["control"], r.required(action, at, "control")); };
    if (kind == "set") {
        r.onlyMembers(action, at, { "action", "control", "text", "value" });
        out.kind = FormAction::Kind::Set;
        out.control = control();
        if (action.contains("text") == action.contains("value"))
            r.fail(at, QStringLiteral("needs either \"text\" or \"value\""));
        if (action.contains("text")) {
            out.value = r.string(action["text"], Reader::member(at, "text"), true);
        } else {
            const QJsonValue v = action["value"];
            if (v.isArray() || v.isObject())
                r.fail(Reader::member(at, "value"),
                    QStringLiteral("must be a number, a text, true, false or null"));
            out.value = v.toVariant();
            out.isText = false;
        }
    } else if (kind == "check") {
        r.onlyMembers(action, at, { "action", "control", "checked" });
        out.kind = FormAction::Kind::Check;
        out.control = control();
        out.value
            = action.contains("checked") ? r.boolean(action["checked"], Reader::member(at, "checked")) : true;
    } else if (kind == "page") {
        r.onlyMembers(action, at, { "action", "control", "page" });
        out.kind = FormAction::Kind::Page;
        out.control = control();
        const QString pagePath = r.required(action, at, "page");
        const QJsonValue page = action["page"];
        if (page.isDouble())
            out.value = r.whole(page, pagePath, 0);
        else
            out.value = r.string(page, pagePath);
    } else if (kind == "click" || kind == "menu" || kind == "focus") {
        r.onlyMembers(action, at, { "action", "control" });
        out.kind = kind == "click" ? FormAction::Kind::Click
            : kind == "menu"       ? FormAction::Kind::Menu
                                   : FormAction::Kind::Focus;
        out.control = control();
    } else if (kind == "tab") {
        r.onlyMembers(action, at, { "action" });
        out.kind = FormAction::Kind::Tab;
    } else if (kind == "scan") {
        r.onlyMembers(action, at, { "action", "text", "control" });
        out.kind = FormAction::Kind::Scan;
        const QString textPath = r.required(action, at, "text");
        const QString text = r.string(action["text"], textPath, true);
        if (text.contains(u'\r') || text.contains(u'\n'))
            r.fail(textPath, QStringLiteral("is one line: the reader ends it with CR LF itself"));
        out.value = text;
        if (action.contains("control"))
            out.control = r.string(action["control"], Reader::member(at, "control"));
    } else if (kind == "key") {
        r.onlyMembers(action, at, { "action", "key", "control" });
        out.kind = FormAction::Kind::Key;
        const QString keyPath = r.required(action, at, "key");
        out.key = r.string(action["key"], keyPath);
        const QKeySequence sequence = QKeySequence::fromString(out.key, QKeySequence::PortableText);
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
            r.fail(keyPath,
                QStringLiteral("\"%1\" is not one key (for example \"F5\", \"Return\", \"Ctrl+S\")")
                    .arg(out.key));
        if (action.contains("control"))
            out.control = r.string(action["control"], Reader::member(at, "control"));
    } else if (kind == "cell") {
        r.onlyMembers(action, at, { "action", "control", "row", "column", "text" });
        out.kind = FormAction::Kind::Cell;
        out.control = control();
        out.row = r.whole(action["row"], r.required(action, at, "row"), 0);
        out.column = r.string(action["column"], r.required(action, at, "column"));
        out.value = r.string(action["text"], r.required(action, at, "text"), true);
    } else {
        r.onlyMembers(action, at, { "action", "control", "row" });
        out.kind = FormAction::Kind::Row;
        out.control = control();
        out.row = r.whole(action["row"], r.required(action, at, "row"), 0);
    }
    return out;
}

} // namespace

bool isChooserKind(const QString& kind)
{
    return kind == QLatin1String("open") || kind == QLatin1String("save") || kind == QLatin1String("folder");
}

std::vector<std::pair<QString, QString>> orderedParams(const std::vector<std::pair<QString, QString>>& params)
{
    static const QStringList usual
        = { "SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY", "LANGUAGE" };
    std::vector<std::pair<QString, QString>> out = params;
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const qsizetype ia = usual.indexOf(a.first);
        const qsizetype ib = usual.indexOf(b.first);
        if (ia >= 0 || ib >= 0)
            return (ia < 0 ? usual.size() : ia) < (ib < 0 ? usual.size() : ib);
        return a.first < b.first;
    });
    return out;
}

namespace {

// The tables' rows lists found in the scenario's text, read from there; the text given to the
// JSON reader then holds an empty list in their place.
struct RowsInText {
    QByteArrayView json;
    const std::vector<rows::TableRowsText>& places;

    QByteArrayView of(qsizetype table) const
    {
        for (const rows::TableRowsText& place : places) {
            if (place.table == table)
                return json.sliced(place.begin, place.end - place.begin);
        }
        return {};
    }
};

// A rows list in the text that its reader leaves to the JSON tree.
struct NotReadInText { };

Scenario readTree(QByteArray json, const QString& file, const RowsInText* inText);

// The data sources of the own connections: each holds tables and rules as the scenario's own
// server does, read by the same reader, with their faults placed under "$.databases.NAME".
std::vector<ScenarioDatabase> readDatabases(const Reader& r, const QJsonValue& value, const QString& file)
{
    std::vector<ScenarioDatabase> databases;
    const QJsonObject all = r.object(value, "$.databases");
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QString at = Reader::member("$.databases", it.key());
        const QJsonObject source = r.object(it.value(), at);
        r.onlyMembers(source, at, { "tables", "rules" });
        Scenario held;
        try {
            held = readTree(QJsonDocument(source).toJson(QJsonDocument::Compact), file, nullptr);
        } catch (const ScenarioError& e) {
            throw ScenarioError(e.file(), at + e.place().mid(1), e.reason());
        }
        databases.push_back({ it.key(), std::move(held.tables), std::move(held.rules) });
    }
    return databases;
}

// Reads a scenario from its text, which it frees once parsed (when it holds the only copy), as it
// frees the JSON of each table's rows once they are read.
Scenario readTree(QByteArray json, const QString& file, const RowsInText* inText)
{
    const Reader r(file);
    QJsonParseError parseError {};
    QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(parseError.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
        r.fail(QStringLiteral("line %1, column %2").arg(line).arg(column), parseError.errorString());
    }
    json = QByteArray();
    if (!document.isObject())
        r.fail("$", QStringLiteral("must be an object"));
    // The tree is held here alone, so that parts taken out of it are freed when read; everything
    // else reads it through `root`.
    QJsonObject tree = document.object();
    document = QJsonDocument();
    const QJsonObject& root = tree;
    r.onlyMembers(root, "$",
        { "params", "tables", "rules", "dialogs", "forms", "calls", "clock", "printers", "peers", "settings",
            "fiscal", "databases", "certificate_form" });

    Scenario s;
    s.file = file;
    if (root.contains("params")) {
        const QJsonObject params = r.object(root["params"], "$.params");
        for (auto it = params.begin(); it != params.end(); ++it) {
            const QString at = Reader::member("$.params", it.key());
            if (!it.value().isString() && !it.value().isDouble())
                r.fail(at, QStringLiteral("must be a text or a number"));
            const QString value = textOf(it.value());
            checkParam(r, at, it.key(), value);
            s.params.emplace_back(it.key(), value);
        }
        s.params = orderedParams(s.params);
    }
    if (root.contains("clock")) {
        const QString text = r.string(root["clock"], "$.clock");
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!when.isValid())
            r.fail("$.clock",
                QStringLiteral("\"%1\" is not a date and time as \"yyyy-mm-ddThh:mm:ss\"").arg(text));
        s.clock = when;
    }
    if (root.contains("printers")) {
        const QJsonArray printers = r.array(root["printers"], "$.printers");
        for (qsizetype i = 0; i < printers.size(); ++i)
            s.printers << r.string(printers[i], Reader::index("$.printers", i));
    }
    if (root.contains("tables")) {
        QJsonArray tables = r.array(tree.take("tables"), "$.tables");
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const QString at = Reader::index("$.tables", i);
            QJsonObject tableTree = r.object(std::as_const(tables).at(i), at);
            tables[i] = QJsonValue();
            const QJsonObject& table = tableTree;
            r.onlyMembers(table, at, { "name", "columns", "rows" });
            ScenarioTable t;
            t.name = r.string(table["name"], r.required(table, at, "name"));
            if (findTable(s.tables, t.name))
                r.fail(
                    Reader::member(at, "name"), QStringLiteral("the table %1 is declared twice").arg(t.name));
            t.columns = readColumns(r, table["columns"], r.required(table, at, "columns"));
            if (t.name.compare(sessionTableName(), Qt::CaseInsensitive) == 0) {
                for (const auto& c : sessionColumns()) {
                    if (!hasColumn(t.columns, c.name))
                        r.fail(Reader::member(at, "columns"),
                            QStringLiteral("the hand-over table needs the column %1").arg(c.name));
                }
            }
            if (const QByteArrayView text = inText ? inText->of(i) : QByteArrayView(); !text.isNull()) {
                auto rows = rows::readRows(text, t.columns);
                if (!rows)
                    throw NotReadInText();
                t.rows = std::move(*rows);
            } else if (table.contains("rows")) {
                t.rows = readRows(r, tableTree.take("rows"), Reader::member(at, "rows"), t.columns, true);
            }
            s.tables.push_back(std::move(t));
        }
    }
    if (root.contains("rules")) {
        const QJsonArray rules = r.array(root["rules"], "$.rules");
        for (qsizetype i = 0; i < rules.size(); ++i)
            s.rules.push_back(readRule(r, rules[i], Reader::index("$.rules", i), s.tables));
    }
    if (root.contains("dialogs")) {
        const QJsonArray dialogs = r.array(root["dialogs"], "$.dialogs");
        for (qsizetype i = 0; i < dialogs.size(); ++i) {
            const QString at = Reader::index("$.dialogs", i);
            const QJsonObject dialog = r.object(dialogs[i], at);
            r.onlyMembers(
                dialog, at, { "text", "kind", "answer", "input", "path", "printer", "copies", "checked" });
            DialogAnswer d;
            if (dialog.contains("kind"))
                d.kind = r.choice(dialog["kind"], Reader::member(at, "kind"), dialogKinds());
            if (isChooserKind(d.kind)) {
                readChooser(r, dialog, at, QFileInfo(file).absolutePath(), d);
                s.dialogs.push_back(std::move(d));
                continue;
            }
            if (dialog.contains("path"))
                r.fail(Reader::member(at, "path"), QStringLiteral("goes only with a file or folder chooser"));
            d.text = r.string(dialog["text"], r.required(dialog, at, "text"));
            d.answer = r.choice(dialog["answer"], r.required(dialog, at, "answer"), buttonNames());
            if (dialog.contains("input"))
                d.input = r.string(dialog["input"], Reader::member(at, "input"), true);
            readPrintChoice(r, dialog, at, d);
            if (dialog.contains("checked")) {
                if (d.kind != QLatin1String("custom"))
                    r.fail(Reader::member(at, "checked"),
                        QStringLiteral("goes only with a dialog of kind \"custom\""));
                d.checked = r.boolean(dialog["checked"], Reader::member(at, "checked"));
            }
            s.dialogs.push_back(std::move(d));
        }
    }
    if (root.contains("forms")) {
        const QJsonArray forms = r.array(root["forms"], "$.forms");
        for (qsizetype i = 0; i < forms.size(); ++i) {
            const QString at = Reader::index("$.forms", i);
            const QJsonObject form = r.object(forms[i], at);
            r.onlyMembers(form, at, { "class", "actions", "result" });
            FormScript f;
            f.className = r.string(form["class"], r.required(form, at, "class"));
            if (form.contains("actions")) {
                const QString actionsPath = Reader::member(at, "actions");
                const QJsonArray actions = r.array(form["actions"], actionsPath);
                for (qsizetype a = 0; a < actions.size(); ++a)
                    f.actions.push_back(readAction(r, actions[a], Reader::index(actionsPath, a)));
            }
            if (form.contains("result"))
                f.result = r.choice(form["result"], Reader::member(at, "result"), buttonNames());
            s.forms.push_back(std::move(f));
        }
    }
    if (root.contains("calls")) {
        const QJsonArray calls = r.array(root["calls"], "$.calls");
        for (qsizetype i = 0; i < calls.size(); ++i) {
            const QString at = Reader::index("$.calls", i);
            const QJsonObject call = r.object(calls[i], at);
            ExportCall c;
            const QString exportPath = r.required(call, at, "export");
            c.name = r.string(call["export"], exportPath);
            const auto form = callForm(c.name);
            if (!form)
                r.fail(exportPath, QStringLiteral("the host has no call form for the export %1").arg(c.name));
            switch (*form) {
            case CallForm::Bind:
            case CallForm::Unbind:
                r.onlyMembers(call, at, { "export" });
                break;
            case CallForm::MainForm:
                r.onlyMembers(call, at, { "export", "modal" });
                c.modal = r.boolean(call["modal"], r.required(call, at, "modal"));
                break;
            case CallForm::Certificate:
                // The export reads the scenario's certificate form.
                r.onlyMembers(call, at, { "export" });
                if (!root.contains("certificate_form"))
                    r.fail(exportPath,
                        QStringLiteral("the export %1 reads the host's certificate form: the "
                                       "scenario must give \"certificate_form\"")
                            .arg(c.name));
                break;
            case CallForm::Print: {
                r.onlyMembers(call, at, { "export", "key" });
                const QString keyPath = r.required(call, at, "key");
                if (!call["key"].isDouble())
                    r.fail(keyPath, QStringLiteral("must be a number (the invoice key)"));
                c.invoiceKey = call["key"].toDouble();
                break;
            }
            }
            s.calls.push_back(std::move(c));
        }
    }
    if (root.contains("peers"))
        s.peers = readPeers(r, root["peers"], QFileInfo(file).absolutePath(), s.params);
    if (root.contains("settings"))
        s.settings = readSettings(r, root["settings"]);
    // A key the run sets twice would leave one of the two values unused.
    for (qsizetype i = 0; i < qsizetype(s.peers.size()); ++i) {
        const QString& key = s.peers[size_t(i)].setting;
        const QString at = Reader::member(Reader::index("$.peers", i), "setting");
        for (qsizetype j = 0; j < i && !key.isEmpty(); ++j) {
            if (s.peers[size_t(j)].setting.compare(key, Qt::CaseInsensitive) == 0)
                r.fail(at, QStringLiteral("the setting %1 already receives another peer's address").arg(key));
        }
        for (const auto& [name, value] : s.settings) {
            if (!key.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0)
                r.fail(at, QStringLiteral("the setting %1 is also given in \"settings\"").arg(key));
        }
    }
    if (root.contains("fiscal"))
        s.fiscal = readFiscal(r, root["fiscal"], QFileInfo(file).absolutePath());
    if (root.contains("databases"))
        s.databases = readDatabases(r, root["databases"], file);
    if (root.contains("certificate_form"))
        s.certificateForms = readCertificateForms(r, root["certificate_form"]);
    return s;
}

// The tables' rows are read from the text where they stand; a scenario that reader leaves, or
// that is wrong anywhere, is read again whole through the JSON tree, which names its first fault.
Scenario readScenario(QByteArray json, const QString& file)
{
    if (const auto places = rows::findTableRows(json)) {
        try {
            const RowsInText inText { json, *places };
            return readTree(rows::withoutRows(json, *places), file, &inText);
        } catch (const ScenarioError&) {
        } catch (const NotReadInText&) {
        }
    }
    return readTree(std::move(json), file, nullptr);
}

} // namespace

Scenario parseScenario(const QByteArray& json, const QString& file)
{
    return readScenario(json, file);
}

Scenario loadScenario(const QString& path)
{
    QByteArray json = readSmallFile(
        path, [&](const QString& reason) { throw ScenarioError(path, QStringLiteral("file"), reason); });
    return readScenario(std::move(json), path);
}

} // namespace host
