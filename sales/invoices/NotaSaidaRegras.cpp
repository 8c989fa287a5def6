/*
 * Pure functions with no shared state: they round values, derive a flag from two stored numbers,
 * translate discount codes, descriptions and keys, and test a layout version. Both discount
 * lookups read one table, whose row order matters because the way back from a description looks at
 * its first four rows alone.
 */
#include "sales/invoices/NotaSaidaRegras.h"

#include <utility>

namespace nota_saida {

namespace {

// Stored type and description of the discounts, in the order the grid offers them.
constexpr std::pair<const char*, const char*> kTiposDesconto[] = {
    { "PR", "Promocional" },
    { "ES", "Especial" },
    { "CO", "Concedido" },
    { "TR", "Troca" },
    { "SF", "Suframa" },
    { "IC", " ICMS Dispensado" },
};

} // namespace

text::Decimal ArredondaValores(const text::Decimal& valor, int casas)
{
    return valor.roundHalfEven(casas);
}

// Goes through the overload above, so both round by the same rule.
double ArredondaValores(double valor, int casas)
{
    return ArredondaValores(text::Decimal::fromDouble(valor), casas).toDouble();
}

QString naturezaReceitaObrigatoria(const QVariant& tipoTributacao, const QVariant& aliquotaZero)
{
    // Null counts as 0, so a situation without a row ends at "N".
    const int tipo = tipoTributacao.isNull() ? 0 : tipoTributacao.toInt();
    const int zero = aliquotaZero.isNull() ? 0 : aliquotaZero.toInt();
    if ((tipo == 1 && zero == 1) || tipo == 2)
        return QStringLiteral("O");
    return QStringLiteral("N");
}

QString descricaoTipoDesconto(const QString& tipo)
{
    for (const auto& [codigo, descricao] : kTiposDesconto)
        if (tipo == QLatin1String(codigo))
            return QString::fromUtf8(descricao);
    return {};
}

QString tipoDoDesconto(const QString& descricao, const QString& tipoAtual)
{
    // Only the four types the column can set are mapped from their description.
    for (int i = 0; i < 4; ++i)
        if (descricao == QString::fromUtf8(kTiposDesconto[i].second))
            return QString::fromLatin1(kTiposDesconto[i].first);
    return tipoAtual;
}

QString descricaoPorTecla(QChar tecla)
{
    // Upper-cased first, so 'c' and 'C' both give "Concedido".
    switch (tecla.toUpper().unicode()) {
    case u'C':
        return QStringLiteral("Concedido");
    case u'E':
        return QStringLiteral("Especial");
    case u'P':
        return QStringLiteral("Promocional");
    case u'T':
        return QStringLiteral("Troca");
    default:
        return {};
    }
}

bool todasModalidadesFrete(const QString& versaoXml)
{
    // "4.00" gives 4 and true; "3.10" or a blank version gives 3 and false.
    const QString versao = versaoXml.trimmed().isEmpty() ? QStringLiteral("3.10") : versaoXml.trimmed();
    return versao.left(1).toInt() > 3;
}

} // namespace nota_saida
