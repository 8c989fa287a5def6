/*
 * Calls a stored procedure through an anonymous PL/SQL block: one parameter list supplies the
 * ":NAME" text, the bound values and the place where outputs are stored.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace db {

Param* StoredProc::AddParam(const QString& name, ParamDirection direction, ParamType type)
{
    Param* p = m_params.FindParam(name);
    if (!p)
        p = m_params.Add(name, direction);
    // A name declared again keeps its place among the arguments; only direction and type change.
    p->SetDirection(direction);
    p->SetDataType(type);
    return p;
}

QString StoredProc::statement() const
{
    QStringList binds;
    for (int i = 0; i < m_params.Count(); ++i)
        binds << u':' + m_params.Items(i)->Name();
    return QStringLiteral("BEGIN %1(%2); END;").arg(m_procName.trimmed(), binds.join(QStringLiteral(", ")));
}

void StoredProc::ExecProc()
{
    if (m_procName.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("nenhum procedimento informado"));
    m_params.setOwnerName(m_procName);
    Database& db = Database::byName(m_databaseName);
    std::unique_ptr<Cursor> cursor = db.execute(statement(), m_params.bound(m_procName));
    for (int i = 0; i < m_params.Count(); ++i) {
        Param* p = m_params.Items(i);
        // An input/output parameter is overwritten as well, so its returned value replaces the one
        // sent.
        if (p->Direction() != ParamDirection::Input)
            p->SetValue(cursor->outValue(p->Name()));
    }
}

} // namespace db
