/*
 * Works out how much of an invoice can still become payable titles, shares it among instalments
 * and settles due dates. Callers look at the refusal first, since the remaining value means
 * something only when there is none. The functions keep no state and depend on their arguments
 * alone.
 */
#include "purchase/invoices/rules/ParcelasTituloEntrada.h"

using text::Decimal;

ParcelasTituloEntrada::Restante ParcelasTituloEntrada::restante(const Decimal& total, const Decimal& titulos)
{
    // Titles above a zero total are refused as exceeding it, not as a zero total. Titles equal to
    // a nonzero total are accepted with 0 remaining.
    if (titulos.isZero() && total.isZero())
        return { Restante::Recusa::TotalZero, Decimal() };
    if (titulos > total)
        return { Restante::Recusa::Superior, Decimal() };
    return { Restante::Recusa::Nenhuma, total - titulos };
}

QString ParcelasTituloEntrada::mensagem(Restante::Recusa recusa)
{
    switch (recusa) {
    case Restante::Recusa::TotalZero:
        return QStringLiteral(
            "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
    case Restante::Recusa::Superior:
        return QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é "
                              "superior ao valor total da nota!");
    case Restante::Recusa::Nenhuma:
        break;
    }
    return QString();
}

Decimal ParcelasTituloEntrada::liquido(const Decimal& restante, const Decimal& retido)
{
    return restante.roundDatabase(2) - retido.roundDatabase(2);
}

std::vector<Decimal> ParcelasTituloEntrada::valores(
    const std::vector<Parcela>& plano, const Decimal& restante, const Decimal& retido)
{
    std::vector<Decimal> valores;
    if (plano.empty())
        return valores;
    // The residue goes to the highest instalment number, which has to stand last in the plan
    // because dados holds only the values before it.
    int ultima = plano.front().numero;
    for (const Parcela& p : plano)
        ultima = std::max(ultima, p.numero);
    const Decimal base = liquido(restante, retido);
    Decimal dados;
    valores.reserve(plano.size());
    for (const Parcela& p : plano) {
        if (p.numero == ultima) {
            valores.push_back(base - dados);
        } else {
            // Three instalments of 33.33% on 100.00 give 33.33, 33.33 and 100.00 - 66.66 = 33.34.
            const Decimal v = (p.percentual * base).dividedBy(Decimal(100), 2);
            dados += v;
            valores.push_back(v);
        }
    }
    return valores;
}

std::optional<QDate> ParcelasTituloEntrada::dataCondicao(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const QString& formato : { QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd") }) {
        const QDate d = QDate::fromString(t.left(formato.size()), formato);
        // Accepts a time after the date if a space separates them: "31/12/2024 00:00:00" is read,
        // "31/12/20245" is not.
        if (d.isValid() && (t.size() == formato.size() || t.at(formato.size()).isSpace()))
            return d;
    }
    return std::nullopt;
}

QString ParcelasTituloEntrada::mensagemDataInvalida(const QString& texto)
{
    return QStringLiteral("Atenção! A data de vencimento da condição de pagamento (") + texto.trimmed()
        + QStringLiteral(") não é uma data válida. Verifique a condição de pagamento!");
}

QDate ParcelasTituloEntrada::vencimento(const QDate& minimo, const std::optional<QDate>& condicao)
{
    return condicao && *condicao > minimo ? *condicao : minimo;
}
