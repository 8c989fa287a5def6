#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringView>
#include <QVariant>

namespace db {

// A database error. what() is the server's own text, unchanged (for example "ORA-20001: ..."), so
// that the error form can hand it to the server's translation function.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& serverText)
        : std::runtime_error(serverText.toStdString())
        , m_text(serverText)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The declared type of a bound parameter.
enum class ParamType { Unknown, Float, Integer, String, DateTime, Clob, Blob };

// The type's name as statement logs and messages print it.
inline QString paramTypeName(ParamType type)
{
    switch (type) {
    case ParamType::Float:
        return QStringLiteral("Float");
    case ParamType::Integer:
        return QStringLiteral("Integer");
    case ParamType::String:
        return QStringLiteral("String");
    case ParamType::DateTime:
        return QStringLiteral("DateTime");
    case ParamType::Clob:
        return QStringLiteral("CLOB");
    case ParamType::Blob:
        return QStringLiteral("BLOB");
    case ParamType::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

// The type of a result column (and of a dataset field).
enum class FieldType {
    Unknown,
    String,
    Integer,
    SmallInt,
    Float,
    Currency,
    BCD,
    LargeInt,
    Date,
    DateTime,
    Memo,
    Blob,
};

// The direction of a parameter of a procedure call or PL/SQL block.
enum class ParamDirection { Input, Output, InputOutput };

// One bound parameter as the statement receives it: a null QVariant binds SQL NULL.
struct BoundParam {
    QString name; // without the colon; empty for a positional parameter
    ParamType type = ParamType::Unknown;
    QVariant value;
    ParamDirection direction = ParamDirection::Input;
};

struct Column {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; // characters for strings, 0 when not known
    int precision = 0;
    int scale = 0;
};

// A value of a result row as a cursor hands it over without a QVariant: a number, a date or a text
// viewed where the cursor keeps it; any other value as a QVariant the cursor holds. Reads as the
// QVariant that value()/valueInto() give for the cell.
struct CellValue {
    enum class Kind : std::uint8_t { Null, Int, LongLong, Double, Bool, Date, Text, Variant };
    Kind kind = Kind::Null;
    union {
        int i;
        qlonglong ll;
        double d;
        bool b;
        qint64 julianDay;
    } number {};
    QStringView text; // Text: not a null view
    const QVariant* variant = nullptr; // Variant
};

// The result of one statement, read forwards once.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual const std::vector<Column>& columns() const = 0;
    // Moves to the next row; false when there is none (also for statements without a result set).
    virtual bool next() = 0;
    // A value of the current row; a null QVariant is SQL NULL.
    virtual QVariant value(int column) const = 0;
    // The same value put into `slot`; a driver may reuse the storage of what the slot holds, so that
    // reading row after row into the same slots allocates little.
    virtual void valueInto(int column, QVariant& slot) const { slot = value(column); }
    // Reads every row left, handing each to `take` (as many cells as columns, valid during the
    // call), instead of next() and valueInto() per cell; false, with nothing read, for a cursor
    // without this reading.
    virtual bool readRows(const std::function<void(std::span<const CellValue> row)>& take)
    {
        (void)take;
        return false;
    }
    // Rows affected by an insert, update or delete; -1 when not known.
    virtual int rowsAffected() const = 0;
    // The value an output or input/output parameter received from the statement (by name, without
    // the colon); a null QVariant when the driver has none.
    virtual QVariant outValue(const QString& name) const
    {
        (void)name;
        return {};
    }
};

// A statement prepared once and run many times with new values, as an update object runs its
// statements for every cached change. It belongs to the connection that prepared it and must not be
// run after that connection is gone; a cursor it returned is read before the statement runs again.
class Statement {
public:
    virtual ~Statement() = default;
    // Like Connection::execute with the prepared text.
    virtual std::unique_ptr<Cursor> execute(const std::vector<BoundParam>& params) = 0;
    // Array binding: runs the statement once for every row of values, sent as one statement where
    // the driver can. Every row binds the same parameters. Stops at the first row that fails, with
    // that row's error; the rows before it stay run. The rows affected in total (-1 when not known).
    virtual int executeBatch(const std::vector<std::vector<BoundParam>>& rows)
    {
        int total = 0;
        for (const std::vector<BoundParam>& row : rows) {
            const int affected = execute(row)->rowsAffected();
            total = affected < 0 || total < 0 ? -1 : total + affected;
        }
        return total;
    }
    // The same two with values the caller lets go of: a statement that keeps what it ran (a log)
    // takes them over instead of copying them.
    virtual std::unique_ptr<Cursor> executeOwned(std::vector<BoundParam>&& params) { return execute(params); }
    virtual int executeBatchOwned(std::vector<std::vector<BoundParam>>&& rows) { return executeBatch(rows); }
    // The same for rows whose parameters carry the same names (one QString's data each) in the same
    // order row after row, every one an input, as a query's batch of inputs binds them: a driver may
    // read the names off the first row.
    virtual int executeBatchSameNames(std::vector<std::vector<BoundParam>>&& rows)
    {
        return executeBatchOwned(std::move(rows));
    }
};

// The open session a host hands over. Statements carry ":NAME" placeholders; values are always
// bound, never pasted into the text. Throws db::Error with the server's text on failure.
class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Cursor> execute(const QString& sql, const std::vector<BoundParam>& params) = 0;
    // The statement prepared for running many times; by default each run is an execute() of the
    // text, so a driver without prepared statements behaves (and logs) as before.
    virtual std::unique_ptr<Statement> prepare(const QString& sql)
    {
        class Repeated : public Statement {
        public:
            Repeated(Connection& connection, QString sql)
                : m_connection(connection)
                , m_sql(std::move(sql))
            {
            }
            std::unique_ptr<Cursor> execute(const std::vector<BoundParam>& params) override
            {
                return m_connection.execute(m_sql, params);
            }

        private:
            Connection& m_connection;
            QString m_sql;
        };
        return std::make_unique<Repeated>(*this, sql);
    }
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // The user the session is connected as.
    virtual QString userName() const = 0;
};

} // namespace db
