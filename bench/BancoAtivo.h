#pragma once

// The fixtures of one benchmark program each keep a scripted database under the module's database
// name, and a query reaches the first database registered under its name. `ativa` makes a fixture's
// database the one its queries reach: every other database of that name is renamed out of the way
// until its own fixture takes the name back.

#include <QString>

#include "platform/db/Database.h"

namespace bench {

inline void ativa(db::Database& database, const QString& nome)
{
    database.SetDatabaseName(nome);
    const QString parado = nome + QStringLiteral(" (fixture parado)");
    for (db::Database* d = db::Database::find(nome); d && d != &database; d = db::Database::find(nome))
        d->SetDatabaseName(parado);
}

} // namespace bench
