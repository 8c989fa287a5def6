// The invoiced item's tax-situation rules: what the ICMS and PIS/COFINS situations allow, the
// situation and nature-of-revenue look-ups, the simple tax values and the DIEF operation.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

void TF_NotasFiscaisFaturamentoItensDetalhe::habilita(ui::DBEdit& edit, bool habilitado, ui::TColor cinza)
{
    edit.SetEnabled(habilitado);
    edit.SetColor(habilitado ? ui::clWindow : cinza);
}

item_saida::SituacaoIcms TF_NotasFiscaisFaturamentoItensDetalhe::leSituacaoIcms(const QString& codigo)
{
    item_saida::SituacaoIcms s;
    if (codigo.trimmed().isEmpty())
        return s;
    auto q = NovaQuery({ "SELECT /*PRG #6754*/ CODIGO_SITUACAO_TRIBUTARIA, NVL(CODIGO_TIPO_TRIBUTACAO, 0) T,",
                           "       NVL(CODIGO_TIPO_REDUCAO, 0) R, NVL(SUBSTITUICAO_TRIBUTARIA, 0) S,",
                           "       NVL(DIFERIMENTO, 0) D", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
                           " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO" },
        { { "CODIGO", codigo } });
    q->Open();
    if (q->IsEmpty())
        return s;
    s.tipoTributacao = q->FieldByName(QStringLiteral("T"))->AsInteger();
    s.tipoReducao = q->FieldByName(QStringLiteral("R"))->AsInteger();
    s.substituicao = q->FieldByName(QStringLiteral("S"))->AsInteger();
    s.diferimento = q->FieldByName(QStringLiteral("D"))->AsInteger();
    return s;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::verifica_situacao(
    const QString& situacao_icms, const QString&, const QString&, const QString& situacao_pis)
{
    const item_saida::SituacaoIcms s = leSituacaoIcms(situacao_icms);
    aplicaDiferimento(s);
    V_CodigoTipoTributacao = s.tipoTributacao;
    V_Diferimento = s.diferimento;
    V_CodigoTipoReducao = s.tipoReducao;
    V_CodigoSituacaoTributaria = situacao_icms;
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
    if (s.diferimento != 1) {
        zera({ "ICMS_DIFERIDO" });
        habilita(DBEditdiferido, false, ui::clMenu);
        return;
    }
    habilita(DBEditdiferido, true, ui::clMenu);
    // An empty deferral reads as 0; the group's 0 leaves it as it is.
    if (decimal("ICMS_DIFERIDO") == Decimal() && vicmsDiferidoGrupoICMS != Decimal())
        poe("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaPisCofins(const QString& situacao_pis)
{
    auto q = NovaQuery({ "SELECT /*PRG #6754*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) P",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                           " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO" },
        { { "CODIGO", situacao_pis } });
    q->Open();
    const int p = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("P"))->AsInteger();
    const bool aliquotas = p == 1 || p == 3;
    habilita(DBEdit6, aliquotas, ui::clBtnFace);
    habilita(DBEdit35, aliquotas, ui::clBtnFace);
    if (!aliquotas)
        zera(
            { "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS" });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaNaturezaReceita()
{
    const bool obrigatoria
        = m_nota.obrigaNaturezaReceitaNTributada(campo("SITUACAO_TRIBUTARIA_PIS")->AsString())
        == QLatin1String("O");
    habilita(edtNaturezaReceita, obrigatoria, ui::clMenu);
    btnNaturezaReceita.SetEnabled(obrigatoria);
    if (obrigatoria)
        return;
    for (const char* c :
        { "ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" })
        poeDescricao(c, QVariant());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaAliquotasIcms(const item_saida::SituacaoIcms& s)
{
    if (s.tipoTributacao == 1) {
        habilita(DBEdit21, true, ui::clInactiveBorder);
        const bool reducao = s.tipoReducao != 0;
        habilita(DBEdit30, reducao, ui::clInactiveBorder);
        if (!reducao) {
            zera({ "ALIQUOTA_REDUCAO" });
            old_aliquota_reducao = old_aliquota_desoneracao = Decimal();
        }
        return;
    }
    habilita(DBEdit21, false, ui::clInactiveBorder);
    habilita(DBEdit30, false, ui::clInactiveBorder);
    zera({ "ALIQUOTA_ICMS_NFE", "ALIQUOTA_REDUCAO", "VALOR_ICMS_NFE" });
    old_aliquota_reducao = old_aliquota_desoneracao = Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaIcmsSt(const item_saida::SituacaoIcms& s)
{
    const auto modalidadePadrao = [this] {
        if (campo("MODALIDADE_ICMS_ST")->IsNull() && !campo("MODALIDADE_ICMS")->IsNull())
            campo("MODALIDADE_ICMS_ST")->SetValue(campo("MODALIDADE_ICMS")->Value());
    };
    const auto st = [this](bool habilitado) {
        for (ui::DBEdit* e : { &DBEdit41, &DBEdit42, &DBEdit44, &DBEdit45 })
            habilita(*e, habilitado, ui::clInactiveBorder);
        rgModalidadeIcmsSt.SetEnabled(habilitado);
    };
    if (s.substituicao != 1) {
        st(false);
        habilita(DBEdit43, false, ui::clInactiveBorder);
        zera({ "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST",
            "ANULACAO_PROPORCIONAL" });
        return;
    }
    modalidadePadrao();
    if (s.tipoTributacao == 1) {
        const bool reducao = s.tipoReducao != 0;
        habilita(DBEdit43, reducao, ui::clInactiveBorder);
        if (!reducao)
            zera({ "ALIQUOTA_REDUCAO_ICMS_ST" });
        st(true);
        return;
    }
    // A non-taxed substitution keeps the ST base.
    st(false);
    habilita(DBEdit43, false, ui::clInactiveBorder);
    zera({ "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "ANULACAO_PROPORCIONAL" });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaEditsGrupo(ui::GroupBox& grupo, bool habilitado)
{
    const std::vector<ui::DBEdit*> edits = &grupo == &gbAproveitamento
        ? std::vector<ui::DBEdit*> { &DBEdit41, &DBEdit42, &DBEdit43, &DBEdit44, &DBEdit45 }
        : std::vector<ui::DBEdit*> { &DBEdit50, &DBEdit51, &DBEdit52, &DBEdit53 };
    for (ui::DBEdit* e : edits)
        habilita(*e, habilitado, ui::clBtnFace);
}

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
    if (!emEdicao())
        return;
    poe("VALOR_ICMS_NFE",
        item_saida::ValorIcms(
            decimal("BASE_CALCULO_ICMS"), decimal("ALIQUOTA_ICMS_NFE"), decimal("ICMS_DIFERIDO")));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::configurarDief(
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto)
{
    const bool dentro = p_localOperacao.toString() == QLatin1String("DE");
    lkpcb_Dief.SetEnabled(dentro);
    if (!dentro && emEdicao())
        poeDescricao("OPERACAO_ST_DIEF", QVariant());
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("P_OPERACAO"))->SetAsString(p_operacao.toString());
    qryDief.ParamByName(QStringLiteral("P_TIPO"))->SetAsString(p_localOperacao.toString());
    qryDief.ParamByName(QStringLiteral("P_VALOR"))
        ->SetAsDecimal(Decimal::fromVariant(p_valorImposto).value_or(Decimal()));
    qryDief.Open();
}

// The situation edits keep the code they were entered with.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit47Enter(ui::Component*)
{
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

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit47Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    ValidaAlteracaoSituacaoMonofasica();
    const QString codigo = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const bool mudou = codigo != situacaoTributariaICMSAnterior;
    if (mudou) {
        poeDescricao("DESCRICAO_SITUACAO_TRIBUTARIA",
            codigo.isEmpty() ? QVariant()
                             : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"),
                                 QStringLiteral("Descricao"), QStringLiteral("Codigo_Situacao_Tributaria"),
                                 QString(), codigo));
        const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
        verifica_situacao(codigo, campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), pis, pis);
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
    const QString anterior = situacaoTributariaICMSAnterior;
    situacaoTributariaICMSAnterior = codigo;
    mudaSituacaoMonofasica(anterior);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit29Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QString codigo = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    if (codigo == situacaoTributariaPISCOFINSAnterior)
        return;
    poeDescricao("DESCRICAO_SITUACAO_PIS",
        codigo.isEmpty() ? QVariant()
                         : BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
                             QString(), codigo));
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), codigo, codigo);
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
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(), codigo, pis, pis);
    situacaoTributariaIPIAnterior = codigo;
}

// A fuel item under a single-phase CST is calculated by quantity instead.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit21Exit(ui::Component*)
{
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
    old_aliquota_reducao = r > Decimal() ? r : Decimal();
}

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
    ValoresIcmsItem v;
    v.p_valor_icms_nfe = real("VALOR_ICMS_NFE");
    v.p_despesas_acessorias_item = 0;
    v.p_valor_desconto = real("DESCONTO");
    v.p_base_calculo_icms = real("BASE_CALCULO_ICMS");
    v.p_reducao_icms = real("ALIQUOTA_REDUCAO");
    v.p_aliquota_icms = real("ALIQUOTA_ICMS_NFE");
    const Decimal mercadoria = item_saida::ValorMercadoria(campo("TIPO_UNIDADE_MEDIDA")->AsString(),
        decimal("PESO"), decimal("QUANTIDADE"), decimal("VALOR_UNITARIO"), decimal("VALOR_UNITARIO_PAUTA"));
    const double ipi = campo("AGREGAR_IPI_ICMS")->AsInteger() == 1 ? real("VALOR_IPI_NFE") : 0;
    m_nota.CalculoIcms(daNota("DESCONTO"), mercadoria.toDouble(), daNota("TOTAL_PRODUTOS"),
        daNota("DESPESAS_ACESSORIAS"), real("VALOR_FRETE"), ipi, real("CODIGO_TIPO_TRIBUTACAO_ICMS"), true,
        true, v);
    poe("BASE_CALCULO_ICMS", Decimal::fromDouble(v.p_base_calculo_icms));
    poe("VALOR_ICMS_NFE", Decimal::fromDouble(v.p_valor_icms_nfe));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit41Exit(ui::Component*)
{
    if (!emEdicao() || decimal("ALIQUOTA_ICMS_ST") <= Decimal())
        return;
    poe("VALOR_ICMS_ST",
        item_saida::ValorIcmsSt(decimal("ALIQUOTA_ICMS_ST"), decimal("BASE_CALCULO_ICMS_ST"),
            decimal("ALIQUOTA_ICMS"), decimal("BASE_CALCULO_ICMS"), decimal("ANULACAO_PROPORCIONAL")));
}

// A base exit computes only on a base and a rate above 0; a rate exit always computes.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit31Exit(ui::Component*)
{
    if (emEdicao() && decimal("BASE_CALCULO_PIS") > Decimal()
        && decimal("ALIQUOTA_PERCENTUAL_PIS") > Decimal())
        DBEdit6Exit(&DBEdit6);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit6Exit(ui::Component*)
{
    if (emEdicao())
        poe("VALOR_PIS_NFE",
            item_saida::ValorPisCofins(decimal("BASE_CALCULO_PIS"), decimal("ALIQUOTA_PERCENTUAL_PIS")));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit32Exit(ui::Component*)
{
    if (emEdicao() && decimal("BASE_CALCULO_COFINS") > Decimal()
        && decimal("ALIQUOTA_PERCENTUAL_COFINS") > Decimal())
        DBEdit35Exit(&DBEdit35);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit35Exit(ui::Component*)
{
    if (emEdicao())
        poe("VALOR_COFINS_NFE",
            item_saida::ValorPisCofins(
                decimal("BASE_CALCULO_COFINS"), decimal("ALIQUOTA_PERCENTUAL_COFINS")));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnNaturezaReceitaClick(ui::Component*)
{
    if (edtNaturezaReceita.CanFocus())
        edtNaturezaReceita.SetFocus();
    const QString sql
        = QStringLiteral("SELECT /*PRG #6754*/ codigo_natureza_receita \"Código\", descricao \"Descrição\"\n"
                         "  FROM norva_fis.natureza_receita_pis_cofins\n"
                         " WHERE codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins");
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, QString(),
        { { QStringLiteral("codigo_situacao_pis_cofins"), campo("SITUACAO_TRIBUTARIA_PIS")->AsString() } });
    if (escolhido.isNull())
        return;
    if (!detailgrid::EmEdicao(item()))
        item().Edit();
    campo("CODIGO_NATUREZA_RECEITA")->SetValue(escolhido);
    edtNaturezaReceitaExit(&edtNaturezaReceita);
}

// A code that does not belong to the item's PIS/COFINS situation is cleared without a word.
void TF_NotasFiscaisFaturamentoItensDetalhe::edtNaturezaReceitaExit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (edtNaturezaReceita.Modified())
        edtNaturezaReceita.UpdateRecord();
    std::unique_ptr<db::Query> q;
    if (!campo("CODIGO_NATUREZA_RECEITA")->IsNull()) {
        q = NovaQuery({ "SELECT /*PRG #6754*/ id_natureza_receita_pis_cofins, descricao",
                          "  FROM norva_fis.natureza_receita_pis_cofins",
                          " WHERE codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins",
                          "   AND codigo_natureza_receita = :codigo_natureza_receita" },
            { { "codigo_situacao_pis_cofins", campo("SITUACAO_TRIBUTARIA_PIS")->AsString() },
                { "codigo_natureza_receita", campo("CODIGO_NATUREZA_RECEITA")->AsString() } });
        q->Open();
    }
    if (q && !q->IsEmpty()) {
        poeDescricao("ID_NATUREZA_RECEITA_PIS_COFINS", q->Fields(0)->Value());
        poeDescricao("DESCRICAO_NATUREZA_RECEITA_PC", q->Fields(1)->Value());
        return;
    }
    for (const char* c :
        { "ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" })
        poeDescricao(c, QVariant());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoEnter(ui::Component*)
{
    const Decimal d = decimal("ALIQUOTA_DESONERACAO");
    old_aliquota_desoneracao = d > Decimal() ? d : Decimal();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtAliquotaDesoneracaoExit(ui::Component*)
{
    if (!emEdicao() || decimal("ALIQUOTA_DESONERACAO") == old_aliquota_desoneracao)
        return;
    CalculaDesoneracaoIcms();
    const Decimal a = decimal("ALIQUOTA_DESONERACAO");
    old_aliquota_desoneracao = a > Decimal() ? a : Decimal();
}
