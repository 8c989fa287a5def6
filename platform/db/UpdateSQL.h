#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Lines.h"

namespace db {

class Database;

// The insert, modify and delete statements of a cached-update query. ":NAME" binds the row's new
// value of field NAME, ":OLD_NAME" its value before the cache. A statement that is empty or holds
// only comments does nothing (a query from DUAL used as an editable table in memory). A modify or
// delete that the server says touched no row is an error.
class UpdateSQL {
public:
    UpdateSQL() = default;
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    Lines& InsertSQL() { return m_insert; }
    Lines& ModifySQL() { return m_modify; }
    Lines& DeleteSQL() { return m_delete; }
    Lines& SQL(UpdateKind kind);

    // Runs the statement of one kind for a row: values and old values by field position.
    void Apply(Database& database, UpdateKind kind, const Dataset& dataset,
        const std::vector<QVariant>& values, const std::vector<QVariant>& old);

private:
    QString m_name;
    Lines m_insert, m_modify, m_delete;
};

// True when the statement has nothing but white space and comments.
bool isEmptyStatement(const QString& sql);

} // namespace db
