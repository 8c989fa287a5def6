#pragma once

// The purchase orders an incoming invoice delivers: the statements that find an order of the
// invoice's supplier group, and the totals an order brings to the invoice's header.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

namespace ordem_compra {

// The tax number that names the invoice's supplier group: the supplier's head office when the
// invoice has one, else the supplier's own.
QString cnpjGrupo(const db::Dataset& nota);

// The orders still to receive of the supplier group (:fornecedor) and company (:codigo_empresa),
// valued on the invoice's date of issue (:data_emissao), that no open invoice links: the look-up.
QStringList sqlPesquisa();
// The same conditions for one document number (:numero_ordem, blanks trimmed): one row per item
// line, with DATA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, PROCESSO and VALOR.
QStringList sqlVerificacao();

// What the link of an order takes from the order of that document number in the supplier group;
// found is false when there is none.
struct OrdemEncontrada {
    bool found = false;
    QVariant numero, ano, empenho, prazo, emissao;
};
OrdemEncontrada buscaOrdem(const QVariant& numeroOrdem, const QString& cnpj);

// An order's part of the header totals; an order whose company has no materials parameters adds
// nothing.
struct TotaisOrdens {
    text::Decimal desconto, valorIpi, acrescimo, valorTotal, valorServico;
    TotaisOrdens& operator+=(const TotaisOrdens& outra);
};
TotaisOrdens totaisDaOrdem(const QVariant& ano, const QVariant& numero);

} // namespace ordem_compra
