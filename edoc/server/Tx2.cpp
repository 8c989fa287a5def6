#include "edoc/server/Tx2.h"

#include "frame/U_NORVA_Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace tx2 {

QString IncluirParte(const QString& grupo)
{
    return QStringLiteral("INCLUIRPARTE=") + grupo;
}

QString SalvarParte(const QString& grupo)
{
    return QStringLiteral("SALVARPARTE=") + grupo;
}

void adicionarCamposTX2(QStringList& linhas, const db::Dataset& query)
{
    const int colunas = query.FieldCount();
    if (colunas < 2)
        return;
    for (int i = 0; i < colunas - 1; ++i) {
        const db::Field* campo = query.Fields(i);
        if (campo->IsNull())
            continue;
        linhas << campo->FieldName() + u'=' + JuntaLinhas(campo->AsString()).trimmed();
    }
}

} // namespace tx2
