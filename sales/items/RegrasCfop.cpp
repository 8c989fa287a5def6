#include "sales/items/RegrasCfop.h"

namespace cfop_saida {

QString Recusa(const QString& ufEmpresa, const QString& ufNota, const QString& tipoNatureza)
{
    const bool exterior = ufNota == QLatin1String("EX");
    if (ufEmpresa == ufNota && tipoNatureza != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    if (exterior && tipoNatureza != QLatin1String("EI"))
        return QStringLiteral(
            "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    if (ufEmpresa != ufNota && !exterior && tipoNatureza != QLatin1String("FE"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    return {};
}

} // namespace cfop_saida
