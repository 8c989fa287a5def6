#pragma once

// The expense contract an invoice pays: the supplier's contracts with instalments still open, the
// instalment the invoice takes, the rule of its due date, and which payable-title buttons the
// cost page offers for the category. An instalment is free for an invoice while it is not paid and
// no other invoice holds it; a contract is offered while the sum of its free instalments is positive.

#include <optional>

#include <QString>
#include <QVariant>

namespace contratodespesa {

// The look-up of the supplier's contracts with a pending value (:CODIGO_FORNECEDOR,
// :SEQUENCIAL_NOTA_ENTRADA).
QString sqlPesquisaContratos();
// The look-up of a contract's free instalments, latest due date first (:ID_CONTRATO,
// :SEQUENCIAL_NOTA_ENTRADA).
QString sqlPesquisaParcelas();

// The description of the supplier's contract with a pending value; null when the supplier has no
// such contract (another supplier's contract is not found).
QVariant descricaoContrato(
    const QVariant& idContrato, const QVariant& codigoFornecedor, double sequencialNota);

// The number of a payable title; null when there is no such title.
QVariant numeroTitulo(const QVariant& sequencialTitulo);

struct Parcela {
    QVariant sequencialTitulo;
    QVariant numeroTitulo;
    QVariant vencimento;
    QVariant valor;
};

// The free instalment: the title given when there is one, else the contract's instalment of that
// number (earliest due date first, then the highest number).
std::optional<Parcela> buscaParcela(const QVariant& sequencialTitulo, const QVariant& idContrato,
    const QVariant& numeroTitulo, double sequencialNota);

// A due date before the invoice's entry date, or none at all, is refused (an equal one is taken).
bool vencimentoAntesDaEntrada(const QVariant& vencimento, const QVariant& dataEntrada);

// Which of the add, modify and delete buttons of the payable titles are enabled.
struct BotoesTitulos {
    bool adiciona = false;
    bool modifica = false;
    bool exclui = false;
    bool operator==(const BotoesTitulos&) const = default;
};

// The buttons for the category's settings; none when the category leaves them as they are.
std::optional<BotoesTitulos> botoesTitulosPagar(
    int obrigatorioTituloPagar, int contratoDespesa, bool possuiTitulos, int creditoIcmsAtivoPermanente);

} // namespace contratodespesa
