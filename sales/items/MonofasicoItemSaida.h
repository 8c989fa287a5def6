#pragma once

// The single-phase fuel ICMS steps the outgoing item forms share, on the item row and the edits
// a form hands over: the edits each single-phase CST opens, the ICMS captions, the way back to an
// ordinary CST, the guard on changing the CST, the ad rem parameters of the product's ICMS group
// and the item's single-phase fields read and written for the calculation.

#include <functional>
#include <vector>

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/IcmsMonofasico.h"

namespace item_saida {

using text::Decimal;

struct ControlesMonofasicos {
    ui::DBEdit* aliquota = nullptr; // the ICMS rate (the ad rem value)
    ui::DBEdit* reducao = nullptr;
    ui::DBEdit* diferido = nullptr;
    ui::DBEdit* aliquotaDesoneracao = nullptr;
    ui::DBEdit* valorDesoneracao = nullptr;
    // QBCMONORETEN, ADREMICMSRETEN, VICMSMONORETEN, QBCMONORET, ADREMICMSRET, VICMSMONORET.
    std::vector<ui::DBEdit*> monofasicos;
    ui::Label* legendaBase = nullptr;
    ui::Label* legendaAliquota = nullptr;
    ui::Label* legendaPercentual = nullptr;
    ui::Label* legendaValor = nullptr;
};

// The edits the CST's last two digits open; an ordinary CST opens rate and relief again.
void HabilitaCamposMonofasicos(const QString& cst, const QString& final, const ControlesMonofasicos& c);
// "Valor ad rem", "Base ICMS Monofásico" and "Valor ICMS" for a single-phase CST.
void LegendasIcms(bool monofasico, const ControlesMonofasicos& c);
// Back to an ordinary CST: the base shown at opening, the single-phase values zeroed, the relief
// edits open and the single-phase ones closed.
void SaiMonofasico(db::Dataset& item, const Decimal& baseExibida, const ControlesMonofasicos& c);
// The refusal of a CST change across the single-phase line: the message, the focus back, an abort.
void ValidaAlteracaoSituacaoMonofasica(const QString& cstAtual, const QString& cstExibido, ui::DBEdit& edit);

// The ad rem parameters of the product's ICMS group for the customer's region and the CST.
struct ParametrosMonofasicos {
    Decimal adRemIcms, reducaoAdRem, adRemRetencao, diferido, destino, adRemRetidoAnteriormente,
        indiceMistura;
    int motivoReducaoAdRem = 9;
};
ParametrosMonofasicos LeParametrosMonofasicos(
    const QString& codigoProduto, double codigoCliente, const QString& cst);
// The parameters as a form keeps them for the steps after the reading.
struct VariaveisMonofasicas {
    Decimal V_AliquotaAdRemICMS;
    Decimal V_AliquotaReducaoAdRemICMS;
    Decimal V_AliquotaAdRemICMSRetencao;
    Decimal V_AliquotaICMSDiferido;
    Decimal V_AliquotaDestino;
    Decimal V_AliquotaAdRemICMSRetidoAnteriormente;
    Decimal V_IndiceMistura;
    int V_MotivoReducaoAdRem = 0;

    void GuardaParametrosMonofasicos(const ParametrosMonofasicos& p);
};
// The item's rates by case; campoReducao takes the group's reduction, espelho (when given) the rate.
void EscreveParametrosMonofasicos(db::Dataset& item, const QString& cst, const ParametrosMonofasicos& p,
    const char* campoReducao, const char* espelho);

// An ad rem rate kept on entering its edit (0 when not above 0); on leaving, true when it changed
// to a value above 0, which is then kept and calls for the calculation.
Decimal AdRemNaEntrada(const Decimal& valor);
bool AdRemAlterado(const Decimal& valor, Decimal& guardado);
// Leaving an ad rem edit of the item being edited: a changed rate above 0 becomes the form's
// parameter and the single-phase values are calculated again.
void SaiAdRem(db::Dataset& item, const char* campo, Decimal& guardado, Decimal& parametro,
    const std::function<void()>& calcula);

icms_monofasico::Campos LeCamposMonofasicos(db::Dataset& item);
void EscreveCamposMonofasicos(db::Dataset& item, const icms_monofasico::Campos& c);

} // namespace item_saida
