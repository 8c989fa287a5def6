#pragma once

// Rules of the outgoing-invoice detail form that need no window: the client rounding the item
// forms use, whether a PIS/COFINS situation obliges a nature of non-taxed revenue, and the codes
// and descriptions of the invoice discounts.

#include <QChar>
#include <QString>
#include <QVariant>

#include "platform/text/Decimal.h"

namespace nota_saida {

// The value rounded to `casas` places, an exact half to the even neighbour (0.125 gives 0.12).
text::Decimal ArredondaValores(const text::Decimal& valor, int casas);
double ArredondaValores(double valor, int casas);

// "O" when the situation obliges a nature of non-taxed revenue, "N" when not, from its stored tax
// type and zero-rate flag (both null when the situation has no row).
QString naturezaReceitaObrigatoria(const QVariant& tipoTributacao, const QVariant& aliquotaZero);

// The description shown for a discount's stored type; empty for an unknown type.
QString descricaoTipoDesconto(const QString& tipo);
// The type stored for a posted discount: the one its description names, else the type it had
// (the "Suframa" and " ICMS Dispensado" rows, which the type column cannot set, keep theirs).
QString tipoDoDesconto(const QString& descricao, const QString& tipoAtual);
// The description a key typed in the type column sets; empty for any other key.
QString descricaoPorTecla(QChar tecla);

// Whether a company's NF-e layout version offers every freight modality (a first digit above 3);
// otherwise only 0, 1, 2, 3, 4 and 9. An empty version reads as "3.10".
bool todasModalidadesFrete(const QString& versaoXml);

} // namespace nota_saida
