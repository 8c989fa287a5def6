// The invoiced item's tax-situation rules: what the ICMS and PIS/COFINS situations allow, the
// situation and nature-of-revenue look-ups, the simple tax values and the DIEF operation.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

// The grey is the caller's choice: the ICMS edits pass clInactiveBorder and the ST groups pass
// clBtnFace.
void TF_NotasFiscaisFaturamentoItensDetalhe::habilita(ui::DBEdit& edit, bool habilitado, ui::TColor cinza)
{
    item_saida::Habilita(edit, habilitado, cinza);
}

item_saida::SituacaoIcms TF_NotasFiscaisFaturamentoItensDetalhe::leSituacaoIcms(const QString& codigo)
{
    return item_saida::LeSituacaoIcms(codigo);
}

// Applies the consequences of the tax situations to the fields and edits. Callers pass the ICMS,
// IPI, PIS and PIS codes in that order, but only the first and the last are read. The ICMS code is
// decoded once, and the result drives the deferral, the rates and the ICMS ST part, and is kept in
// the V_ members.
void TF_NotasFiscaisFaturamentoItensDetalhe::verifica_situacao(
    const QString& situacao_icms, const QString&, const QString&, const QString& situacao_pis)
{
    const item_saida::SituacaoIcms s = leSituacaoIcms(situacao_icms);
    aplicaDiferimento(s);
    V_CodigoTipoTributacao = s.tipoTributacao;
    V_Diferimento = s.diferimento;
    V_CodigoTipoReducao = s.tipoReducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    // Writes only on a difference, so an unchanged item is not touched. The null test is needed
    // because a null field may read as the same number as the new type and would then stay null.
    if (campo("CODIGO_TIPO_TRIBUTACAO_ICMS")->AsInteger() != s.tipoTributacao
        || campo("CODIGO_TIPO_TRIBUTACAO_ICMS")->IsNull())
        campo("CODIGO_TIPO_TRIBUTACAO_ICMS")->SetAsInteger(s.tipoTributacao);
    aplicaPisCofins(situacao_pis);
    aplicaNaturezaReceita();
    aplicaAliquotasIcms(s);
    aplicaIcmsSt(s);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaDiferimento(const item_saida::SituacaoIcms& s)
{
    item_saida::AplicaDiferimento(item(), DBEditdiferido, s, vicmsDiferidoGrupoICMS);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaPisCofins(const QString& situacao_pis)
{
    item_saida::AplicaPisCofins(item(), DBEdit6, DBEdit35, situacao_pis);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaNaturezaReceita()
{
    item_saida::AplicaNaturezaReceita(m_nota, item(), edtNaturezaReceita, btnNaturezaReceita);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaAliquotasIcms(const item_saida::SituacaoIcms& s)
{
    // Type 1 opens the rate edit, and the reduction edit too when the situation has a reduction
    // type. With tipoReducao 0, a reduction of 10 left from the previous code is set to zero and
    // its edit closed.
    if (s.tipoTributacao == 1) {
        habilita(DBEdit21, true, ui::clInactiveBorder);
        const bool reducao = s.tipoReducao != 0;
        habilita(DBEdit30, reducao, ui::clInactiveBorder);
        if (!reducao) {
            zera({ "ALIQUOTA_REDUCAO" });
            // The remembered rates go to zero together with the field. Otherwise the next
            // DBEdit30Exit would compare 0 with the old 10 and take the clearing for a change
            // typed by the user.
            old_aliquota_reducao = old_aliquota_desoneracao = Decimal();
        }
        return;
    }
    // For the other types the item carries no ICMS rate, reduction or value, so both edits close
    // and the three fields are zeroed.
    habilita(DBEdit21, false, ui::clInactiveBorder);
    habilita(DBEdit30, false, ui::clInactiveBorder);
    zera({ "ALIQUOTA_ICMS_NFE", "ALIQUOTA_REDUCAO", "VALOR_ICMS_NFE" });
    old_aliquota_reducao = old_aliquota_desoneracao = Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaIcmsSt(const item_saida::SituacaoIcms& s)
{
    // DBEdit43 is passed apart from the other four edits, and the two field names at the end go
    // with it and with DBEdit44. The list is matched by position.
    item_saida::AplicaIcmsSt(item(), s,
        { { &DBEdit41, &DBEdit42, &DBEdit44, &DBEdit45 }, &DBEdit43, &rgModalidadeIcmsSt,
            "ALIQUOTA_REDUCAO_ICMS_ST", "ANULACAO_PROPORCIONAL" });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaEditsGrupo(ui::GroupBox& grupo, bool habilitado)
{
    // The group is recognised by its address, and anything other than gbAproveitamento is taken
    // for gbSemAproveitamento. Passing a third group would switch the wrong edits.
    const std::vector<ui::DBEdit*> edits = &grupo == &gbAproveitamento
        ? std::vector<ui::DBEdit*> { &DBEdit41, &DBEdit42, &DBEdit43, &DBEdit44, &DBEdit45 }
        : std::vector<ui::DBEdit*> { &DBEdit50, &DBEdit51, &DBEdit52, &DBEdit53 };
    for (ui::DBEdit* e : edits)
        habilita(*e, habilitado, ui::clBtnFace);
}

// Opens both ICMS ST groups when the situation's row has SUBSTITUICAO_TRIBUTARIA equal to 1. A
// missing row or a null reads as 0 and closes them. DBEdit47Exit calls it after verifica_situacao,
// so for the edits of these groups this setting is the later one.
void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaGruposST(const QString& situacao)
{
    const QVariant s = BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA"),
        QStringLiteral("SUBSTITUICAO_TRIBUTARIA"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
        situacao.trimmed());
    const bool habilitado = s.toInt() == 1;
    HabilitaEditsGrupo(gbAproveitamento, habilitado);
    HabilitaEditsGrupo(gbSemAproveitamento, habilitado);
    lkpcb_Formato.SetEnabled(habilitado);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::calculaICMS()
{
    // Outside edit mode the stored value stays as it is, because writing a field needs a record in
    // edit.
    if (!emEdicao())
        return;
    // The deferral is an input next to base and rate, which is why leaving the deferral edit runs
    // this calculation too.
    poe("VALOR_ICMS_NFE",
        item_saida::ValorIcms(
            decimal("BASE_CALCULO_ICMS"), decimal("ALIQUOTA_ICMS_NFE"), decimal("ICMS_DIFERIDO")));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::configurarDief(
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto)
{
    item_saida::ConfiguraDief(item(), lkpcb_Dief, qryDief, p_operacao, p_localOperacao, p_valorImposto);
}

// The situation edits keep the code they were entered with.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit47Enter(ui::Component*)
{
    // DBEdit47Exit compares with this copy and renews it after a change, so a second exit with the
    // same code does not apply the change again.
    situacaoTributariaICMSAnterior = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit29Enter(ui::Component*)
{
    situacaoTributariaPISCOFINSAnterior = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit48Enter(ui::Component*)
{
    situacaoTributariaIPIAnterior = campo("SITUACAO_TRIBUTARIA_IPI")->AsString();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::b_situacaoClick(ui::Component*)
{
    // The 1 is the position of the code column in the select. b_situacao_pisClick lists the
    // description first and passes 2, so moving a column means changing the number. A pick runs
    // the edit's exit handler, so picked and typed codes follow one path.
    if (PesquisaItemSaida(DBEdit47, item(),
            QStringLiteral("SELECT /*PRG #6754*/ Codigo_Situacao_Tributaria \"Situação Tributária\", "
                           "Descricao \"Descrição\"\n  FROM NORVA_FIS.Situacao_Tributaria"),
            1, pgSingle))
        DBEdit47Exit(&DBEdit47);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::SpeedButton4Click(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit48, item(),
            QStringLiteral("SELECT /*PRG #6754*/ Codigo_Situacao_Tributaria \"Situação Tributária\", "
                           "Descricao \"Descrição\"\n  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                           " ORDER BY Codigo_Situacao_Tributaria"),
            1, pgSingle))
        DBEdit48Exit(&DBEdit48);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::b_situacao_pisClick(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit29, item(),
            QStringLiteral("SELECT /*PRG #6754*/ Descricao \"Descrição\", "
                           "Codigo_Situacao_Pis_Cofins \"Situação Tributária\"\n"
                           "  FROM norva_fis.situacao_tributaria_pis_cofins"),
            2, pgSingle))
        DBEdit29Exit(&DBEdit29);
}

// Carries a new ICMS situation through the item: description, rules, reduction, ST groups,
// exemption and single-phase data. The ST groups and existeProduto run even when the code is
// unchanged, while the rest needs a change.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit47Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    // Comes before any field is written, and also runs when the code did not change.
    ValidaAlteracaoSituacaoMonofasica();
    const QString codigo = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const bool mudou = codigo != situacaoTributariaICMSAnterior;
    if (mudou) {
        // An empty code clears the description without asking the database.
        poeDescricao("DESCRICAO_SITUACAO_TRIBUTARIA",
            codigo.isEmpty() ? QVariant()
                             : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"),
                                 QStringLiteral("Descricao"), QStringLiteral("Codigo_Situacao_Tributaria"),
                                 QString(), codigo));
        const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
        verifica_situacao(codigo, campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), pis, pis);
        // verifica_situacao may just have cleared the rate or the reduction, so base and value are
        // worked out again as if the reduction edit had been left.
        DBEdit30Exit(&DBEdit30);
    }
    if (codigo.trimmed().isEmpty()) {
        HabilitaEditsGrupo(gbAproveitamento, false);
        HabilitaEditsGrupo(gbSemAproveitamento, false);
    } else {
        HabilitaGruposST(codigo);
    }
    existeProduto(false);
    if (!mudou)
        return;
    CalculaDesoneracaoIcms();
    // The old code is copied before the member is overwritten. On a change from 00 to 60,
    // mudaSituacaoMonofasica receives 00 while the member already holds 60. Without the copy, it
    // would get 60 as the previous code.
    const QString anterior = situacaoTributariaICMSAnterior;
    situacaoTributariaICMSAnterior = codigo;
    mudaSituacaoMonofasica(anterior);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit29Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QString codigo = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    // An unchanged code returns here, so simply passing through the edit leaves the focus where
    // the user sent it.
    if (codigo == situacaoTributariaPISCOFINSAnterior)
        return;
    poeDescricao("DESCRICAO_SITUACAO_PIS",
        codigo.isEmpty() ? QVariant()
                         : BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
                             QString(), codigo));
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), codigo, codigo);
    // Renewed before the focus moves: if SetFocus fires this exit again, the code counts as
    // unchanged and the handler returns at once.
    situacaoTributariaPISCOFINSAnterior = codigo;
    if (DBEdit31.CanFocus())
        DBEdit31.SetFocus();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit48Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QString codigo = campo("SITUACAO_TRIBUTARIA_IPI")->AsString();
    if (codigo == situacaoTributariaIPIAnterior)
        return;
    poeDescricao("DESCRICAO_SITUACAO_IPI",
        codigo.isEmpty() ? QVariant()
                         : BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_IPI"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                             QString(), codigo));
    const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    // verifica_situacao does not read the IPI code, so this call applies the ICMS and PIS/COFINS
    // rules again with their current codes.
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), codigo, pis, pis);
    situacaoTributariaIPIAnterior = codigo;
}

// A fuel item under a single-phase CST is calculated by quantity instead.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit21Exit(ui::Component*)
{
    // Both conditions are needed: the panel has to be visible and the item has to be a
    // single-phase case. Otherwise the value comes from base and rate.
    if (Pn_TributacaoMonofasica.Visible() && casoMonofasico())
        CalculaIcmsMonofasico();
    else
        calculaICMS();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEditdiferidoExit(ui::Component* Sender)
{
    DBEdit21Exit(Sender);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit19Exit(ui::Component*)
{
    // Here the visible panel alone decides, and the single-phase parameters are loaded again
    // before the calculation.
    if (!Pn_TributacaoMonofasica.Visible()) {
        calculaICMS();
        return;
    }
    CarregaParametrosMonofasicos();
    CalculaIcmsMonofasico();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit30Enter(ui::Component*)
{
    const Decimal r = decimal("ALIQUOTA_REDUCAO");
    // A zero or negative reduction is remembered as zero, which is the same value
    // aplicaAliquotasIcms leaves after clearing the field.
    old_aliquota_reducao = r > Decimal() ? r : Decimal();
}

// Also called by DBEdit47Exit, so it cannot assume that the user has just left the edit. A
// single-phase item recalculates only on a changed reduction and never reaches the ordinary
// calculation below.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit30Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (Pn_TributacaoMonofasica.Visible() && casoMonofasico()) {
        if (decimal("ALIQUOTA_REDUCAO") != old_aliquota_reducao) {
            CalculaIcmsMonofasico();
            old_aliquota_reducao = decimal("ALIQUOTA_REDUCAO");
        }
        return;
    }
    // Runs even when the reduction is unchanged, because the rate or the situation may have
    // changed since. The exemption below is calculated only for a new reduction.
    recalculaReducao();
    if (decimal("ALIQUOTA_REDUCAO") == old_aliquota_reducao)
        return;
    CalculaDesoneracaoIcms();
    old_aliquota_reducao = decimal("ALIQUOTA_REDUCAO");
}

// Base and value again through the database's ICMS calculation, on the item's reduction.
void TF_NotasFiscaisFaturamentoItensDetalhe::recalculaReducao()
{
    db::Dataset& nota = m_nota.NotaSaida();
    const auto daNota
        = [&nota](const char* nome) { return nota.FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    const auto real = [this](const char* nome) { return campo(nome)->AsFloat(); };
    // Works in both directions: it goes in with the item's current figures, and the base and the
    // value are read back from it after CalculoIcms.
    ValoresIcmsItem v;
    v.p_valor_icms_nfe = real("VALOR_ICMS_NFE");
    v.p_despesas_acessorias_item = 0;
    v.p_valor_desconto = real("DESCONTO");
    v.p_base_calculo_icms = real("BASE_CALCULO_ICMS");
    v.p_reducao_icms = real("ALIQUOTA_REDUCAO");
    v.p_aliquota_icms = real("ALIQUOTA_ICMS_NFE");
    // The goods value is derived from the unit type, weight, quantity and both unit prices rather
    // than taken from the item's stored total.
    const Decimal mercadoria = item_saida::ValorMercadoria(campo("TIPO_UNIDADE_MEDIDA")->AsString(),
        decimal("PESO"), decimal("QUANTIDADE"), decimal("VALOR_UNITARIO"), decimal("VALOR_UNITARIO_PAUTA"));
    // IPI joins the calculation only when the item's flag is 1: with an IPI of 50.00, flag 1
    // passes 50 and other values pass 0.
    const double ipi = campo("AGREGAR_IPI_ICMS")->AsInteger() == 1 ? real("VALOR_IPI_NFE") : 0;
    m_nota.CalculoIcms(daNota("DESCONTO"), mercadoria.toDouble(), daNota("TOTAL_PRODUTOS"),
        daNota("DESPESAS_ACESSORIAS"), real("VALOR_FRETE"), ipi, real("CODIGO_TIPO_TRIBUTACAO_ICMS"), true,
        true, v);
    poe("BASE_CALCULO_ICMS", Decimal::fromDouble(v.p_base_calculo_icms));
    poe("VALOR_ICMS_NFE", Decimal::fromDouble(v.p_valor_icms_nfe));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit41Exit(ui::Component*)
{
    // With an ICMS ST rate of zero or less nothing is written, so the existing ICMS ST value stays
    // and is not cleared.
    if (!emEdicao() || decimal("ALIQUOTA_ICMS_ST") <= Decimal())
        return;
    poe("VALOR_ICMS_ST",
        item_saida::ValorIcmsSt(decimal("ALIQUOTA_ICMS_ST"), decimal("BASE_CALCULO_ICMS_ST"),
            decimal("ALIQUOTA_ICMS"), decimal("BASE_CALCULO_ICMS"), decimal("ANULACAO_PROPORCIONAL")));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit31Exit(ui::Component*)
{
    // The last argument tells which edit was left: true for the base, false for the rate. The
    // COFINS pair below follows the same rule with its own fields.
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", true);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit6Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit32Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", true);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit35Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", false);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnNaturezaReceitaClick(ui::Component*)
{
    // A pick goes on to the exit handler, as with the situation look-ups, while a cancelled search
    // changes nothing.
    if (item_saida::PesquisaNaturezaReceita(item(), edtNaturezaReceita))
        edtNaturezaReceitaExit(&edtNaturezaReceita);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtNaturezaReceitaExit(ui::Component*)
{
    item_saida::SaiNaturezaReceita(item(), edtNaturezaReceita);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoEnter(ui::Component*)
{
    const Decimal d = decimal("ALIQUOTA_DESONERACAO");
    // Same rule as for the reduction: zero or less is remembered as zero.
    old_aliquota_desoneracao = d > Decimal() ? d : Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoExit(ui::Component*)
{
    if (!emEdicao() || decimal("ALIQUOTA_DESONERACAO") == old_aliquota_desoneracao)
        return;
    CalculaDesoneracaoIcms();
    // Read again after the calculation, so if that adjusted the rate, the adjusted one is
    // remembered for the next comparison.
    const Decimal a = decimal("ALIQUOTA_DESONERACAO");
    old_aliquota_desoneracao = a > Decimal() ? a : Decimal();
}
