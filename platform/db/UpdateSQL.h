#pragma once

#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Lines.h"

namespace db {

class Database;

// The insert, modify and delete statements of a cached-update query. ":NAME" binds the row's new
// value of field NAME, ":OLD_NAME" its value before the cache. A statement that is empty or holds
// only comments does nothing (a query from DUAL used as an editable table in memory). A modify or
// delete that the server says touched no row is an error.
//
// Each statement is prepared once (with its parameters matched to the dataset's fields) and run
// again for every change, until its text, the dataset's fields or the database's connection change.
class UpdateSQL {
public:
    UpdateSQL();
    ~UpdateSQL();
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
    // One statement as prepared for a dataset on a database.
    struct Prepared {
        struct Source {
            QString name;
            std::size_t field = 0;
            bool old = false; // from the values before the cache
            ParamType type = ParamType::Unknown;
        };
        bool ready = false;
        bool empty = false; // nothing to run
        bool dml = false; // an insert, update or delete: must touch a row
        std::vector<Source> params;
        std::vector<BoundParam> bound; // one per parameter, in the same order
        quint64 fieldsVersion = 0;
        Database* database = nullptr;
        quint64 connectionVersion = 0;
        std::unique_ptr<Statement> statement;
    };
    Prepared& prepared(Database& database, UpdateKind kind, const Dataset& dataset);

    QString m_name;
    Prepared m_prepared[3]; // by UpdateKind
    Lines m_insert, m_modify, m_delete;
};

// True when the statement has nothing but white space and comments.
bool isEmptyStatement(const QString& sql);

} // namespace db
