#include "modules/purchase/Biblioteca.h"

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"

namespace purchase {

void StartUp()
{
    DataModule_Library = new TDataModule_Library();
    text::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(db::Connection* host)
{
    if (!host)
        throw db::Error(QStringLiteral("DBSync: nenhuma conexão de banco de dados foi entregue."));
    db::Database& database = DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.Attach(*host);
    QString parametros;
    LeParametrosSessaoBDE(parametros);
    database.Detach();
    database.Params().SetText(parametros);
    database.Attach(*host);
}

void LibExit()
{
    delete DataModule_Library;
    DataModule_Library = nullptr;
}

} // namespace purchase
