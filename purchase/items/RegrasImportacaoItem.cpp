/*
 * Checks the import data of an item row without opening a window or writing anything. Each check
 * returns nothing when the row passes, or the first failure as a message plus the column at fault.
 * That column name is also the key SubAbaDaColuna takes to find the sub-tab, so a column newly
 * checked here has to be placed there too.
 */
#include "purchase/items/RegrasImportacaoItem.h"

#include "platform/db/Field.h"

namespace {

// A column the dataset lacks counts as empty, as does a value whose text is empty.
bool vazio(const db::Dataset& item, const char* coluna)
{
    const db::Field* f = item.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull() || f->AsString().isEmpty();
}

// Looser than vazio: an empty text or a zero is accepted, only a null or a missing column is not.
bool nulo(const db::Dataset& item, const char* coluna)
{
    const db::Field* f = item.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull();
}

FalhaImportacao falha(const char* mensagem, const char* coluna)
{
    return { QString::fromUtf8(mensagem), QString::fromLatin1(coluna) };
}

} // namespace

namespace RegrasImportacaoItem {

// A row without the column passes here; VerificaDadosImportacao is the check that insists on a
// value.
std::optional<FalhaImportacao> VerificaUFDesembaraco(const db::Dataset& item)
{
    const db::Field* uf = item.FindField(QStringLiteral("UF_DESEMBARACO"));
    if (uf && uf->AsString() == QLatin1String("EX"))
        return falha("UF do desembaraço deve ser diferente de EX!", "UF_DESEMBARACO");
    return std::nullopt;
}

std::optional<FalhaImportacao> VerificaIntermediador(const db::Dataset& item)
{
    const db::Field* tipo = item.FindField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
    // A null or missing kind becomes 0, which asks for no intermediary; only 2 and 3 do.
    const double t = tipo && !tipo->IsNull() ? tipo->AsFloat() : 0;
    if ((t == 2 || t == 3) && nulo(item, "IMPORT_ID_ENTIDADE_INTER"))
        return FalhaImportacao { QStringLiteral(
                                     "Campo Intermediador não informado.(Aba Importação / Intermediador) ")
                + u'\r' + QStringLiteral("Por favor, verifique!"),
            QStringLiteral("IMPORT_ID_ENTIDADE_INTER") };
    return std::nullopt;
}

// The order of the tests decides which message the person sees first, since each one returns at
// once.
std::optional<FalhaImportacao> VerificaDadosImportacao(const db::Dataset& item)
{
    if (nulo(item, "TIPO_DI"))
        return falha("Para nota de importação é necessário informar o Tipo DI!", "TIPO_DI");
    if (vazio(item, "NUMERO_DI"))
        return falha("Para nota de importação é necessário informar o Número DI!", "NUMERO_DI");
    if (vazio(item, "DATA_REGISTRO_DI"))
        return falha("Para nota de importação é necessário informar a Data Registro DI!", "DATA_REGISTRO_DI");
    if (vazio(item, "ID_ENTIDADE_EXPORTADOR"))
        return falha("Código do exportador incorreto ou não informado!", "ID_ENTIDADE_EXPORTADOR");
    if (vazio(item, "UF_DESEMBARACO"))
        return falha("Para nota de importação é necessário informar a UF Desembaraço!", "UF_DESEMBARACO");
    if (vazio(item, "LOCAL_DESEMBARACO"))
        return falha(
            "Para nota de importação é necessário informar o Local Desembaraço!", "LOCAL_DESEMBARACO");
    if (vazio(item, "DATA_DESEMBARACO"))
        return falha("Para nota de importação é necessário informar a Data Desembaraco!", "DATA_DESEMBARACO");
    // A negative tax base passes; only 0 or nothing is refused.
    const db::Field* base = item.FindField(QStringLiteral("BASE_CALCULO_IMPORTACAO"));
    if (!base || base->IsNull() || base->AsDecimal().isZero())
        return falha(
            "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
            "BASE_CALCULO_IMPORTACAO");
    // An explicit 0 passes here and for IOF below, so an import without these costs must say so
    // with a zero rather than a blank.
    if (nulo(item, "DESPESAS_ADUANEIRAS"))
        return falha("Para nota de importação é necessário informar o valor de despesas aduaneiras!",
            "DESPESAS_ADUANEIRAS");
    if (nulo(item, "IOF"))
        return falha(
            "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
            "IOF");
    return std::nullopt;
}

int SubAbaDaColuna(const QString& coluna)
{
    if (coluna == QLatin1String("BASE_CALCULO_IMPORTACAO") || coluna == QLatin1String("DESPESAS_ADUANEIRAS")
        || coluna == QLatin1String("IOF") || coluna == QLatin1String("VALOR_IMPOSTO_IMPORTACAO"))
        return 1;
    if (coluna == QLatin1String("IMPORT_ID_ENTIDADE_INTER"))
        return 2;
    // Every column not listed above lands on the declaration, including names this function
    // doesn't know.
    return 0;
}

} // namespace RegrasImportacaoItem
