/*
 * Finds the form generation for a document by bringing the kind and the version to one spelling
 * and looking for an exact match in a fixed table. A pair that is not in the table gives Nenhuma,
 * not an error.
 */
#include "purchase/import/RoteamentoLayout.h"

#include <algorithm>

namespace mapeamento {

namespace {

struct Rota {
    const char* especie;
    const char* versao;
    GeracaoMapeamento geracao;
};

// The version alone decides nothing: "2.00" is Primeira for an NFE and Segunda for a CTE, so a row
// needs both texts.
const Rota kRotas[] = {
    { "NFE", "2.00", GeracaoMapeamento::Primeira },
    { "NFE", "3.10", GeracaoMapeamento::Segunda },
    { "NFE", "4.00", GeracaoMapeamento::Atual },
    { "CTE", "1.04", GeracaoMapeamento::Primeira },
    { "CTE", "2.00", GeracaoMapeamento::Segunda },
    { "CTE", "3.00", GeracaoMapeamento::Atual },
    { "CTE", "4.00", GeracaoMapeamento::Atual },
};

// "2.0" and "2" as "2.00"; a text that is no plain number stays as it is.
QString versaoPublicada(const QString& versao)
{
    const QString v = versao.trimmed();
    const qsizetype ponto = v.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? v : v.left(ponto);
    QString decimais = ponto < 0 ? QString() : v.mid(ponto + 1);
    const auto digitos = [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    };
    // No decimals at all count as digits, so "4" and "4." go on to become "4.00" and "3.1" becomes
    // "3.10". "3.100" has too many, stays as written and matches no row.
    if (inteira.isEmpty() || !digitos(inteira) || !digitos(decimais) || decimais.size() > 2)
        return v;
    return inteira + QLatin1Char('.') + decimais.leftJustified(2, QLatin1Char('0'));
}

} // namespace

GeracaoMapeamento GeracaoDoLayout(const QString& especie, const QString& versao)
{
    const QString publicada = versaoPublicada(versao);
    const QString tipo = especie.trimmed().toUpper();
    for (const Rota& r : kRotas)
        if (tipo == QLatin1String(r.especie) && publicada == QLatin1String(r.versao))
            return r.geracao;
    return GeracaoMapeamento::Nenhuma;
}

} // namespace mapeamento
