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

using detail::Reader;
using detail::readSmallFile;
using detail::typeList;

namespace {

const QString sessionTable = QStringLiteral("NORVA.NORVA_SESSION");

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

std::vector<db::Column> readColumns(const Reader& r, const QJsonValue& value, const QString& path)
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

// The rows of a list. When `release` is set, the list is the only holder of its rows' JSON, and
// each row's JSON is freed once it is read, so that a long list is not held twice.
std::vector<db::scripted::Row> readRows(const Reader& r, QJsonValue value, const QString& path,
    const std::vector<db::Column>& columns, bool release = false)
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

const ScenarioTable* findTable(const std::vector<ScenarioTable>& tables, const QString& name)
{
    for (const auto& t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

bool hasColumn(const std::vector<db::Column>& columns, const QString& name)
{
    return std::any_of(columns.begin(), columns.end(),
        [&](const db::Column& c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The built-in hand-over table, as the sandbox holds it.
const std::vector<db::Column>& sessionColumns()
{
    static const std::vector<db::Column> columns = { { "NAME", db::FieldType::String },
        { "N_VALUE", db::FieldType::Float }, { "C_VALUE", db::FieldType::String } };
    return columns;
}

const std::vector<std::pair<QString, ParamMatch::Op>>& matchOps()
{
    static const std::vector<std::pair<QString, ParamMatch::Op>> ops
        = { { "=", ParamMatch::Op::Equal }, { "<>", ParamMatch::Op::NotEqual }, { "<", ParamMatch::Op::Less },
              { "<=", ParamMatch::Op::LessEqual }, { ">", ParamMatch::Op::Greater },
              { ">=", ParamMatch::Op::GreaterEqual }, { "like", ParamMatch::Op::Like } };
    return ops;
}

QString paramName(const Reader& r, const QJsonValue& value, const QString& at)
{
    QString param = r.string(value, at);
    if (param.startsWith(QLatin1Char(':')))
        param.remove(0, 1);
    return param;
}

ParamMatch::Op readOp(const Reader& r, const QJsonValue& value, const QString& at)
{
    QStringList names;
    for (const auto& [name, op] : matchOps())
        names.append(name);
    const QString name = r.choice(value, at, names);
    for (const auto& [known, op] : matchOps()) {
        if (known == name)
            return op;
    }
    return ParamMatch::Op::Equal;
}

// One condition written as an object: {"param": "P", "op": ">=", "any": 0}.
ParamMatch readCondition(const Reader& r, const QJsonValue& value, const QString& at, const QString& column)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "param", "op", "any" });
    ParamMatch m;
    m.column = column;
    m.param = paramName(r, object["param"], r.required(object, at, "param"));
    if (object.contains("op"))
        m.op = readOp(r, object["op"], Reader::member(at, "op"));
    if (object.contains("any"))
        m.any = object["any"].toVariant();
    return m;
}

// One guard of an updated column: {"column": "C", "op": "<>", "value": 1, "nvl": 0}, or the same
// with "param" in place of "column".
ParamMatch::Guard readGuard(const Reader& r, const QJsonValue& value, const QString& at,
    const std::vector<db::Column>& columns, const QString& table)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "column", "param", "op", "value", "nvl" });
    ParamMatch::Guard g;
    if (object.contains("column") == object.contains("param"))
        r.fail(at, QStringLiteral("needs one of \"column\" or \"param\""));
    if (object.contains("column")) {
        const QString columnPath = Reader::member(at, "column");
        g.column = r.string(object["column"], columnPath);
        if (!hasColumn(columns, g.column))
            r.fail(columnPath, QStringLiteral("the table %1 has no column %2").arg(table, g.column));
    } else {
        g.param = paramName(r, object["param"], Reader::member(at, "param"));
    }
    if (object.contains("op"))
        g.op = readOp(r, object["op"], Reader::member(at, "op"));
    g.value = object[QLatin1String("value")].toVariant();
    if (object.contains("nvl"))
        g.nvl = object["nvl"].toVariant();
    return g;
}

// An updated column written as an object: {"param": "P", "when": [guard, ...]}.
ParamMatch readGuardedSet(const Reader& r, const QJsonValue& value, const QString& at, const QString& column,
    const std::vector<db::Column>& columns, const QString& table)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "param", "when" });
    ParamMatch m;
    m.column = column;
    m.param = paramName(r, object["param"], r.required(object, at, "param"));
    const QString whenPath = r.required(object, at, "when");
    const QJsonArray guards = r.array(object["when"], whenPath);
    if (guards.isEmpty())
        r.fail(whenPath, QStringLiteral("must hold at least one condition"));
    for (qsizetype i = 0; i < guards.size(); ++i)
        m.when.push_back(readGuard(r, guards[i], Reader::index(whenPath, i), columns, table));
    return m;
}

// The columns of a rule's "where" ("conditions": a parameter's name, a condition object or a list
// of them per column) or of its "values" and "set" (a parameter's name per column; an update's
// column may instead take a guarded parameter).
std::vector<ParamMatch> readMatches(const Reader& r, const QJsonValue& value, const QString& path,
    const std::vector<db::Column>& columns, const QString& table, bool conditions = false,
    bool guards = false)
{
    const QJsonObject object = r.object(value, path);
    std::vector<ParamMatch> matches;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = Reader::member(path, it.key());
        if (!hasColumn(columns, it.key()))
            r.fail(at, QStringLiteral("the table %1 has no column %2").arg(table, it.key()));
        if (conditions && it.value().isObject()) {
            matches.push_back(readCondition(r, it.value(), at, it.key()));
        } else if (conditions && it.value().isArray()) {
            const QJsonArray list = it.value().toArray();
            if (list.isEmpty())
                r.fail(at, QStringLiteral("must hold at least one condition"));
            for (qsizetype i = 0; i < list.size(); ++i)
                matches.push_back(readCondition(r, list[i], Reader::index(at, i), it.key()));
        } else if (guards && it.value().isObject()) {
            matches.push_back(readGuardedSet(r, it.value(), at, it.key(), columns, table));
        } else {
            ParamMatch m;
            m.column = it.key();
            m.param = paramName(r, it.value(), at);
            matches.push_back(std::move(m));
        }
    }
    return matches;
}

// A rule's "when": {"PARAM": value} or {"PARAM": [value, ...]}, each value a text or a number.
std::vector<std::pair<QString, std::vector<QVariant>>> readWhen(
    const Reader& r, const QJsonValue& value, const QString& path)
{
    const QJsonObject object = r.object(value, path);
    if (object.isEmpty())
        r.fail(path, QStringLiteral("must name at least one parameter"));
    std::vector<std::pair<QString, std::vector<QVariant>>> when;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = Reader::member(path, it.key());
        QString param = it.key();
        if (param.startsWith(QLatin1Char(':')))
            param.remove(0, 1);
        if (param.isEmpty())
            r.fail(at, QStringLiteral("names no parameter"));
        const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray { it.value() };
        if (list.isEmpty())
            r.fail(at, QStringLiteral("must hold at least one value"));
        std::vector<QVariant> values;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!list[i].isString() && !list[i].isDouble())
                r.fail(it.value().isArray() ? Reader::index(at, i) : at,
                    QStringLiteral("must be a text or a number"));
            values.push_back(list[i].toVariant());
        }
        when.emplace_back(std::move(param), std::move(values));
    }
    return when;
}

ScenarioRule readRule(
    const Reader& r, const QJsonValue& value, const QString& at, const std::vector<ScenarioTable>& tables)
{
    const QJsonObject rule = r.object(value, at);
    r.onlyMembers(rule, at,
        { "pattern", "columns", "rows", "affected", "error", "select", "insert", "update", "delete", "where",
            "fields", "values", "set", "limit", "out", "commit_error", "disconnect", "when" });
    ScenarioRule out;
    const QString patternPath = r.required(rule, at, "pattern");
    out.pattern = r.string(rule["pattern"], patternPath);
    const QString error = db::scripted::Server::patternError(out.pattern);
    if (!error.isEmpty())
        r.fail(patternPath, QStringLiteral("not a valid regular expression: %1").arg(error));
    out.expression = QRegularExpression(out.pattern, QRegularExpression::CaseInsensitiveOption);
    if (rule.contains("limit"))
        out.limit = r.whole(rule["limit"], Reader::member(at, "limit"), 1);

    const QStringList answers = { "columns", "affected", "error", "select", "insert", "update", "delete",
        "commit_error", "disconnect" };
    QStringList given;
    for (const QString& a : answers) {
        if (rule.contains(a))
            given.append(a);
    }
    if (given.size() != 1) {
        r.fail(at,
            given.isEmpty() ? QStringLiteral("needs one answer: %1").arg(typeList(answers))
                            : QStringLiteral("has more than one answer: %1").arg(typeList(given)));
    }
    const QString kind = given.first();
    if (rule.contains("when")) {
        const QString whenPath = Reader::member(at, "when");
        if (kind == "commit_error" || kind == "disconnect")
            r.fail(whenPath, QStringLiteral("does not go with \"%1\"").arg(kind));
        out.when = readWhen(r, rule["when"], whenPath);
    }
    // Members that belong to one answer only.
    const std::vector<std::pair<QString, QStringList>> belongs = { { "rows", { "columns" } },
        { "where", { "select", "update", "delete" } }, { "fields", { "select" } }, { "values", { "insert" } },
        { "set", { "update" } }, { "out", { "affected" } } };
    for (const auto& [name, owners] : belongs) {
        if (rule.contains(name) && !owners.contains(kind))
            r.fail(Reader::member(at, name), QStringLiteral("does not go with \"%1\"").arg(kind));
    }

    if (kind == "columns") {
        out.kind = ScenarioRule::Kind::Result;
        out.columns = readColumns(r, rule["columns"], Reader::member(at, "columns"));
        if (rule.contains("rows"))
            out.rows = readRows(r, rule["rows"], Reader::member(at, "rows"), out.columns);
        return out;
    }
    if (kind == "affected") {
        out.kind = ScenarioRule::Kind::Affected;
        out.affected = r.whole(rule["affected"], Reader::member(at, "affected"), 0);
        if (rule.contains("out")) {
            const QString outPath = Reader::member(at, "out");
            const QJsonObject values = r.object(rule["out"], outPath);
            for (auto it = values.begin(); it != values.end(); ++it) {
                if (!it->isString() && !it->isDouble() && !it->isNull())
                    r.fail(Reader::member(outPath, it.key()),
                        QStringLiteral("must be a text, a number or null"));
                out.outValues.insert(it.key(), it->toVariant());
            }
        }
        return out;
    }
    if (kind == "error") {
        out.kind = ScenarioRule::Kind::Error;
        out.error = r.string(rule["error"], Reader::member(at, "error"));
        return out;
    }
    if (kind == "commit_error") {
        out.kind = ScenarioRule::Kind::CommitError;
        out.error = r.string(rule["commit_error"], Reader::member(at, "commit_error"));
        return out;
    }
    if (kind == "disconnect") {
        if (!rule["disconnect"].isBool() || !rule["disconnect"].toBool())
            r.fail(Reader::member(at, "disconnect"), QStringLiteral("must be true"));
        if (rule.contains("limit"))
            r.fail(Reader::member(at, "limit"), QStringLiteral("does not go with \"disconnect\""));
        out.kind = ScenarioRule::Kind::Disconnect;
        return out;
    }

    const QString tablePath = Reader::member(at, kind);
    out.table = r.string(rule[kind], tablePath);
    const std::vector<db::Column>* columns = nullptr;
    if (const ScenarioTable* t = findTable(tables, out.table))
        columns = &t->columns;
    else if (out.table.compare(sessionTable, Qt::CaseInsensitive) == 0)
        columns = &sessionColumns();
    else
        r.fail(tablePath, QStringLiteral("no table named %1 is declared in \"tables\"").arg(out.table));

    if (rule.contains("where"))
        out.where = readMatches(r, rule["where"], Reader::member(at, "where"), *columns, out.table, true);
    if (kind == "select") {
        out.kind = ScenarioRule::Kind::Select;
        if (rule.contains("fields")) {
            const QString fieldsPath = Reader::member(at, "fields");
            const QJsonArray fields = r.array(rule["fields"], fieldsPath);
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const QString name = r.string(fields[i], Reader::index(fieldsPath, i));
                if (!hasColumn(*columns, name))
                    r.fail(Reader::index(fieldsPath, i),
                        QStringLiteral("the table %1 has no column %2").arg(out.table, name));
                out.selectColumns.append(name);
            }
        }
    } else if (kind == "insert") {
        out.kind = ScenarioRule::Kind::Insert;
        if (rule.contains("values"))
            out.values = readMatches(r, rule["values"], Reader::member(at, "values"), *columns, out.table);
    } else if (kind == "update") {
        out.kind = ScenarioRule::Kind::Update;
        const QString setPath = r.required(rule, at, "set");
        out.values = readMatches(r, rule["set"], setPath, *columns, out.table, false, true);
        if (out.values.empty())
            r.fail(setPath, QStringLiteral("must name at least one column"));
    } else {
        out.kind = ScenarioRule::Kind::Delete;
    }
    return out;
}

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
            "fiscal", "databases" });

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
            if (t.name.compare(sessionTable, Qt::CaseInsensitive) == 0) {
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
            r.onlyMembers(dialog, at, { "text", "kind", "answer", "input", "path", "printer", "copies" });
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
