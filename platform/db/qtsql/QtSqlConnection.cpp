#include "platform/db/qtsql/QtSqlConnection.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include "platform/db/SqlText.h"
#include "platform/text/Decimal.h"

namespace db::qtsql {

namespace {

// Characters reserved for a text output parameter (the longest VARCHAR2 a statement returns).
constexpr qsizetype kOutTextCapacity = 4000;

QString errorText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

QMetaType metaTypeOf(ParamType type)
{
    switch (type) {
    case ParamType::Float:
        return QMetaType::fromType<double>();
    case ParamType::Integer:
        return QMetaType::fromType<qlonglong>();
    case ParamType::String:
    case ParamType::Clob:
        return QMetaType::fromType<QString>();
    case ParamType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case ParamType::Blob:
        return QMetaType::fromType<QByteArray>();
    case ParamType::Unknown:
        break;
    }
    return {};
}

// A decimal's digits and the power of ten that places its point: "-123.45" gives "-12345E-2".
QString unseparatedDecimalText(const text::Decimal& value)
{
    QString text = value.toPlainString();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    const qsizetype decimals = text.size() - point - 1;
    text.remove(point, 1);
    // Leading zeros of a fraction ("0.0001" gives "00001") say nothing once the scale is written.
    const qsizetype digits = text.startsWith(u'-') ? 1 : 0;
    qsizetype zeros = 0;
    while (digits + zeros + 1 < text.size() && text[digits + zeros] == u'0')
        ++zeros;
    text.remove(digits, zeros);
    return text + QStringLiteral("E-") + QString::number(decimals);
}

// A decimal goes to the driver as a double when the double holds it exactly (its shortest text is
// the same number), else as text for the server to convert. An Oracle server (QOCI, or Oracle's
// ODBC driver) reads that text with the session's decimal character (NLS_NUMERIC_CHARACTERS, ","
// in a Brazilian session): it gets the digits and a power of ten, which have no separator to
// misread. SQLite keeps the text as it is and reads it with ".".
QVariant decimalBindValue(const text::Decimal& value, bool sessionConvertsText)
{
    if (const std::optional<double> d = value.toExactDouble())
        return *d;
    return sessionConvertsText ? unseparatedDecimalText(value) : value.toPlainString();
}

// The value as the driver receives it: of the declared type, a typed null for SQL NULL.
QVariant bindValue(const BoundParam& param, const QString& name, bool sessionConvertsText)
{
    const QMetaType target = metaTypeOf(param.type);
    if (param.value.isNull())
        return target.isValid() ? QVariant(target) : QVariant(param.value.metaType());
    if (param.value.metaType() == QMetaType::fromType<text::Decimal>()
        && (param.type == ParamType::Float || param.type == ParamType::Unknown))
        return decimalBindValue(param.value.value<text::Decimal>(), sessionConvertsText);
    if (!target.isValid() || param.value.metaType() == target)
        return param.value;
    if (param.type == ParamType::DateTime && param.value.metaType() == QMetaType::fromType<QDate>())
        return QDateTime(param.value.toDate(), QTime(0, 0));
    QVariant converted = param.value;
    if (!converted.convert(target)) {
        throw Error(QStringLiteral("Parameter :%1: the value \"%2\" cannot be bound as %3")
                        .arg(name, param.value.toString(), paramTypeName(param.type)));
    }
    return converted;
}

FieldType fieldTypeOf(const QSqlField& field, bool oracle, bool odbc)
{
    // Large texts come as QString from both drivers; their SQL type tells them apart.
    if (oracle && (field.typeID() == 112 || field.typeID() == 8))
        return FieldType::Memo;
    if (odbc && (field.typeID() == -1 || field.typeID() == -10))
        return FieldType::Memo;
    // With high precision QOCI reports NUMBER columns (SQLT_NUM, SQLT_VNU) as text.
    if (oracle && (field.typeID() == 2 || field.typeID() == 6))
        return FieldType::Float;
    switch (field.metaType().id()) {
    case QMetaType::QString:
        return FieldType::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return FieldType::SmallInt;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

// SQLite keeps no column types of its own and Qt reports only a few; the declared type of the
// column ("DATE", "VARCHAR(40)", "NUMERIC(15,2)", "CLOB") says what the column holds.
bool sqliteColumn(const char* declared, Column& column)
{
    if (!declared || !*declared)
        return false;
    const QString type = QString::fromUtf8(declared).trimmed().toUpper();
    static const QRegularExpression sizes(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = sizes.match(type);
    const QString base = m.hasMatch() ? type.left(m.capturedStart()).trimmed() : type;
    if (base.contains(QLatin1String("DATETIME")) || base.contains(QLatin1String("TIMESTAMP")))
        column.type = FieldType::DateTime;
    else if (base.startsWith(QLatin1String("DATE")))
        column.type = FieldType::Date;
    else if (base == QLatin1String("SMALLINT"))
        column.type = FieldType::SmallInt;
    else if (base == QLatin1String("BIGINT"))
        column.type = FieldType::LargeInt;
    else if (base.contains(QLatin1String("INT")) || base.startsWith(QLatin1String("BOOL")))
        column.type = FieldType::Integer;
    else if (base == QLatin1String("CLOB"))
        column.type = FieldType::Memo;
    else if (base == QLatin1String("BLOB"))
        column.type = FieldType::Blob;
    else if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT"))
        column.type = FieldType::String;
    else if (base.startsWith(QLatin1String("NUM")) || base.startsWith(QLatin1String("DEC"))
        || base.startsWith(QLatin1String("REAL")) || base.startsWith(QLatin1String("FLOAT"))
        || base.startsWith(QLatin1String("DOUBLE")))
        column.type = FieldType::Float;
    else
        return false;
    if (m.hasMatch()) {
        const int first = m.captured(1).toInt();
        if (column.type == FieldType::String)
            column.size = first;
        else
            column.precision = first;
        column.scale = m.captured(2).toInt();
    }
    return true;
}

// Parses "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm[:ss[.zzz]]" (or with a blank for the T), which is how
// Qt stores dates in SQLite. Hand-written because this runs once per value of a date column.
bool digits(QStringView s, qsizetype at, int count, int& out)
{
    if (at + count > s.size())
        return false;
    int value = 0;
    for (int k = 0; k < count; ++k) {
        const char16_t c = s[at + k].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    out = value;
    return true;
}

// The Julian day of a Gregorian date of years 1 to 9999 (QDate's own constructor costs several
// times more); -1 when there is no such day.
qint64 julianDay(int y, int m, int d)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return -1;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return -1;
    const int a = (14 - m) / 12;
    const qint64 yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

bool parseSqliteDate(QStringView s, QDate& date, QTime& time)
{
    int y = 0, mo = 0, d = 0;
    if (!digits(s, 0, 4, y) || s.size() < 10 || s[4] != u'-' || !digits(s, 5, 2, mo) || s[7] != u'-'
        || !digits(s, 8, 2, d))
        return false;
    const qint64 day = julianDay(y, mo, d);
    if (day < 0)
        return false;
    date = QDate::fromJulianDay(day);
    time = QTime::fromMSecsSinceStartOfDay(0);
    if (s.size() > 10) {
        int h = 0, mi = 0, sec = 0, ms = 0;
        if ((s[10] != u'T' && s[10] != u' ') || !digits(s, 11, 2, h) || s.size() < 16 || s[13] != u':'
            || !digits(s, 14, 2, mi))
            return false;
        if (s.size() > 16 && (s[16] != u':' || !digits(s, 17, 2, sec)))
            return false;
        if (s.size() > 19) {
            if (s[19] != u'.' || !digits(s, 20, 3, ms))
                return false;
        }
        if (h > 23 || mi > 59 || sec > 59)
            return false;
        time = QTime::fromMSecsSinceStartOfDay(((h * 60 + mi) * 60 + sec) * 1000 + ms);
    }
    return true;
}

enum class Convert : unsigned char { None, Date, DateTime, Number };

// A number the driver handed over as text (high precision): a double when the double holds it
// exactly, which is what every reader of doubles expects, else a text::Decimal with all its digits.
// Text that is no number stays as it is.
void exactNumber(QVariant& v)
{
    QString t = *static_cast<const QString*>(v.constData());
    t.replace(u',', u'.'); // the session's decimal separator, where the driver keeps it
    int significant = 0;
    bool leading = true;
    for (const QChar c : t) {
        if (c == u'e' || c == u'E')
            break;
        if (c.unicode() >= u'1' && c.unicode() <= u'9')
            leading = false;
        if (!leading && c.isDigit())
            ++significant;
    }
    if (significant <= 15) {
        // Fifteen digits always come back from the nearest double unchanged.
        const QByteArray latin = t.trimmed().toLatin1();
        double d = 0;
        const char* begin = latin.constData() + (latin.startsWith('+') ? 1 : 0);
        const auto parsed = std::from_chars(begin, latin.constData() + latin.size(), d);
        if (parsed.ec == std::errc() && parsed.ptr == latin.constData() + latin.size() && std::isfinite(d)) {
            v = d;
            return;
        }
    }
    try {
        const std::optional<text::Decimal> exact = text::Decimal::fromPlainText(t);
        if (!exact)
            return;
        const std::optional<double> d = exact->toExactDouble();
        v = d ? QVariant(*d) : exact->toVariant();
    } catch (const text::DecimalError&) {
        // Past 38 integer digits: the nearest double, as the driver gives without high precision.
        v = t.toDouble();
    }
}

// An output or input/output parameter: its name and the position of its first placeholder.
struct OutParam {
    QString name;
    int position = 0;
};

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(handle.constData());
    return nullptr;
}

// The columns of a result and how each column's values are converted.
struct ResultShape {
    std::vector<Column> columns;
    std::vector<Convert> convert;
};

// The shape of the result the query just produced, from the driver's record (and SQLite's declared
// column types).
std::shared_ptr<const ResultShape> shapeOf(
    const QSqlQuery& query, sqlite3_stmt* statement, bool oracle, bool odbc)
{
    auto shape = std::make_shared<ResultShape>();
    const QSqlRecord record = query.record();
    shape->columns.reserve(record.count());
    shape->convert.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        Column column;
        column.name = field.name();
        if (!statement || !sqliteColumn(sqlite3_column_decltype(statement, i), column)) {
            column.type = fieldTypeOf(field, oracle, odbc);
            column.size = column.type == FieldType::String && field.length() > 0 ? field.length() : 0;
            column.precision = field.precision() > 0 ? field.precision() : 0;
        }
        Convert convert = Convert::None;
        if (statement && column.type == FieldType::Date)
            convert = Convert::Date;
        else if (statement && column.type == FieldType::DateTime)
            convert = Convert::DateTime;
        else if (column.type == FieldType::Float)
            convert = Convert::Number;
        shape->columns.push_back(std::move(column));
        shape->convert.push_back(convert);
    }
    return shape;
}

// Reads a query it owns, or one that a prepared statement runs again later (the cursor is read
// before that). A query kept by the connection for its next execute() is finished when the cursor
// goes, so that the driver lets go of the result (SQLite's statement holds its read lock until then).
class QtSqlCursor : public Cursor {
public:
    QtSqlCursor(std::shared_ptr<QSqlQuery> query, std::shared_ptr<const ResultShape> shape,
        std::vector<OutParam> out, bool finishWhenDone)
        : m_shared(std::move(query))
        , m_query(*m_shared)
        , m_out(std::move(out))
        , m_shape(std::move(shape))
        , m_columns(m_shape->columns)
        , m_convert(m_shape->convert)
        , m_finish(finishWhenDone)
    {
        m_rowsAffected = m_query.isSelect() ? -1 : m_query.numRowsAffected();
    }
    ~QtSqlCursor() override
    {
        if (m_finish)
            m_query.finish();
    }

    const std::vector<Column>& columns() const override { return m_columns; }
    bool next() override { return m_query.next(); }
    QVariant value(int column) const override
    {
        QVariant v = m_query.value(column); // one named result: returned without a copy
        if (std::size_t(column) >= m_convert.size())
            return v;
        // A number column's value is converted only when the driver gave text (checked here, inline,
        // because numbers usually come as numbers).
        const Convert convert = m_convert[std::size_t(column)];
        if (convert != Convert::None
            && (convert != Convert::Number || v.data_ptr().type() == QMetaType::fromType<QString>()))
            convertValue(convert, v);
        return v;
    }
    int rowsAffected() const override { return m_rowsAffected; }
    QVariant outValue(const QString& name) const override
    {
        for (const OutParam& p : m_out) {
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return m_query.boundValue(p.position);
        }
        return {};
    }

private:
    std::shared_ptr<QSqlQuery> m_shared;
    QSqlQuery& m_query;
    std::vector<OutParam> m_out;
    std::shared_ptr<const ResultShape> m_shape;
    const std::vector<Column>& m_columns;
    const std::vector<Convert>& m_convert;
    bool m_finish;
    // A numeric column's text becomes a number (exactNumber). SQLite keeps dates as text: a date
    // column's text becomes a QDate, a date-time column's a QDateTime (a null of that type for
    // NULL); text that is no date stays as it is. Kept out of value(), which runs for every value read.
    [[gnu::noinline]] void convertValue(Convert convert, QVariant& v) const
    {
        if (convert == Convert::Number) {
            if (v.metaType() == QMetaType::fromType<QString>())
                exactNumber(v);
            return;
        }
        if (v.isNull()) {
            v = convert == Convert::Date ? QVariant(QMetaType::fromType<QDate>())
                                         : QVariant(QMetaType::fromType<QDateTime>());
            return;
        }
        if (v.metaType() != QMetaType::fromType<QString>())
            return;
        QDate date;
        QTime time;
        if (!parseSqliteDate(*static_cast<const QString*>(v.constData()), date, time))
            return;
        if (convert == Convert::Date)
            v = date;
        else
            v = dateTime(date, time);
    }

    // A local QDateTime costs microseconds to build (time zone rules), and date-times repeat down a
    // column: each distinct value is built once (the cache starts over when it grows large).
    QDateTime dateTime(QDate date, QTime time) const
    {
        const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
        const auto found = m_dateTimes.constFind(key);
        if (found != m_dateTimes.constEnd())
            return *found;
        if (m_dateTimes.size() >= kMaxDateTimes)
            m_dateTimes.clear();
        const QDateTime value(date, time);
        m_dateTimes.insert(key, value);
        return value;
    }
    static constexpr qsizetype kMaxDateTimes = 8192;
    mutable QHash<qint64, QDateTime> m_dateTimes;
    int m_rowsAffected = -1;
};

} // namespace

QtSqlConnection::QtSqlConnection(const QString& connectionName)
    : QtSqlConnection(QSqlDatabase::database(connectionName, false))
{
}

QtSqlConnection::QtSqlConnection(QSqlDatabase database)
    : m_db(std::move(database))
    , m_sqlite(m_db.driverName() == QLatin1String("QSQLITE"))
    , m_oracle(m_db.driverName() == QLatin1String("QOCI"))
    , m_odbc(m_db.driverName() == QLatin1String("QODBC"))
{
}

std::unique_ptr<QtSqlConnection> QtSqlConnection::open(const QString& driver, const QString& databaseName,
    const QString& user, const QString& password, const QString& host, int port)
{
    static std::atomic<int> counter { 0 };
    const QString name = QStringLiteral("norva_qtsql_%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        db.setDatabaseName(databaseName);
        db.setUserName(user);
        db.setPassword(password);
        if (!host.isEmpty())
            db.setHostName(host);
        if (port >= 0)
            db.setPort(port);
        if (!db.open()) {
            const QString text = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw Error(text);
        }
    }
    auto connection = std::make_unique<QtSqlConnection>(QSqlDatabase::database(name, false));
    connection->m_ownConnection = name;
    return connection;
}

namespace {

// Binds the values for the placeholders `names` (in order) to a prepared query; notes the output
// and input/output parameters.
void bindAll(QSqlQuery& query, const QStringList& names, const std::vector<BoundParam>& params,
    const std::vector<int>& match, bool oracle, bool odbc, std::vector<OutParam>& out)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (match[i] < 0)
            throw Error(QStringLiteral("No value bound for parameter :%1").arg(name));
        const BoundParam& param = params[match[i]];
        if (param.direction == ParamDirection::Input) {
            query.bindValue(int(i), bindValue(param, name, oracle || odbc));
            continue;
        }
        QVariant value = bindValue(param, name, oracle || odbc);
        // QOCI and QODBC size the buffer of a text output from the capacity of the bound string.
        if ((oracle || odbc) && (param.type == ParamType::String || param.type == ParamType::Clob)) {
            QString text = param.direction == ParamDirection::InputOutput ? value.toString() : QString();
            text.reserve(std::max<qsizetype>(text.size(), kOutTextCapacity));
            value = text;
        }
        query.bindValue(int(i), value, param.direction == ParamDirection::Output ? QSql::Out : QSql::InOut);
        const bool seen = std::any_of(out.begin(), out.end(),
            [&](const OutParam& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (!seen)
            out.push_back({ name, int(i) });
    }
}

std::shared_ptr<QSqlQuery> preparedQuery(const QSqlDatabase& db, const QString& positionalSql)
{
    auto query = std::make_shared<QSqlQuery>(db);
    query->setForwardOnly(true);
    // Numeric columns come as exact text where the driver can (QOCI, QODBC, QPSQL); the cursor turns
    // it into numbers. SQLite hands over its own doubles and integers whatever the policy.
    query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query->prepare(positionalSql))
        throw Error(errorText(query->lastError()));
    return query;
}

// Whether the statement (comments blanked) creates, alters or drops a schema object.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP|RENAME|TRUNCATE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

// What a statement without rows or output parameters answers.
class Affected : public Cursor {
public:
    explicit Affected(int rows)
        : m_rows(rows)
    {
    }
    const std::vector<Column>& columns() const override { return m_none; }
    bool next() override { return false; }
    QVariant value(int) const override { return {}; }
    int rowsAffected() const override { return m_rows; }

private:
    std::vector<Column> m_none;
    int m_rows;
};

} // namespace

// A statement prepared on the connection: its text with positional placeholders, the Qt query, which
// parameter each placeholder takes (worked out again only when the names given change: callers give
// the same names in the same order every time), and the shape of its result after the first run
// (the driver's record costs more than a short result's rows).
struct QtSqlConnection::Prepared {
    Prepared(const QSqlDatabase& db, const QString& sql)
        : positional(sqltext::toPositional(sql, sqltext::CommentText::Blank))
        , query(preparedQuery(db, positional.sql))
    {
    }

    const std::vector<int>& match(const std::vector<BoundParam>& params)
    {
        const bool same = matched && params.size() == matchedNames.size()
            && std::equal(params.begin(), params.end(), matchedNames.begin(),
                [](const BoundParam& p, const QString& name) {
                    // The names kept share the text of the names they were copied from.
                    return p.name.constData() == name.constData() || p.name == name;
                });
        if (!same) {
            matches = sqltext::matchParameters(positional.names, params);
            matchedNames.clear();
            for (const BoundParam& p : params)
                matchedNames.push_back(p.name);
            matched = true;
        }
        return matches;
    }

    sqltext::PositionalSql positional;
    std::shared_ptr<QSqlQuery> query;
    std::shared_ptr<const ResultShape> shape;
    bool matched = false;
    std::vector<QString> matchedNames;
    std::vector<int> matches;
    quint64 lastUse = 0;
};

std::unique_ptr<Cursor> QtSqlConnection::run(
    Prepared& prepared, const std::vector<BoundParam>& params, bool kept, bool rowsOnly)
{
    QSqlQuery& query = *prepared.query;
    std::vector<OutParam> out;
    bindAll(query, prepared.positional.names, params, prepared.match(params), m_oracle, m_odbc, out);
    if (!query.exec())
        throw Error(errorText(query.lastError()));
    if (rowsOnly && !query.isSelect() && out.empty()) {
        const int rows = query.numRowsAffected();
        if (kept)
            query.finish();
        return std::make_unique<Affected>(rows);
    }
    // The shape is taken again when SQLite reports another column count (a table altered under a
    // "SELECT *"); other drivers keep a prepared statement's columns for its life.
    sqlite3_stmt* statement = m_sqlite ? sqliteStatement(query) : nullptr;
    if (!prepared.shape
        || (statement && sqlite3_column_count(statement) != int(prepared.shape->columns.size())))
        prepared.shape = shapeOf(query, statement, m_oracle, m_odbc);
    return std::make_unique<QtSqlCursor>(prepared.query, prepared.shape, std::move(out), kept);
}

int QtSqlConnection::runBatch(Prepared& prepared, const std::vector<std::vector<BoundParam>>& rows)
{
    for (const std::vector<BoundParam>& row : rows)
        for (const BoundParam& p : row)
            if (p.direction != ParamDirection::Input)
                throw Error(
                    QStringLiteral("An array of values binds input parameters only (:%1)").arg(p.name));
    if (rows.empty())
        return 0;
    if (!m_db.driver()->hasFeature(QSqlDriver::BatchOperations)) {
        int total = 0;
        for (const std::vector<BoundParam>& row : rows) {
            const int affected = run(prepared, row, false, true)->rowsAffected();
            total = affected < 0 || total < 0 ? -1 : total + affected;
        }
        return total;
    }
    QSqlQuery& query = *prepared.query;
    const QStringList& names = prepared.positional.names;
    // One list of values per placeholder, filled row by row: each row's names are matched once.
    std::vector<QVariantList> values(std::size_t(names.size()));
    for (QVariantList& list : values)
        list.reserve(qsizetype(rows.size()));
    for (const std::vector<BoundParam>& row : rows) {
        const std::vector<int>& match = prepared.match(row);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const int k = match[std::size_t(i)];
            if (k < 0)
                throw Error(QStringLiteral("No value bound for parameter :%1").arg(names[i]));
            values[std::size_t(i)].append(bindValue(row[std::size_t(k)], names[i], m_oracle || m_odbc));
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i)
        query.bindValue(int(i), values[std::size_t(i)]);
    if (!query.execBatch())
        throw Error(errorText(query.lastError()));
    return query.numRowsAffected();
}

// A query prepared once and bound anew for each run. The connection lets go of it when it goes.
class QtSqlConnection::PreparedStatement : public Statement {
public:
    PreparedStatement(QtSqlConnection& connection, const QString& sql)
        : m_connection(&connection)
        , m_prepared(std::make_unique<Prepared>(connection.m_db, sql))
    {
        connection.m_statements.push_back(this);
    }
    ~PreparedStatement() override
    {
        if (m_connection)
            std::erase(m_connection->m_statements, this);
    }

    std::unique_ptr<Cursor> execute(const std::vector<BoundParam>& params) override
    {
        if (!m_connection)
            throw Error(QStringLiteral("The connection of the prepared statement is closed"));
        return m_connection->run(*m_prepared, params, false, true);
    }
    int executeBatch(const std::vector<std::vector<BoundParam>>& rows) override
    {
        if (!m_connection)
            throw Error(QStringLiteral("The connection of the prepared statement is closed"));
        return m_connection->runBatch(*m_prepared, rows);
    }

    // The connection is going: the query goes first, so that no query outlives its database.
    void release()
    {
        m_prepared.reset();
        m_connection = nullptr;
    }

private:
    QtSqlConnection* m_connection;
    std::unique_ptr<Prepared> m_prepared;
};

QtSqlConnection::~QtSqlConnection()
{
    for (PreparedStatement* statement : m_statements)
        statement->release();
    m_statements.clear();
    m_kept.clear();
    if (m_ownConnection.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_ownConnection);
}

std::unique_ptr<Cursor> QtSqlConnection::execute(const QString& sql, const std::vector<BoundParam>& params)
{
    std::shared_ptr<Prepared> prepared = m_kept.value(sql);
    if (prepared && prepared->query.use_count() > 1) {
        // A cursor of this text is still being read (a nested run): this run gets a query of its own.
        Prepared own(m_db, sql);
        return run(own, params, false, false);
    }
    if (!prepared) {
        prepared = std::make_shared<Prepared>(m_db, sql);
        if (changesSchema(prepared->positional.sql)) {
            // Statements prepared before the schema changes are let go of, never run again: a driver
            // may keep the shape of their results (Qt's SQLite driver does), which the change alters.
            m_kept.clear();
            return run(*prepared, params, false, false);
        }
        prepared->lastUse = ++m_uses;
        m_kept.insert(sql, prepared);
        forgetLeastUsed();
    }
    prepared->lastUse = ++m_uses;
    return run(*prepared, params, true, false);
}

void QtSqlConnection::forgetLeastUsed()
{
    if (m_kept.size() <= kKeptStatements)
        return;
    auto oldest = m_kept.end();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it.value()->query.use_count() == 1
            && (oldest == m_kept.end() || it.value()->lastUse < oldest.value()->lastUse))
            oldest = it;
    if (oldest != m_kept.end())
        m_kept.erase(oldest);
}

std::unique_ptr<Statement> QtSqlConnection::prepare(const QString& sql)
{
    return std::make_unique<PreparedStatement>(*this, sql);
}

void QtSqlConnection::startTransaction()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("A transaction is already open"));
    if (!m_db.transaction())
        throw Error(errorText(m_db.lastError()));
    m_inTransaction = true;
}

void QtSqlConnection::commit()
{
    if (!m_inTransaction)
        return;
    // A failed commit leaves the transaction open, so that the caller can still roll it back.
    if (!m_db.commit())
        throw Error(errorText(m_db.lastError()));
    m_inTransaction = false;
}

void QtSqlConnection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.rollback())
        throw Error(errorText(m_db.lastError()));
}

bool QtSqlConnection::inTransaction() const
{
    return m_inTransaction;
}

QString QtSqlConnection::userName() const
{
    return m_db.userName();
}

} // namespace db::qtsql
