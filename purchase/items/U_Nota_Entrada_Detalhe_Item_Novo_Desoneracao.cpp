// The ICMS relief fields of the item form: their states by the category and the invoice, the relief
// rate and deferral edits, the relief computation, and the state of the ICMS shown on the NF-e.

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/DesoneracaoICMS.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kAliquotaDesoneracaoInvalida
    = u"A Alíquota de Desoneração deve ser menor que 100%. Por Favor Verifique!";

// Sets the colour along with the state, so a locked edit always looks locked.
void estado(ui::Control& c, bool habilitado)
{
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? ui::clWindow : ui::clMenu);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDesoneracaoICMS()
{
    // Outside edit the call does nothing, so the exit handlers can make it without testing the
    // item's state.
    if (!detailgrid::EmEdicao(item()))
        return;
    DesoneracaoICMS::CalculaDesoneracaoICMS(item(), cabecalho(), V_CodigoSituacaoTributaria,
        V_CodigoTipoTributacao, V_Diferimento, V_CodigoTipoReducao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraCamposDesoneracao(
    ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* liberado, double regimeEspecial)
{
    if (V_TributacaoMonofasica)
        return;
    const bool retorno = m_nota.SolicitaBoletimOcorrencia() == 1;
    const db::Field* motivo = campo(QStringLiteral("MOTIVO_DESONERACAO_ICMS"));
    const bool temMotivo = motivo && !motivo->IsNull() && !motivo->AsString().trimmed().isEmpty();
    const bool regime = regimeEspecial == 1;
    // When SolicitaBoletimOcorrencia is 1, a relief reason, a company that requires the tax
    // benefit or the special regime opens the fields; otherwise only the regime does. The company
    // is consulted only if no reason is filled in.
    const bool abre = retorno ? temMotivo
            || DesoneracaoICMS::ExigeBeneficioFiscalICMS(
                   cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat())
                == 1
            || regime
                              : regime;
    estado(*aliquota, abre);
    // The value edit follows the release box and not the conditions above: an open rate with an
    // unticked box still leaves the value locked, because it is computed.
    estado(*valor, liberado->Checked());
    liberado->SetEnabled(abre);
    // A null value reads as 0 already: only a value other than 0 is written.
    if (!retorno && !temMotivo && !regime && detailgrid::EmEdicao(item()))
        for (const char* n : { "VALOR_DESONERACAO", "ALIQUOTA_DESONERACAO", "LIBERA_VALOR_DESONERACAO1" })
            if (db::Field* f = campo(QString::fromLatin1(n)); f && !f->IsNull() && f->AsFloat() != 0)
                f->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoEnter(ui::Component*)
{
    // Kept both to detect a change and to put the rate back if the new one is refused.
    aliq_Desoneracao_Old = numero(QStringLiteral("ALIQUOTA_DESONERACAO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoExit(ui::Component*)
{
    aliq_Desoneracao_New = numero(QStringLiteral("ALIQUOTA_DESONERACAO"));
    // The relief formulas divide by (1 − rate / 100): a rate of 100 % or more is refused here.
    if (!DesoneracaoICMS::AliquotaValida(text::Decimal::fromDouble(aliq_Desoneracao_New))) {
        ui::MessageDlg(kAliquotaDesoneracaoInvalida.toString(), ui::mtWarning, ui::mbOK);
        // The earlier rate returns before the Abort: 120 typed over 18 leaves 18 in the field, and
        // no relief is computed from 120.
        if (detailgrid::EmEdicao(item()))
            campo(QStringLiteral("ALIQUOTA_DESONERACAO"))->SetAsFloat(aliq_Desoneracao_Old);
        focaSePuder(Edt_AliquotaDesoneracao);
        throw ui::Abort();
    }
    const bool mudou = aliq_Desoneracao_New != aliq_Desoneracao_Old;
    // The reset comes before the box is read below, so a value released for the old rate does not
    // block the computation for the new one.
    if (mudou)
        reiniciaLiberados({ &chkLiberadaValorDesoneracao });
    ChavesSituacao c;
    c.atualiza_valor_desoneracao = !chkLiberadaValorDesoneracao.Checked();
    verificaSituacaoItem(c);
    // Runs after the engine, and only for a changed rate, so merely passing through the edit does
    // not compute the relief again.
    if (mudou)
        CalculaDesoneracaoICMS();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit(ui::Component*)
{
    ChavesSituacao c;
    // A new deferral recomputes the ICMS unless the user has released its value.
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaValorIcmsDestacado(int tipoTributacao)
{
    if (V_TributacaoMonofasica)
        return;
    const QString s = situacao();
    // Statuses C, F, O and R lock the edit, as does a negative type. In other statuses type 1
    // locks it too, while 0, the type of an unknown situation, leaves it open.
    const bool bloqueada = s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O")
        || s == QLatin1String("R") || tipoTributacao < 0;
    const bool habilitado = !bloqueada && tipoTributacao != 1;
    Edt_ValorIcmsDestacadoNfe.SetEnabled(habilitado);
    Edt_ValorIcmsDestacadoNfe.SetReadOnly(!habilitado);
    Edt_ValorIcmsDestacadoNfe.SetColor(habilitado ? ui::clWindow : ui::clMenu);
}
