/*
 * Sorts an exit nature of operation by two state codes, once to judge a nature already picked and
 * once to filter the SQL that offers them. For a company in SP, an invoice to SP calls for "DE",
 * to RJ for "FE" and to "EX" for "EI".
 */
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
    // "EX" differs from the company's state too, so without the !exterior test a fitting "EI"
    // nature would be refused here as not "FE".
    if (ufEmpresa != ufNota && !exterior && tipoNatureza != QLatin1String("FE"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    return {};
}

QString SqlPesquisa(bool validaCfop, const QString& ufEmpresa, const QString& ufNota, bool descricao)
{
    QString filtro;
    const bool dentro = validaCfop && ufEmpresa == ufNota;
    // Without validation the filter stays empty and dentro is false, so descricao alone picks the
    // title, even for equal states.
    if (validaCfop)
        filtro = QStringLiteral("   AND TIPO_NATUREZA = '%1'\n")
                     .arg(dentro                             ? QStringLiteral("DE")
                             : ufNota == QLatin1String("EX") ? QStringLiteral("EI")
                                                             : QStringLiteral("FE"));
    const QString titulo = descricao && !dentro ? QStringLiteral("Descrição") : QStringLiteral("Nome");
    return QStringLiteral("SELECT /*PRG #6754*/ NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                          "  FROM NORVA_MAT.NATUREZA_OPERACAO\n"
                          " WHERE OPERACAO = 'S'\n")
               .arg(titulo)
        + filtro + QStringLiteral(" ORDER BY NOME");
}

} // namespace cfop_saida
