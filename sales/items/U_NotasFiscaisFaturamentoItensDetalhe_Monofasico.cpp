// The invoiced item's single-phase fuel ICMS: the panel shown for a fuel product, the edits each
// single-phase CST opens, the ad rem parameters of the item's ICMS group, the quantity base and
// values, the way back to an ordinary CST, and the guard on changing the CST.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

namespace {

QString sufixo(const QString& cst)
{
    return cst.right(2);
}

} // namespace

bool TF_NotasFiscaisFaturamentoItensDetalhe::casoMonofasico() const
{
    return icms_monofasico::CstDaLista(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString());
}

bool TF_NotasFiscaisFaturamentoItensDetalhe::produtoMonofasico() const
{
    return !campo("SEQUENCIAL_PRODUTO")->IsNull()
        && ProdutoTributacaoMonofasica(QStringLiteral("P"), campo("SEQUENCIAL_PRODUTO")->AsFloat()) == 1;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::legendasIcms()
{
    const bool mono = casoMonofasico();
    lblAliquotaIcms.SetCaption(mono ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    lblPercentualIcms.SetCaption(mono ? QString() : QStringLiteral("%"));
    lblBaseIcms.SetCaption(mono ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    lblValorIcms.SetCaption(mono ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ConfiguraTributacaoMonofasica(bool exibe)
{
    // The panel stands below the ICMS values here, so the form keeps its width.
    Pn_TributacaoMonofasica.SetVisible(exibe);
    legendasIcms();
    if (exibe)
        HabilitaCamposMonofasicos(sufixo(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString()));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaCamposMonofasicos(const QString& final)
{
    const auto monofasicos = [this](ui::DBEdit* aberto) {
        for (ui::DBEdit* e : { &DBEditQBCMonoReten, &BEdt_adRemICMSReten, &DBEditVICMSMonoReten,
                 &DBEditQBCMonoRet, &Edt_adRemICMSRet, &DBEditVICMSMonoRet })
            habilita(*e, e == aberto, ui::clMenu);
    };
    if (!SituacaoTributariaMonofasica(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString())) {
        habilita(DBEdit21, true, ui::clMenu);
        habilita(edtAliquotaDesoneracao, true, ui::clMenu);
        habilita(edtValorDesoneracao, true, ui::clMenu);
        monofasicos(nullptr);
        return;
    }
    static const QStringList casos
        = { QStringLiteral("02"), QStringLiteral("15"), QStringLiteral("53"), QStringLiteral("61") };
    if (!casos.contains(final))
        return;
    if (final == QLatin1String("61"))
        habilita(DBEdit21, false, ui::clMenu);
    habilita(DBEdit30, false, ui::clMenu);
    habilita(DBEditdiferido, final == QLatin1String("53"), ui::clMenu);
    habilita(edtAliquotaDesoneracao, false, ui::clMenu);
    habilita(edtValorDesoneracao, false, ui::clMenu);
    monofasicos(final == QLatin1String("15") ? &BEdt_adRemICMSReten
            : final == QLatin1String("61")   ? &Edt_adRemICMSRet
                                             : nullptr);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CarregaParametrosMonofasicos()
{
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetidoAnteriormente = Decimal();
    V_AliquotaICMSDiferido = V_AliquotaDestino = V_IndiceMistura = Decimal();
    V_MotivoReducaoAdRem = 9;
    QString destino;
    RetornaRegiaoUFCliente(
        destino, m_nota.NotaSaida().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    auto q = NovaQuery(
        { "SELECT /*PRG #6754*/ IG.ADREMICMSRETEN, IG.ADREMICMSRET, NVL(IG.REDUCAO, 0) REDUCAO, IG.ALIQUOTA,",
            "       NVL(IG.MOTREDADREM, 9) MOTREDADREM, NVL(IG.ICMS_DIFERIDO, 0) ICMS_DIFERIDO,",
            "       NVL(IG.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(PG.INDICE_MISTURA, 0) INDICE_MISTURA",
            "  FROM NORVA_VEN.PRODUTO P, NORVA_VEN.PRODUTO PG, NORVA_VEN.ITEM_GRUPO_ICMS IG",
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO", "   AND PG.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
            "   AND IG.SEQUENCIAL_GRUPO_ICMS = PG.SEQUENCIAL_GRUPO_ICMS", "   AND IG.DESTINO = :DESTINO",
            "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_PRODUTO", campo("CODIGO_PRODUTO")->AsString() }, { "DESTINO", destino },
            { "CODIGO_SITUACAO_TRIBUTARIA", campo("SITUACAO_TRIBUTARIA_ICMS")->AsString() } });
    q->Open();
    if (!q->IsEmpty()) {
        const auto v = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->AsDecimal(); };
        V_AliquotaAdRemICMSRetencao = v("ADREMICMSRETEN");
        V_AliquotaAdRemICMSRetidoAnteriormente = v("ADREMICMSRET");
        V_AliquotaReducaoAdRemICMS = v("REDUCAO");
        V_MotivoReducaoAdRem = q->FieldByName(QStringLiteral("MOTREDADREM"))->AsInteger();
        V_AliquotaICMSDiferido = v("ICMS_DIFERIDO");
        V_AliquotaAdRemICMS = v("ALIQUOTA");
        V_AliquotaDestino = v("ALIQUOTA_DESTINO");
        V_IndiceMistura = v("INDICE_MISTURA");
    }
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    if (item().State() != db::DataSetState::Edit)
        return;
    escreveParametrosMonofasicos();
}

// The item's rates by case; r4 halves to the even neighbour.
void TF_NotasFiscaisFaturamentoItensDetalhe::escreveParametrosMonofasicos()
{
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const QString final = sufixo(cst);
    const auto aliquota = [this](const Decimal& a) {
        poe("ALIQUOTA_ICMS_NFE", a);
        poe("ALIQUOTA_ICMS", a);
    };
    const auto zeraOutros = [this](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            poe(n, Decimal());
    };
    if (!SituacaoTributariaMonofasica(cst)) {
        aliquota(Decimal());
        poe("MOTREDADREM", Decimal(9));
        zeraOutros({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
    } else if (final == QLatin1String("02")) {
        aliquota(V_AliquotaAdRemICMS);
        poe("MOTREDADREM", Decimal(9));
        zeraOutros({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
            "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
            "PERCENTUAL_DESTINO" });
    } else if (final == QLatin1String("15")) {
        aliquota((V_AliquotaAdRemICMS
            - V_AliquotaAdRemICMS * V_AliquotaReducaoAdRemICMS * Decimal::fromCoefficient(1, 2))
                     .roundHalfEven(4));
        poe("ADREMICMSRETEN", V_AliquotaAdRemICMS.roundHalfEven(4));
        poe("ALIQUOTA_REDUCAO", V_AliquotaReducaoAdRemICMS);
        poe("MOTREDADREM", Decimal(V_MotivoReducaoAdRem));
        poe("PERCENTUAL_INDICE_MISTURA", V_IndiceMistura);
        poe("PERCENTUAL_DESTINO", V_AliquotaDestino);
        zeraOutros({ "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
    } else if (final == QLatin1String("53")) {
        aliquota(V_AliquotaAdRemICMS);
        poe("ALIQUOTA_REDUCAO", V_AliquotaReducaoAdRemICMS);
        poe("ICMS_DIFERIDO", V_AliquotaICMSDiferido);
        poe("MOTREDADREM", Decimal(9));
        zeraOutros({ "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
            "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF" });
    } else if (final == QLatin1String("61")) {
        aliquota(Decimal());
        poe("ADREMICMSRET", V_AliquotaAdRemICMSRetidoAnteriormente);
        poe("MOTREDADREM", Decimal(9));
        zeraOutros({ "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
            "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF" });
    }
}

Decimal TF_NotasFiscaisFaturamentoItensDetalhe::QuantidadeUnidadeTributavel()
{
    const db::Field* unidade = item().FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    return icms_monofasico::QuantidadeTributavel(decimal("QUANTIDADE"),
        unidade ? unidade->AsString() : QString(),
        RetornaUnidadeTributavel(campo("SEQUENCIAL_PRODUTO")->AsFloat()));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaIcmsMonofasico()
{
    if (campo("SEQUENCIAL_PRODUTO")->IsNull())
        return;
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    const Decimal q = QuantidadeUnidadeTributavel();
    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    if (!SituacaoTributariaMonofasica(cst))
        return;
    icms_monofasico::Campos c;
    c.baseIcms = decimal("BASE_CALCULO_ICMS");
    c.aliquotaIcms = decimal("ALIQUOTA_ICMS_NFE");
    c.valorIcms = decimal("VALOR_ICMS_NFE");
    c.diferido = decimal("ICMS_DIFERIDO");
    c.indiceMistura = decimal("PERCENTUAL_INDICE_MISTURA");
    c.percentualDestino = decimal("PERCENTUAL_DESTINO");
    c.qBCMonoReten = decimal("QBCMONORETEN");
    c.adRemIcmsReten = decimal("ADREMICMSRETEN");
    c.vIcmsMonoReten = decimal("VICMSMONORETEN");
    c.qBCMonoRet = decimal("QBCMONORET");
    c.adRemIcmsRet = decimal("ADREMICMSRET");
    c.vIcmsMonoRet = decimal("VICMSMONORET");
    c.vIcmsMonoOp = decimal("VICMSMONOOP");
    c.vIcmsMonoDif = decimal("VICMSMONODIF");
    const db::Field* anp = item().FindField(QStringLiteral("CODIGO_PRODUTO_ANP"));
    icms_monofasico::Calcula(c, sufixo(cst), q, anp ? anp->AsString() : QString());
    poe("BASE_CALCULO_ICMS", c.baseIcms);
    poe("VALOR_ICMS_NFE", c.valorIcms);
    poe("QBCMONORETEN", c.qBCMonoReten);
    poe("VICMSMONORETEN", c.vIcmsMonoReten);
    poe("QBCMONORET", c.qBCMonoRet);
    poe("VICMSMONORET", c.vIcmsMonoRet);
    poe("VICMSMONOOP", c.vIcmsMonoOp);
    poe("VICMSMONODIF", c.vIcmsMonoDif);
    poe("BASE_CALCULO", c.baseIcms);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::saiMonofasico()
{
    poe("BASE_CALCULO_ICMS", Old_BaseCalculoICMS);
    zera({ "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
        "VICMSMONOOP", "VICMSMONODIF" });
    poe("MOTREDADREM", Decimal(9));
    habilita(edtAliquotaDesoneracao, true, ui::clMenu);
    habilita(edtValorDesoneracao, true, ui::clMenu);
    for (ui::DBEdit* e : { &DBEditQBCMonoReten, &BEdt_adRemICMSReten, &DBEditVICMSMonoReten,
             &DBEditQBCMonoRet, &Edt_adRemICMSRet, &DBEditVICMSMonoRet })
        habilita(*e, false, ui::clMenu);
}

// After a changed CST: the fuel's parameters and values again, or the way back from a
// single-phase CST. A change between two ordinary CSTs keeps the base the reduction just worked
// out.
void TF_NotasFiscaisFaturamentoItensDetalhe::mudaSituacaoMonofasica(const QString& anterior)
{
    if (Pn_TributacaoMonofasica.Visible() && casoMonofasico()) {
        CarregaParametrosMonofasicos();
        CalculaIcmsMonofasico();
    } else if (icms_monofasico::CstDaLista(anterior)) {
        saiMonofasico();
    }
    legendasIcms();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ValidaAlteracaoSituacaoMonofasica()
{
    const QString recusa = icms_monofasico::RecusaAlteracao(
        campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), m_situacaoIcmsExibida);
    if (recusa.isEmpty())
        return;
    ui::MessageDlg(recusa, ui::mtInformation, ui::mbOK);
    if (DBEdit47.CanFocus())
        DBEdit47.SetFocus();
    throw ui::Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Edt_adRemICMSRetEnter(ui::Component*)
{
    const Decimal v = decimal("ADREMICMSRET");
    old_adRemICMSRet = v > Decimal() ? v : Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Edt_adRemICMSRetExit(ui::Component*)
{
    const Decimal v = decimal("ADREMICMSRET");
    if (!emEdicao() || v == old_adRemICMSRet)
        return;
    if (v <= Decimal()) {
        old_adRemICMSRet = Decimal();
        return;
    }
    old_adRemICMSRet = v;
    V_AliquotaAdRemICMSRetidoAnteriormente = v;
    CalculaIcmsMonofasico();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::BEdt_adRemICMSRetenEnter(ui::Component*)
{
    const Decimal v = decimal("ADREMICMSRETEN");
    old_adRemICMSReten = v > Decimal() ? v : Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::BEdt_adRemICMSRetenExit(ui::Component*)
{
    const Decimal v = decimal("ADREMICMSRETEN");
    if (!emEdicao() || v == old_adRemICMSReten)
        return;
    if (v <= Decimal()) {
        old_adRemICMSReten = Decimal();
        return;
    }
    old_adRemICMSReten = v;
    V_AliquotaAdRemICMSRetencao = v;
    CalculaIcmsMonofasico();
}
