#pragma once

#include <QString>

#include "platform/db/Param.h"

namespace db {

class Database;

// A stored procedure call with input, output and input/output parameters, for example
// "NORVA_NFE.DESCRICAO_SITUACAO_TELAS". Parameters are declared by the caller in the procedure's
// order; ExecProc runs "BEGIN name(:A, :B); END;" with every parameter bound and reads the output
// values back.
class StoredProc {
public:
    StoredProc() = default;
    explicit StoredProc(const QString& databaseName)
        : m_databaseName(databaseName)
    {
    }
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name) { m_databaseName = name; }
    const QString& StoredProcName() const { return m_procName; }
    void SetStoredProcName(const QString& name) { m_procName = name; }

    db::Params& Params() { return m_params; }
    Param* ParamByName(const QString& name) { return m_params.ParamByName(name); }
    Param* ParamByName(const char* name) { return m_params.ParamByName(name); }
    // Declares a parameter (returns the existing one when the name is already declared).
    Param* AddParam(const QString& name, ParamDirection direction, ParamType type);

    void Prepare() { }
    void ExecProc();
    // The statement ExecProc runs.
    QString statement() const;

private:
    QString m_databaseName;
    QString m_procName;
    db::Params m_params;
};

} // namespace db
