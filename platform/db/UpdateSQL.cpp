#include "platform/db/UpdateSQL.h"

#include "platform/db/Convert_p.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

namespace db {

namespace {

// The first word of a statement, comments skipped, upper-cased.
QString firstWord(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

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

void UpdateSQL::Apply(Database& database, UpdateKind kind, const Dataset& dataset,
    const std::vector<QVariant>& values, const std::vector<QVariant>& old)
{
    const QString sql = SQL(kind).Text();
    if (isEmptyStatement(sql))
        return;
    const QString owner = m_name.isEmpty() ? dataset.Name() : m_name;
    std::vector<BoundParam> params;
    for (const QString& name : sqltext::parameterNames(sql)) {
        const Field* field = dataset.FindField(name);
        const std::vector<QVariant>* from = &values;
        if (!field && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            field = dataset.FindField(name.mid(4));
            from = old.empty() ? nullptr : &old;
        }
        if (!field)
            throw DatasetError(
                QStringLiteral("%1: o parâmetro '%2' da %3 não corresponde a nenhum campo de %4")
                    .arg(owner, name, QString::fromUtf8(kindName(kind)), dataset.Name()));
        const auto index = static_cast<std::size_t>(field->Index());
        QVariant value = from && index < from->size() ? (*from)[index] : QVariant();
        params.push_back(BoundParam {
            name, detail::paramTypeOfField(field->DataType()), std::move(value), ParamDirection::Input });
    }
    std::unique_ptr<Cursor> cursor = database.execute(sql, params);
    const QString word = firstWord(sql);
    const bool dml = word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
        || word == QLatin1String("DELETE");
    if (dml && cursor->rowsAffected() == 0)
        throw DatasetError(QStringLiteral("%1: a %2 não atingiu nenhum registro")
                               .arg(owner, QString::fromUtf8(kindName(kind))));
}

} // namespace db
