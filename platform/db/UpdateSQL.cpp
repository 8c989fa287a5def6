/*
 * Writes one row change through the insert, modify or delete text of its kind. Apply takes that
 * kind's slot from prepared(), which builds it on first use or when stale, then fills the slot's
 * bound parameters from the row and executes. Changing a text resets only its own slot, through
 * the callback handed to its Lines.
 */
#include "platform/db/UpdateSQL.h"

#include "platform/db/Convert_p.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

namespace db {

namespace {

const char* kindName(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return "inclusão";
    case UpdateKind::Modify:
        return "alteração";
    case UpdateKind::Delete:
        return "exclusão";
    }
    return "";
}

} // namespace

bool isEmptyStatement(const QString& sql)
{
    return sqltext::isBlank(sql);
}

UpdateSQL::UpdateSQL()
    : m_insert([this] { m_prepared[int(UpdateKind::Insert)] = Prepared(); })
    , m_modify([this] { m_prepared[int(UpdateKind::Modify)] = Prepared(); })
    , m_delete([this] { m_prepared[int(UpdateKind::Delete)] = Prepared(); })
{
}

UpdateSQL::~UpdateSQL() = default;

Lines& UpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return m_insert;
    case UpdateKind::Delete:
        return m_delete;
    case UpdateKind::Modify:
        break;
    }
    return m_modify;
}

UpdateSQL::Prepared& UpdateSQL::prepared(Database& database, UpdateKind kind, const Dataset& dataset)
{
    Prepared& p = m_prepared[int(kind)];
    // Parameters hold field positions and the statement belongs to one connection, so a change in
    // either makes the slot stale. A changed text needs no test here: its callback has already
    // cleared `ready`.
    if (p.ready && p.fieldsVersion == dataset.fieldsVersion() && p.database == &database
        && p.connectionVersion == database.connectionVersion())
        return p;
    // Cleared first and marked ready last: if a name matches no field or preparing throws, the
    // next call builds the slot again.
    p = Prepared();
    const QString sql = SQL(kind).Text();
    if (isEmptyStatement(sql)) {
        p.empty = true;
    } else {
        const QString owner = m_name.isEmpty() ? dataset.Name() : m_name;
        for (const QString& name : sqltext::parameterNames(sql)) {
            const Field* field = dataset.FindField(name);
            bool old = false;
            // A field whose full name matches wins over the prefix: ":OLD_PRICE" means the earlier
            // value of PRICE only when no field is called OLD_PRICE.
            if (!field && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
                field = dataset.FindField(name.mid(4));
                old = true;
            }
            if (!field)
                throw DatasetError(
                    QStringLiteral("%1: o parâmetro '%2' da %3 não corresponde a nenhum campo de %4")
                        .arg(owner, name, QString::fromUtf8(kindName(kind)), dataset.Name()));
            p.params.push_back({ name, static_cast<std::size_t>(field->Index()), old,
                detail::paramTypeOfField(field->DataType()) });
            // Pushed in step with `params`, because Apply pairs the two lists by index.
            p.bound.push_back(BoundParam { name, p.params.back().type, {}, ParamDirection::Input });
        }
        const QString word = sqltext::firstWord(sql);
        p.dml = word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
            || word == QLatin1String("DELETE");
        p.statement = database.prepare(sql);
    }
    p.fieldsVersion = dataset.fieldsVersion();
    p.database = &database;
    p.connectionVersion = database.connectionVersion();
    p.ready = true;
    return p;
}

void UpdateSQL::Apply(Database& database, UpdateKind kind, const Dataset& dataset,
    const std::vector<QVariant>& values, const std::vector<QVariant>& old)
{
    Prepared& p = prepared(database, kind, dataset);
    if (p.empty)
        return;
    // The parameters' names and types stay; only their values are set anew.
    std::vector<BoundParam>& params = p.bound;
    for (std::size_t i = 0; i < p.params.size(); ++i) {
        const Prepared::Source& source = p.params[i];
        // Without old values, or with a row too short for the field's position, the parameter is
        // bound as null under its declared type.
        const std::vector<QVariant>* from = source.old ? (old.empty() ? nullptr : &old) : &values;
        if (from && source.field < from->size())
            params[i].value = (*from)[source.field];
        else
            params[i].value = QVariant();
    }
    std::unique_ptr<Cursor> cursor = p.statement->execute(params);
    for (BoundParam& b : params)
        b.value = QVariant(); // shares nothing with the rows until the next run
    // Only an exact zero fails; a negative count, meaning the driver does not know, passes, as
    // does a PL/SQL block, whose first word is not one of the three.
    if (p.dml && cursor->rowsAffected() == 0) {
        const QString owner = m_name.isEmpty() ? dataset.Name() : m_name;
        throw DatasetError(QStringLiteral("%1: a %2 não atingiu nenhum registro")
                               .arg(owner, QString::fromUtf8(kindName(kind))));
    }
}

} // namespace db
