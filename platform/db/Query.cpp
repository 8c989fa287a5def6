/*
 * Runs SQL text against a named database, as an open dataset, as a plain row reader, as a command
 * or as a batch. A change of the text closes the query and marks the cached text and parameters
 * stale; the next run rebuilds them, copies linking values from the master, then binds and
 * executes. That order matters, because bound() takes a snapshot of the parameters. Prepare only
 * sets a flag, and the statement itself is made at the first run and kept until the text, database
 * or connection changes. ResultRow reads single cells for ReadRows without opening the dataset.
 */
#include "platform/db/Query.h"

#include <algorithm>
#include <limits>

#include "platform/db/Convert_p.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/UpdateSQL.h"

namespace db {

namespace {

// Nothing but white space (told without making a trimmed copy).
bool isBlank(const QString& text)
{
    // An empty text counts as blank too.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

// Follows the master's data source: reopens the detail when the master moves to another row.
class Query::MasterLink : public DataLink {
public:
    explicit MasterLink(Query& detail)
        : m_detail(detail)
    {
    }

protected:
    void activeChanged() override { refresh(); }
    void dataChanged(Field* field) override
    {
        // A call that names a field reports a change of that field alone and is ignored; the
        // detail follows only changes of the whole row.
        if (!field)
            refresh();
    }

private:
    void refresh()
    {
        Dataset* master = dataSet();
        // While the master is being edited or inserted into, the detail stays as it is; it is
        // compared again once the master is back in Browse.
        if (!master || !master->Active() || master->State() != DataSetState::Browse) {
            return;
        }
        // Reopen when the master is on another row or the linking values of its row changed.
        const Bookmark at = master->GetBookmark();
        QVariantList linked;
        // Only parameters named like a master field count, as in paramsFromMaster, so a change in
        // an unrelated master field does not reopen the detail.
        for (int i = 0; i < m_detail.Params().Count(); ++i)
            if (const Field* f = master->FindField(m_detail.Params().Items(i)->Name()))
                linked << f->Value();
        if (m_seen && at.id == m_lastRow && linked == m_lastValues)
            return;
        // Remembered before the reopening, so a notification that arrives during it finds the same
        // row and values and stops above.
        m_lastRow = at.id;
        m_lastValues = linked;
        m_seen = true;
        m_detail.refreshFromMaster();
    }

    Query& m_detail;
    quint64 m_lastRow = 0;
    QVariantList m_lastValues;
    bool m_seen = false;
};

Query::Query()
    : m_sql([this] { sqlChanged(); })
{
}

Query::Query(const QString& databaseName)
    : Query()
{
    m_databaseName = databaseName;
}

// The link goes first, so the master can no longer call into a query that is being torn down.
Query::~Query()
{
    m_masterLink.reset();
    Database::forgetDataset(this);
}

void Query::SetDatabaseName(const QString& name)
{
    // A name that differs only in case means the same database and keeps the query open. The
    // cached pointer is dropped either way.
    if (name.compare(m_databaseName, Qt::CaseInsensitive) != 0)
        Close();
    m_databaseName = name;
    m_database = nullptr;
}

Database& Query::database() const
{
    // Found again only when a database was made, renamed or destroyed since.
    if (m_database && m_databaseSeen == Database::registryVersion())
        return *m_database;
    if (isBlank(m_databaseName))
        fail(QStringLiteral("nenhum banco de dados informado"));
    Database& db = Database::byName(m_databaseName);
    m_database = &db;
    // Taken after the look-up, so anything byName itself does to the registry is already counted.
    m_databaseSeen = Database::registryVersion();
    return db;
}

// m_params is only marked stale, not emptied: the rebuild then keeps the values of names that are
// still in the new text. Queued batch rows were bound for the old text and are dropped.
void Query::sqlChanged()
{
    Close();
    m_sqlTextValid = false;
    m_paramsValid = false;
    UnPrepare();
    m_batch.clear();
}

// Clears the flag as well as the statement, so after a change of the SQL the query runs unprepared
// until Prepare is called again.
void Query::UnPrepare()
{
    m_prepared = false;
    m_statement.reset();
    m_statementOn = nullptr;
}

const QString& Query::sqlText()
{
    if (!m_sqlTextValid) {
        m_sqlText = m_sql.Text();
        m_sqlTextValid = true;
    }
    return m_sqlText;
}

void Query::ensureParams()
{
    if (m_paramsValid)
        return;
    m_params.setOwnerName(Name());
    m_params.Rebuild(sqltext::parameterNames(sqlText()));
    m_paramsValid = true;
}

void Query::Prepare()
{
    ensureParams();
    // Called for its checks alone: a query without a database name fails here and not at the first
    // run.
    database();
    m_prepared = true;
}

// Runs before each execution and overwrites values set by hand on parameters named like a master
// field. Without an active master the parameters keep what they hold. The list must already match
// the SQL, so ensureParams comes first.
void Query::paramsFromMaster()
{
    if (!m_master || !m_master->DataSet() || !m_master->DataSet()->Active())
        return;
    const Dataset& master = *m_master->DataSet();
    for (int i = 0; i < m_params.Count(); ++i) {
        Param* p = m_params.Items(i);
        if (const Field* f = master.FindField(p->Name()))
            p->AssignField(*f);
    }
}

std::unique_ptr<Cursor> Query::runForReading(Database*& db)
{
    ensureParams();
    m_params.setOwnerName(Name());
    const QString& sql = sqlText();
    if (isBlank(sql))
        fail(QStringLiteral("a consulta não tem texto SQL"));
    // Handed back so that openData can register the dataset with the same database the cursor came
    // from.
    db = &database();
    paramsFromMaster();
    return run(*db, sql);
}

void Query::openData(std::vector<ColumnDef>& columns)
{
    Database* db = nullptr;
    std::unique_ptr<Cursor> cursor = runForReading(db);
    const std::vector<Column>& cols = cursor->columns();
    columns.reserve(cols.size());
    for (const Column& c : cols)
        columns.push_back(ColumnDef { c.name, c.type, c.size });
    // The rows straight from the cursor where it hands them over; otherwise through one buffer for
    // every row, kept from open to open and read into in place. Each row is packed into its own
    // block by addRow.
    const bool read = cursor->readRows([this](std::span<const CellValue> row) { addRow(row); });
    std::vector<QVariant>& values = m_rowValues;
    values.resize(cols.size());
    // When readRows returned true the rows are already in, and this loop is skipped whole.
    while (!read && cursor->next()) {
        for (std::size_t i = 0; i < values.size(); ++i)
            cursor->valueInto(static_cast<int>(i), values[i]);
        addRow(values);
    }
    m_rowsAffected = cursor->rowsAffected();
    // Registered only after all rows were read, so a failure on the way leaves no entry; closeData
    // takes the entry out.
    db->datasetOpened(this);
}

void Query::ReadRows(
    std::initializer_list<const char*> names, const std::function<void(const ResultRow&)>& take)
{
    Database* db = nullptr;
    std::unique_ptr<Cursor> cursor = runForReading(db);
    const std::vector<Column>& cols = cursor->columns();
    std::vector<std::size_t> at;
    std::vector<const Column*> picked;
    at.reserve(names.size());
    picked.reserve(names.size());
    for (const char* name : names) {
        // Written as the result names it, the usual case, the column is told without folding case.
        const QLatin1StringView wanted(name);
        auto found
            = std::find_if(cols.begin(), cols.end(), [&](const Column& c) { return c.name == wanted; });
        if (found == cols.end())
            found = std::find_if(cols.begin(), cols.end(),
                [&](const Column& c) { return c.name.compare(wanted, Qt::CaseInsensitive) == 0; });
        if (found == cols.end())
            fail(QStringLiteral("campo '%1' não encontrado").arg(wanted));
        // Maps the caller's order to the cursor's: asking for "B", "A" from columns A, B gives 1,
        // 0. The picked pointers refer to the cursor's own columns, so the cursor must outlive the
        // reading.
        at.push_back(std::size_t(found - cols.begin()));
        picked.push_back(&*found);
    }
    // Each row's cells are read where the cursor hands them over.
    const auto pick = [&](std::span<const CellValue> all) { take(ResultRow(all, at, picked)); };
    if (!cursor->readRows(pick)) {
        // A cursor without its own reading: each value through a variant kept from row to row.
        std::vector<QVariant> values(cols.size());
        std::vector<CellValue> all(cols.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            all[i].kind = CellValue::Kind::Variant;
            // The cells point into `values`, which must therefore not be resized. Each row
            // overwrites the same variants, so what `take` wants to keep it must copy.
            all[i].variant = &values[i];
        }
        while (cursor->next()) {
            for (std::size_t i = 0; i < values.size(); ++i)
                cursor->valueInto(int(i), values[i]);
            pick(all);
        }
    }
    m_rowsAffected = cursor->rowsAffected();
}

bool ResultRow::isNull(int cell) const
{
    // An empty text of a text column reads as null, as a field reads it.
    const FieldType type = m_columns[std::size_t(cell)]->type;
    const bool textColumn = type == FieldType::String || type == FieldType::Memo;
    const CellValue& c = at(cell);
    switch (c.kind) {
    case CellValue::Kind::Null:
        return true;
    case CellValue::Kind::Int:
    case CellValue::Kind::LongLong:
    case CellValue::Kind::Double:
        return false;
    case CellValue::Kind::Text:
        // An empty text in a column of another type is not null here.
        return textColumn && c.text.isEmpty();
    default:
        break;
    }
    const QVariant v = value(cell);
    // Kinds not settled above, such as Variant, are judged by their value with the same rule for
    // empty text.
    return v.isNull() || (textColumn && v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QVariant ResultRow::value(int cell) const
{
    const CellValue& c = at(cell);
    switch (c.kind) {
    case CellValue::Kind::Null:
        return {};
    case CellValue::Kind::Int:
        return QVariant(c.number.i);
    case CellValue::Kind::LongLong:
        return QVariant(c.number.ll);
    case CellValue::Kind::Double:
        return QVariant(c.number.d);
    case CellValue::Kind::Bool:
        return QVariant(c.number.b);
    case CellValue::Kind::Date:
        return QVariant(QDate::fromJulianDay(c.number.julianDay));
    case CellValue::Kind::Text:
        return QVariant(c.text.toString());
    case CellValue::Kind::Variant:
        return *c.variant;
    }
    return {};
}

QString ResultRow::text(int cell) const
{
    const CellValue& c = at(cell);
    switch (c.kind) {
    case CellValue::Kind::Null:
        return {};
    case CellValue::Kind::Text:
        return c.text.toString();
    case CellValue::Kind::Double:
        return detail::floatText(c.number.d);
    default:
        break;
    }
    // Other kinds are formatted from their variant, and the column's type, not the cell's kind,
    // tells whether it is a pure date.
    return detail::textOf(value(cell), m_columns[std::size_t(cell)]->type == FieldType::Date);
}

double ResultRow::number(int cell) const
{
    const CellValue& c = at(cell);
    switch (c.kind) {
    case CellValue::Kind::Null:
        return 0;
    case CellValue::Kind::Int:
        return c.number.i;
    case CellValue::Kind::LongLong:
        return double(c.number.ll);
    case CellValue::Kind::Double:
        return c.number.d;
    default:
        break;
    }
    const QVariant v = value(cell);
    if (detail::nullValue(v))
        return 0;
    if (detail::isNumeric(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        if (const auto parsed = detail::parseFloat(v.toString()))
            return *parsed;
    // Reached by text that does not parse and by types that are not numeric. refuse() throws, so
    // no return is needed after it.
    refuse(cell, QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'"));
}

int ResultRow::integer(int cell) const
{
    const CellValue& c = at(cell);
    qint64 n = 0;
    // Whole numbers are taken without a detour through double. Text is first tried as an integer;
    // whatever is left goes through number() and is rounded, so a double of 2.5 gives 3.
    if (c.kind == CellValue::Kind::Int)
        return c.number.i;
    if (c.kind == CellValue::Kind::LongLong)
        n = c.number.ll;
    else if (const auto whole
        = c.kind == CellValue::Kind::Text ? detail::parseInteger(c.text.toString()) : std::nullopt)
        n = *whole;
    else
        n = qRound64(number(cell));
    // An int ends at 2147483647, so a cell holding 3000000000 throws instead of wrapping to
    // another number.
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        throw DatasetError(QStringLiteral("o valor %1 do campo '%2' não cabe num inteiro")
                               .arg(n)
                               .arg(m_columns[std::size_t(cell)]->name));
    return int(n);
}

text::Decimal ResultRow::decimal(int cell) const
{
    const QVariant v = value(cell);
    if (detail::nullValue(v))
        return {};
    const QString refused = QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'");
    try {
        if (const auto d = detail::toDecimal(v))
            return *d;
    } catch (const text::DecimalError& e) {
        refuse(cell, refused + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    // Blank text counts as zero, but only once toDecimal has declined it without an exception.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    refuse(cell, refused);
}

void ResultRow::refuse(int cell, const QString& why) const
{
    // Both texts go in with one arg() call, so a "%2" inside the value is not taken for the place
    // of the name.
    throw DatasetError(why.arg(value(cell).toString(), m_columns[std::size_t(cell)]->name));
}

void Query::closeData()
{
    Database::forgetDataset(this);
}

void Query::ExecSQL()
{
    ensureParams();
    m_params.setOwnerName(Name());
    const QString& sql = sqlText();
    if (isEmptyStatement(sql))
        fail(QStringLiteral("a consulta não tem texto SQL"));
    Database& db = database();
    paramsFromMaster();
    std::unique_ptr<Cursor> cursor = run(db, sql);
    m_rowsAffected = cursor->rowsAffected();
    for (int i = 0; i < m_params.Count(); ++i) {
        Param* p = m_params.Items(i);
        // Output values are read while the cursor still lives. SetValue keeps a type that was set
        // beforehand.
        if (p->Direction() != ParamDirection::Input)
            p->SetValue(cursor->outValue(p->Name()));
    }
}

// Returns null when the query was not prepared, which sends run() to direct execution. The text is
// not compared, since sqlChanged already drops the statement.
Statement* Query::statement(Database& db, const QString& sql)
{
    if (!m_prepared)
        return nullptr;
    if (!m_statement || m_statementOn != &db || m_statementVersion != db.connectionVersion()) {
        // The old statement is released first. If prepare then throws, none is held and the next
        // run tries again.
        m_statement.reset();
        m_statement = db.prepare(sql);
        m_statementOn = &db;
        m_statementVersion = db.connectionVersion();
    }
    return m_statement.get();
}

std::unique_ptr<Cursor> Query::run(Database& db, const QString& sql)
{
    if (Statement* prepared = statement(db, sql))
        return prepared->executeOwned(m_params.bound(Name()));
    return db.execute(sql, m_params.bound(Name()));
}

// Queues a copy of the parameters as they stand now, so the caller can set new values for the next
// row at once.
void Query::BatchAdd()
{
    ensureParams();
    m_params.setOwnerName(Name());
    paramsFromMaster();
    if (m_batch.empty()) {
        m_batchList = m_params.listVersion();
        m_batchSameNames = true;
    } else if (m_batchList != m_params.listVersion()) {
        // One differing row decides for the whole batch: list versions 4, 4, 5 send all three rows
        // with their own names.
        m_batchSameNames = false;
    }
    bool inputsOnly = false;
    m_batch.push_back(m_params.bound(Name(), &inputsOnly));
    // Rows sent as sharing their names share their directions too: all of them inputs.
    if (!inputsOnly)
        m_batchSameNames = false;
}

void Query::ExecBatch()
{
    ensureParams();
    const QString& sql = sqlText();
    if (isEmptyStatement(sql))
        fail(QStringLiteral("a consulta não tem texto SQL"));
    // The rows are taken out before anything is sent, so a failed run leaves none queued for the
    // next. An empty SQL text fails earlier and keeps them.
    std::vector<std::vector<BoundParam>> rows = std::move(m_batch);
    m_batch.clear();
    if (rows.empty()) {
        m_rowsAffected = 0;
        return;
    }
    Database& db = database();
    // A batch is always sent prepared: its rows share one statement.
    std::unique_ptr<Statement> own;
    // Uses the kept statement if the query is prepared; otherwise `own` holds one for this call
    // alone.
    Statement* prepared = statement(db, sql);
    if (!prepared) {
        own = db.prepare(sql);
        prepared = own.get();
    }
    m_rowsAffected = m_batchSameNames ? prepared->executeBatchSameNames(std::move(rows))
                                      : prepared->executeBatchOwned(std::move(rows));
}

void Query::SetDataSource(DataSource* master)
{
    if (master && master->DataSet() == this)
        fail(QStringLiteral("uma consulta não pode ser mestre de si mesma"));
    m_master = master;
    // A new link starts with no remembered row, so the first notification from a master in Browse
    // refreshes the detail.
    m_masterLink.reset();
    if (master) {
        m_masterLink = std::make_unique<MasterLink>(*this);
        m_masterLink->SetDataSource(master);
    }
}

void Query::refreshFromMaster()
{
    // A closed detail is not opened by its master; it picks up the linking values whenever it is
    // opened.
    if (!Active())
        return;
    Close();
    Open();
}

bool Query::editable() const
{
    // Cached updates allow editing without an update object, but applyChange still needs one when
    // the changes are written.
    return m_update != nullptr || CachedUpdates();
}

void Query::writeChange(
    UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old)
{
    if (!m_update)
        fail(QStringLiteral("não é possível gravar: a consulta não tem objeto de atualização"));
    m_update->Apply(database(), kind, *this, values, old);
}

void Query::applyChange(
    UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& old)
{
    if (!m_update)
        fail(
            QStringLiteral("não é possível aplicar as alterações: a consulta não tem objeto de atualização"));
    m_update->Apply(database(), kind, *this, values, old);
}

} // namespace db
