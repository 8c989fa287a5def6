#pragma once

// The tax routines the outgoing item forms share, on whichever item row and controls the form
// hands over: the situation rows read for the derivation, the deferral, PIS/COFINS and
// nature-of-revenue steps of it, the DIEF operations, the PIS/COFINS values, the nature-of-revenue
// look-up and check, the exit CFOP's check and the fiscal benefit of the item's ICMS group.

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/ContextoNotaSaida.h"
#include "sales/items/DesoneracaoIcms.h"
#include "sales/items/RegrasItemSaida.h"

namespace item_saida {

db::Field* Campo(db::Dataset& item, const char* nome);
// Written only when it differs, so that a shown record stays unchanged.
void Poe(db::Dataset& item, const char* nome, const Decimal& valor);
// An empty value already reads as zero and stays empty.
void Zera(db::Dataset& item, std::initializer_list<const char*> nomes);
void Habilita(ui::DBEdit& edit, bool habilitado, ui::TColor cinza);

// The ICMS situation's integers (an unknown or empty code reads as zeros).
SituacaoIcms LeSituacaoIcms(const QString& codigo);
// The same from a statement of the form's own, which names the integers T, R, S and D and binds
// the code as :CODIGO.
SituacaoIcms LeSituacaoIcms(const QString& codigo, std::initializer_list<const char*> sql);

// Deferral: closed and zeroed unless the situation allows it; an empty one takes the group's.
void AplicaDiferimento(
    db::Dataset& item, ui::DBEdit& diferido, const SituacaoIcms& s, const Decimal& diferidoGrupo);
// The PIS and COFINS rates open for a situation of type 1 or 3; otherwise rates and values zeroed.
void AplicaPisCofins(
    db::Dataset& item, ui::DBEdit& aliquotaPis, ui::DBEdit& aliquotaCofins, const QString& situacaoPis);
// The nature of revenue open only when the PIS/COFINS situation requires one; otherwise cleared.
void AplicaNaturezaReceita(
    ContextoNotaSaida& nota, db::Dataset& item, ui::DBEdit& natureza, ui::SpeedButton& botao);

// The customer's Simples Nacional and final-consumer flags (null reads as 0).
ClienteIcms LeClienteIcms(double codigoCliente);

// The ICMS group row of the item's product: the deferral and reduction columns, read from
// NORVA_VEN.ITEM_GRUPO_ICMS IG and the rest of the FROM clause and conditions given (starting with
// ", " after the group), with their bound values. None when there is no row.
std::optional<GrupoIcms> LeGrupoIcms(
    const QString& origem, std::initializer_list<ParametroConsulta> parametros);

// The recipient of the invoice for the DIFAL tab, by :CODIGO_CLIENTE or :CODIGO_FORNECEDOR.
QString SqlEntidade();

// The ICMS-ST edits of a form and the item's columns they fill.
struct ControlesIcmsSt {
    std::vector<ui::DBEdit*> dados; // opened and closed together: base, rate, value, ...
    ui::DBEdit* reducao = nullptr;
    ui::DBRadioGroup* modalidade = nullptr;
    const char* campoReducao = nullptr;
    const char* campoAnulacao = nullptr; // none when null
};
// ICMS-ST by the situation: closed and zeroed without substitution; open for a taxed one (the
// reduction only with a reduction type); closed for a non-taxed one, which keeps the ST base. An
// empty ST modality takes the ICMS one.
void AplicaIcmsSt(db::Dataset& item, const SituacaoIcms& s, const ControlesIcmsSt& c);

// The DIEF operations: a first empty row, then the exit operations that fit the local operation
// and the ST value.
void MontaDief(db::Query& qryDief);
void ConfiguraDief(db::Dataset& item, ui::DBLookupComboBox& combo, db::Query& qryDief,
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto);

// Leaving a PIS or COFINS base (soComValores: only when base and rate are above 0) or rate.
void CalculaPisCofins(
    db::Dataset& item, const char* base, const char* aliquota, const char* valor, bool soComValores);

// The natures of non-taxed revenue of the item's PIS/COFINS situation; a chosen code goes into
// the item. False when cancelled.
bool PesquisaNaturezaReceita(db::Dataset& item, ui::DBEdit& natureza);
// A code that does not belong to the item's PIS/COFINS situation is cleared without a word.
void SaiNaturezaReceita(db::Dataset& item, ui::DBEdit& natureza);

// The exit nature of a CFOP and the refusal the states and the document model give it.
struct NaturezaSaida {
    QString recusa; // empty: accepted
    QVariant operacao;
    QVariant tipo;
    QVariant nome;
};
NaturezaSaida VerificaCfop(ContextoNotaSaida& nota, const QString& ufNota, double codigo);
// Leaving the CFOP's edit: the code checked, and the DIFAL tab following it also when the check
// refused it (the refusal goes on to the caller).
void ValidaCfopEHabilitaDifal(
    const std::function<void()>& validaCfop, const std::function<void()>& habilitaDifal);

// The fiscal benefit of the item's ICMS group for the customer's region and the order category.
struct BeneficioFiscal {
    int possuiResolucao = 0;
    Decimal aliquota;
    Decimal reducao;
    QString codigoAjuste;
};
// False when the group has no benefit row.
bool CarregaBeneficioFiscal(db::Dataset& nota, const QString& codigoProduto, BeneficioFiscal& beneficio);
bool EmpresaPossuiBeneficio(const QString& situacao, double empresa);

// A relief rate of 100 or more: the message, the focus back in its edit, the step stopped.
[[noreturn]] void RecusaAliquotaDesoneracao(ui::DBEdit& aliquota);
// The relief's amount (in campoValor), motive and adjustment code as the calculation says.
void AplicaDesoneracao(db::Dataset& item, const char* campoValor, const desoneracao_icms::Resultado& r,
    const QString& codigoAjuste);

} // namespace item_saida
