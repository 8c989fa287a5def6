#pragma once

// Routines of an incoming item that the item form, the invoice detail form and the supplier-invoice
// import share: the look of an edit by its release box, the checks of the item's tax codes against
// the fiscal tables (each shows its own message and answers false when it refuses), the ICMS
// deferral split and the DIFAL calculation. Each query is the routine's own, its arguments bound.

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"
#include "platform/ui/Graphics.h"

namespace ui {
class Control;
class DBCheckBox;
class DBEdit;
class DBText;
} // namespace ui

// The control takes the focus when it can.
void focaSePuder(ui::Control& controle);

// The background of a value the person typed over the computed one.
inline constexpr ui::TColor kCorValorLiberado = ui::RGB(255, 255, 174);

// The edit is writable exactly when the box is ticked. No box: nothing changes. Always true.
bool HabilitaCampoLiberado(ui::DBEdit* edit, ui::DBCheckBox* box);
// The box may be ticked only while both values are above zero; the released edit is writable
// while the box is ticked and both are. No box: nothing changes. Always true.
bool ConfiguraLiberacaoCampo(
    ui::DBEdit* primeiro, ui::DBEdit* segundo, ui::DBEdit* liberado, ui::DBCheckBox* box);

// The ICMS situation: registered, and with checks on a taxed item has a rate and a value; then opens
// or closes the rate edit and sets the box and the value edit. Without `avisa` an unregistered
// situation is refused without a message (a release box set up while the code's own check tells).
bool ValidaTributacaoICMSEntrada(const QString& situacao, bool verifica, ui::DBEdit* aliquota,
    double transferencia, ui::DBEdit* valor, ui::DBCheckBox* box, const QString& categoria,
    double regimeEspecial, bool avisa = true);
// The IPI situation: registered, of entry operations, and with checks on a taxed item has a rate and
// a value; then sets the edits and the box. A refusal leaves every control as it was.
bool ValidaTributacaoIPIEntrada(
    const QString& situacao, bool verifica, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* box);
// The PIS/COFINS situation, alike, with the PIS and COFINS rate and value edits and their boxes.
bool ValidaTributacaoPISCOFINSEntrada(const QString& situacao, bool verifica, ui::DBEdit* aliquotaPis,
    ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins, ui::DBCheckBox* boxPis,
    ui::DBCheckBox* boxCofins);
// The CFOP exists and is of entry operations.
bool ValidaCFOPEntrada(double cfop);
// The PIS/COFINS credit type (credit base) is allowed for the CFOP; the label's field takes its
// description, or an empty text when it is not.
bool ValidaTipoCreditoCFOP(ui::DBText* descricao, double cfop, double codigo);
bool ValidaBaseCreditoCFOP(ui::DBText* descricao, double cfop, double codigo);
// A supplier who is a private person may take the PIS/COFINS situation only when the situation
// allows it; a company or an unknown supplier always may.
bool ValidaSituacaoPISCOFINSPessoaFisica(const QString& situacao, double fornecedor);

// The ICMS due and the ICMS deferred of a base at a rate with a deferral percentage, each rounded to
// two decimals with halves to even from exact intermediates.
void CalculaICMSDiferimento(text::Decimal& devido, text::Decimal& diferido, const text::Decimal& base,
    const text::Decimal& aliquota, const text::Decimal& percentual);

// The DIFAL calculation form of an item: the best ranked automatic entry rule (when automatic taxes
// are on), else the material's classification exception, else the supplier's form; "U" when none
// gives a form.
QString RetornaFormaCalculoDifal(const QString& situacaoICMS, const QString& ufOrigem,
    const QString& ufDestino, double fornecedor, double material, double categoria,
    double naturezaEstabelecimento, double enquadramentoEstabelecimento, double classificacaoFiscal,
    double cfop, const QDate& dataEntrada);
// The rank of an automatic entry rule by which of nature, framing and fiscal classification it sets.
int RankRegraDifal(double natureza, double enquadramento, double classificacao);
// |rate − origin rate|, computed by the database.
text::Decimal CalculaDiferencialAliquota(const text::Decimal& aliquota, const text::Decimal& aliquotaOrigem);
text::Decimal CalculaBaseDifal(const QString& forma, const text::Decimal& valorMercadoria,
    const text::Decimal& diferencial, const text::Decimal& aliquotaOrigem,
    const text::Decimal& aliquotaInterna, int baseDigitada, const text::Decimal& base);
text::Decimal CalculaValorDifal(const QString& forma, const text::Decimal& valorMercadoria,
    const text::Decimal& diferencial, const text::Decimal& aliquotaOrigem,
    const text::Decimal& aliquotaInterna, const text::Decimal& baseDifal);
void CalculaDifal(const QString& forma, text::Decimal& valor, text::Decimal& base,
    const text::Decimal& valorMercadoria, const text::Decimal& diferencial,
    const text::Decimal& aliquotaOrigem, const text::Decimal& aliquotaInterna, int baseDigitada,
    const text::Decimal& baseInformada);

// The value rounded to that many decimals, halves to the even neighbour.
text::Decimal RedondaValores(const text::Decimal& Vr, int Casas);
