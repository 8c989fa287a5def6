/*
 * Looks each column up by name on the row the dataset already stands on and fills one
 * ValoresTitulo from it, without moving the dataset or calculating anything.
 */
#include "payables/titles/ValoresTituloLidos.h"

#include "platform/db/Field.h"

namespace titulos {

ValoresTitulo valoresTitulo(const db::Dataset& t)
{
    const auto valor
        = [&t](const char* nome) { return t.FieldByName(QString::fromLatin1(nome))->AsDecimal(); };
    // A null date becomes an empty optional, so a title with no DATA_BAIXA can be told from one
    // that has it.
    const auto data = [&t](const char* nome) -> std::optional<QDate> {
        const db::Field* f = t.FieldByName(QString::fromLatin1(nome));
        return f->IsNull() ? std::nullopt : std::optional<QDate>(f->AsDateTime().date());
    };
    ValoresTitulo v;
    v.valor = valor("VALOR");
    v.abatimento = valor("ABATIMENTO");
    v.multa = valor("MULTA");
    v.moraDiaria = valor("MORA_DIARIA");
    v.valorJuros = valor("VALOR_JUROS");
    v.desconto = valor("DESCONTO");
    // Text other than "%" gives false, an empty text included.
    v.descontoPercentual
        = t.FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"))->AsString() == QLatin1String("%");
    v.descontoDiario = valor("DESCONTO_DIARIO");
    v.taxaBoleto = valor("TAXA_BOLETO");
    v.baixa = data("DATA_BAIXA");
    v.vencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
    v.dataDesconto = data("DATA_DESCONTO");
    return v;
}

} // namespace titulos
