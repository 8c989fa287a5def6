// The invoiced item's single-phase fuel ICMS: the panel shown for a fuel product, the edits each
// single-phase CST opens, the ad rem parameters of the item's ICMS group, the quantity base and
// values, the way back to an ordinary CST, and the guard on changing the CST.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/MonofasicoItemSaida.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

namespace {

// "015" gives "15"; a text of two characters or fewer comes back whole, so an empty CST stays
// empty.
QString sufixo(const QString& cst)
{
    return cst.right(2);
}

} // namespace

bool TF_NotasFiscaisFaturamentoItensDetalhe::casoMonofasico() const
{
    // Read from the row at each call, so the answer changes as soon as the CST field does, before
    // any recalculation.
    return icms_monofasico::CstDaLista(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString());
}

bool TF_NotasFiscaisFaturamentoItensDetalhe::produtoMonofasico() const
{
    // The null test comes first and stops the lookup, so a row without a product counts as not
    // fuel. Only a result of exactly 1 counts as fuel.
    return !campo("SEQUENCIAL_PRODUTO")->IsNull()
        && ProdutoTributacaoMonofasica(QStringLiteral("P"), campo("SEQUENCIAL_PRODUTO")->AsFloat()) == 1;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::legendasIcms()
{
    item_saida::LegendasIcms(casoMonofasico(), controlesMonofasicos());
}

item_saida::ControlesMonofasicos TF_NotasFiscaisFaturamentoItensDetalhe::controlesMonofasicos()
{
    // The values are matched by position, so this order must follow the members of
    // ControlesMonofasicos. Swapping two edits of the same type would still compile and would make
    // the routines act on the wrong control.
    return { &DBEdit21, &DBEdit30, &DBEditdiferido, &edtAliquotaDesoneracao, &edtValorDesoneracao,
        { &DBEditQBCMonoReten, &BEdt_adRemICMSReten, &DBEditVICMSMonoReten, &DBEditQBCMonoRet,
            &Edt_adRemICMSRet, &DBEditVICMSMonoRet },
        &lblBaseIcms, &lblAliquotaIcms, &lblPercentualIcms, &lblValorIcms };
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ConfiguraTributacaoMonofasica(bool exibe)
{
    // The panel stands below the ICMS values here, so the form keeps its width.
    Pn_TributacaoMonofasica.SetVisible(exibe);
    // Refreshed even when the panel is being hidden, because the captions depend on the CST. The
    // edits below are set only for a visible panel.
    legendasIcms();
    if (exibe)
        HabilitaCamposMonofasicos(sufixo(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString()));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaCamposMonofasicos(const QString& final)
{
    item_saida::HabilitaCamposMonofasicos(
        campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), final, controlesMonofasicos());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CarregaParametrosMonofasicos()
{
    const item_saida::ParametrosMonofasicos p
        = item_saida::LeParametrosMonofasicos(campo("CODIGO_PRODUTO")->AsString(),
            m_nota.NotaSaida().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
            campo("SITUACAO_TRIBUTARIA_ICMS")->AsString());
    // Stored before the state test, so the Exit handlers of the ad rem edits have the parameters
    // even when the row is not being edited.
    GuardaParametrosMonofasicos(p);
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    // Outside Edit state, Insert included, the method ends here and the row's columns are left
    // alone.
    if (item().State() != db::DataSetState::Edit)
        return;
    item_saida::EscreveParametrosMonofasicos(
        item(), campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), p, "ALIQUOTA_REDUCAO", "ALIQUOTA_ICMS");
}

Decimal TF_NotasFiscaisFaturamentoItensDetalhe::QuantidadeUnidadeTributavel()
{
    const db::Field* unidade = item().FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // A row without the unit column passes an empty unit, and the comparison with the product's
    // taxable unit is left to QuantidadeTributavel.
    return icms_monofasico::QuantidadeTributavel(decimal("QUANTIDADE"),
        unidade ? unidade->AsString() : QString(),
        RetornaUnidadeTributavel(campo("SEQUENCIAL_PRODUTO")->AsFloat()));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaIcmsMonofasico()
{
    if (campo("SEQUENCIAL_PRODUTO")->IsNull())
        return;
    // The panel is set before the CST is tested, so it is also right for items that leave at the
    // next return.
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    const Decimal q = QuantidadeUnidadeTributavel();
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    if (!SituacaoTributariaMonofasica(cst))
        return;
    // The columns are read into c, calculated there and written back in one go, so the row does
    // not carry half-calculated values while Calcula runs.
    icms_monofasico::Campos c = item_saida::LeCamposMonofasicos(item());
    const db::Field* anp = item().FindField(QStringLiteral("CODIGO_PRODUTO_ANP"));
    icms_monofasico::Calcula(c, sufixo(cst), q, anp ? anp->AsString() : QString());
    item_saida::EscreveCamposMonofasicos(item(), c);
    // BASE_CALCULO is written separately from c, after Calcula has settled baseIcms; placed
    // earlier it would store the base from before the calculation.
    poe("BASE_CALCULO", c.baseIcms);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::saiMonofasico()
{
    item_saida::SaiMonofasico(item(), Old_BaseCalculoICMS, controlesMonofasicos());
}

// After a changed CST: the fuel's parameters and values again, or the way back from a
// single-phase CST. A change between two ordinary CSTs keeps the base the reduction just worked
// out.
void TF_NotasFiscaisFaturamentoItensDetalhe::mudaSituacaoMonofasica(const QString& anterior)
{
    // Both conditions are needed. If the new CST is single-phase but the panel is hidden, control
    // falls to the second test, and a single-phase old CST then leads to saiMonofasico.
    if (Pn_TributacaoMonofasica.Visible() && casoMonofasico()) {
        // The parameters come first because the calculation reads the same item row that they are
        // written to.
        CarregaParametrosMonofasicos();
        CalculaIcmsMonofasico();
    } else if (icms_monofasico::CstDaLista(anterior)) {
        saiMonofasico();
    }
    // Runs after either branch and also when neither applied, since only the first branch has
    // refreshed the captions on its way.
    legendasIcms();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ValidaAlteracaoSituacaoMonofasica()
{
    // DBEdit47 goes along so that the shared check has the CST edit at hand.
    item_saida::ValidaAlteracaoSituacaoMonofasica(
        campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), m_situacaoIcmsExibida, DBEdit47);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Edt_adRemICMSRetEnter(ui::Component*)
{
    // Taken on entry because by the time of the Exit handler the row may already hold the new
    // rate.
    old_adRemICMSRet = item_saida::AdRemNaEntrada(decimal("ADREMICMSRET"));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Edt_adRemICMSRetExit(ui::Component*)
{
    // The recalculation is handed over as a callback, so SaiAdRem decides whether it runs. The
    // parameter passed beside the old rate must be the one for ADREMICMSRET.
    item_saida::SaiAdRem(item(), "ADREMICMSRET", old_adRemICMSRet, V_AliquotaAdRemICMSRetidoAnteriormente,
        [this] { CalculaIcmsMonofasico(); });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::BEdt_adRemICMSRetenEnter(ui::Component*)
{
    old_adRemICMSReten = item_saida::AdRemNaEntrada(decimal("ADREMICMSRETEN"));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::BEdt_adRemICMSRetenExit(ui::Component*)
{
    // The same steps with the other column, old rate and parameter; these three must change
    // together, or the edit would be judged against the wrong rate.
    item_saida::SaiAdRem(item(), "ADREMICMSRETEN", old_adRemICMSReten, V_AliquotaAdRemICMSRetencao,
        [this] { CalculaIcmsMonofasico(); });
}
