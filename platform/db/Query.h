#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Lines.h"
#include "platform/db/Param.h"

namespace db {

class Database;
class UpdateSQL;

// A row of a result read straight from its statement (Query::ReadRows): the cells of the columns
// asked for, in their order, each read as a field holding its value reads it. Valid during the call
// that hands it over.
class ResultRow {
public:
    // Cell k is cells[at[k]], read where the cursor keeps it (null past the row's end); its column
    // is columns[k].
    ResultRow(std::span<const CellValue> cells, std::span<const std::size_t> at,
        std::span<const Column* const> columns)
        : m_cells(cells)
        , m_at(at)
        , m_columns(columns)
    {
    }
    bool isNull(int cell) const;
    QVariant value(int cell) const;
    QString text(int cell) const;
    // A number, or a text holding one; a date is no number here. Null is zero.
    double number(int cell) const;
    int integer(int cell) const;
    text::Decimal decimal(int cell) const;

private:
    [[noreturn]] void refuse(int cell, const QString& why) const;
    const CellValue& at(int cell) const
    {
        static constexpr CellValue kNull {};
        const std::size_t i = m_at[std::size_t(cell)];
        return i < m_cells.size() ? m_cells[i] : kNull;
    }
    std::span<const CellValue> m_cells;
    std::span<const std::size_t> m_at;
    std::span<const Column* const> m_columns;
};

// A query on a named database: SQL held as lines, ":NAME" parameters (found in the text; "::" is a
// literal colon; nothing inside quotes or comments), Open for a result, ExecSQL for any other
// statement (anonymous PL/SQL blocks included). Changing the SQL closes the query.
//
//   db::Query q;
//   q.SetDatabaseName("Data_Base");
//   q.SQL().Add("SELECT * FROM NORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :CHAVE");
//   q.ParamByName("CHAVE")->SetAsFloat(1);
//   q.Open();
//   while (!q.Eof()) { ... q.FieldByName("NOTA_ENTRADA")->AsString() ...; q.Next(); }
//
// With a data source set (SetDataSource), the query is a detail: before each open its parameters
// take the master's current values of the fields of the same name, and it reopens when the master
// scrolls. Posted changes go through the update object: at once, or kept in the cache with
// cached updates on until ApplyUpdates. Without an update object the query is read-only, unless
// cached updates are on (the cache then lives in memory until CommitUpdates or CancelUpdates).
class Query : public Dataset {
public:
    Query();
    explicit Query(const QString& databaseName);
    ~Query() override;

    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);
    // The database found by name (an error naming it when none is registered).
    Database& database() const;

    Lines& SQL() { return m_sql; }
    const Lines& SQL() const { return m_sql; }

    db::Params& Params()
    {
        ensureParams();
        return m_params;
    }
    int ParamCount() { return Params().Count(); }
    // Throws DatasetError naming the parameter and the query when there is none.
    Param* ParamByName(const QString& name) { return Params().ParamByName(name); }
    Param* ParamByName(const char* name) { return Params().ParamByName(name); }

    // Checks the text and builds the parameter list; the statement is then prepared on the
    // connection at the first run, and every later Open and ExecSQL runs it again with the values bound then
    // (until the SQL changes or the database lets go of its connection). Without it each run sends the text
    // anew.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return m_prepared; }
    // Runs a statement that returns no rows.
    void ExecSQL();
    // Runs the statement as Open does and hands each row over as it comes, with the cells of the
    // named columns (found without regard to case; one the result lacks throws naming it), keeping
    // none: for a caller that reads the rows once and needs no dataset. The query stays as it was.
    void ReadRows(
        std::initializer_list<const char*> columns, const std::function<void(const ResultRow&)>& take);
    int RowsAffected() const { return m_rowsAffected; }

    // Array binding: BatchAdd keeps the parameters' current values as one row; ExecBatch runs the
    // statement once for all the rows kept (one statement where the driver can), then forgets them.
    // RowsAffected is the total. Output parameters are not read back.
    void BatchAdd();
    int BatchSize() const { return static_cast<int>(m_batch.size()); }
    void BatchClear() { m_batch.clear(); }
    void ExecBatch();

    DataSource* dataSource() const { return m_master; }
    void SetDataSource(DataSource* master);

    UpdateSQL* UpdateObject() const { return m_update; }
    void SetUpdateObject(UpdateSQL* update) { m_update = update; }

    // A detail query: takes the master's current values again and reopens when open.
    void refreshFromMaster();

protected:
    void openData(std::vector<ColumnDef>& columns) override;
    void closeData() override;
    bool writesChanges() const override { return true; }
    void writeChange(
        UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old) override;
    void applyChange(
        UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old) override;
    bool editable() const override;

private:
    class MasterLink;
    void sqlChanged();
    void ensureParams();
    // The SQL lines joined, kept until they change.
    const QString& sqlText();
    void paramsFromMaster();
    // Runs the text with the parameters: through the prepared statement when there is one.
    std::unique_ptr<Cursor> run(Database& db, const QString& sql);
    // Runs the query's own text for reading, its parameters and the master's values bound; `db`
    // is the database it ran on.
    std::unique_ptr<Cursor> runForReading(Database*& db);
    Statement* statement(Database& db, const QString& sql);

    QString m_databaseName;
    mutable Database* m_database = nullptr; // found by m_databaseName at m_databaseSeen
    mutable quint64 m_databaseSeen = 0;
    Lines m_sql;
    QString m_sqlText;
    bool m_sqlTextValid = false;
    db::Params m_params;
    bool m_paramsValid = false;
    bool m_prepared = false;
    int m_rowsAffected = -1;
    UpdateSQL* m_update = nullptr;
    DataSource* m_master = nullptr;
    std::unique_ptr<MasterLink> m_masterLink;
    Database* m_openOn = nullptr;
    std::unique_ptr<Statement> m_statement;
    Database* m_statementOn = nullptr;
    quint64 m_statementVersion = 0;
    std::vector<std::vector<BoundParam>> m_batch;
    // The parameter list every row of m_batch was bound from, while it stays the same.
    quint64 m_batchList = 0;
    bool m_batchSameNames = true;
    std::vector<QVariant> m_rowValues; // the row being fetched, kept from open to open
};

} // namespace db
