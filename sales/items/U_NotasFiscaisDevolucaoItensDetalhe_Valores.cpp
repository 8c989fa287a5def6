// The returned item's values: the ICMS and its reduction, the ST net of the item's own ICMS, the
// ICMS highlighted on the supplier's invoice, the PIS/COFINS with the bases of an injunction
// supplier, the returned IPI's percentage and the return CFOP.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

using text::Decimal;

// Writes the item's own ICMS from the base, rate and deferral in the row. It works in the Edit
// state alone, so a row being inserted or just browsed keeps the value it had.
void TF_NotasFiscaisDevolucaoItensDetalhe::calculaICMS()
{
    if (item().State() != db::DataSetState::Edit)
        return;
    poe("VALOR_ICMS_NFE",
        item_saida::ValorIcms(
            decimal("BASE_CALCULO_ICMS"), decimal("ALIQUOTA_ICMS_NFE"), decimal("ICMS_DIFERIDO")));
    // Has to follow the write above: the mirror copies VALOR_ICMS_NFE and would otherwise pick up
    // the old amount.
    if (fornecedorLiminar())
        espelhaIcmsDestacado();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit21Exit(ui::Component*)
{
    // A monophase item has its own calculation; calculaICMS would overwrite its ICMS with one
    // worked out from the base and the percentage rate.
    if (V_TributacaoMonofasica)
        CalculaIcmsMonofasico();
    else
        calculaICMS();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEditdiferidoExit(ui::Component*)
{
    if (!V_TributacaoMonofasica) {
        calculaICMS();
        return;
    }
    // Parameters first, then the rate exit run by hand, so that it works on freshly loaded ones.
    // DBEdit21Exit tests V_TributacaoMonofasica again and picks the branch itself.
    CarregaParametrosMonofasicos();
    DBEdit21Exit(&DBEdit21);
}

// Base and value again through the detail form's ICMS calculation, on the item's reduction.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit30Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    // Two readers, one for the invoice header and one for the item. They give doubles for
    // CalculoIcms, so its results pass through Decimal::fromDouble before they are stored.
    const auto daNota
        = [this](const char* nome) { return nota().FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    const auto real = [this](const char* nome) { return campo(nome)->AsFloat(); };
    // This goes both ways: it carries the item's present figures in and brings the new base and
    // value out, so it must be filled before the call.
    ValoresIcmsItem v;
    v.p_valor_icms_nfe = real("VALOR_ICMS_NFE");
    v.p_despesas_acessorias_item = real("DESPESAS_ACESSORIAS");
    v.p_valor_desconto = 0;
    v.p_base_calculo_icms = real("BASE_CALCULO_ICMS");
    v.p_reducao_icms = real("REDUCAO_BASE_ICMS");
    v.p_aliquota_icms = real("ALIQUOTA_ICMS_NFE");
    // The IPI enters the calculation only for an item flagged 1; otherwise it goes in as 0.
    const double ipi = campo("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger() == 1 ? real("VALOR_IPI_NFE") : 0;
    m_nota.CalculoIcms(daNota("DESCONTO"), real("VALOR_TOTAL"), daNota("TOTAL_PRODUTOS"),
        daNota("DESPESAS_ACESSORIAS"), real("VALOR_FRETE"), ipi, real("CODIGO_TIPO_TRIBUTACAO_ICMS"), true,
        true, v);
    // For a situation in the monophase list the figures just computed are not stored; the
    // parameters are loaded instead.
    if (icms_monofasico::CstDaLista(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString())) {
        CarregaParametrosMonofasicos();
        return;
    }
    poe("BASE_CALCULO_ICMS", Decimal::fromDouble(v.p_base_calculo_icms));
    poe("VALOR_ICMS_NFE", Decimal::fromDouble(v.p_valor_icms_nfe));
}

// Serves both the ST base and the ST rate. It uses the item's own ICMS, which therefore has to be
// up to date. A rate of 0 or less leaves the stored ST as it is.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit41Exit(ui::Component*)
{
    if (!emEdicao() || decimal("ALIQUOTA_ICMS_ST") <= Decimal())
        return;
    poe("VALOR_ICMS_ST",
        item_devolucao::ValorIcmsSt(
            decimal("BASE_CALCULO_ICMS_ST"), decimal("ALIQUOTA_ICMS_ST"), decimal("VALOR_ICMS_NFE")));
}

// A non-taxed situation lets the clerk type the ICMS of the supplier's invoice; a taxed one
// follows the item's own ICMS.
void TF_NotasFiscaisDevolucaoItensDetalhe::habilitaIcmsDestacado()
{
    habilita(Edt_ValorIcmsDestacadoNfe, V_CodigoTipoTributacao != 1);
}

// Copies the own ICMS into the highlighted one for a taxed item (type 1) outside the monophase
// list. situacaoDoItem runs whether or not the amount was copied.
void TF_NotasFiscaisDevolucaoItensDetalhe::espelhaIcmsDestacado()
{
    if (emEdicao() && V_CodigoTipoTributacao == 1
        && !icms_monofasico::CstDaLista(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString()))
        poe("VALOR_ICMS_DESTACADO_NFE", decimal("VALOR_ICMS_NFE"));
    situacaoDoItem();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_ValorIcmsDestacadoNfeEnter(ui::Component*)
{
    // Kept for the exit, which refreshes the item's situation only when the amount differs from
    // this one.
    Valor_Icms_Destacado_Nfe_Old = decimal("VALOR_ICMS_DESTACADO_NFE");
}

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_ValorIcmsDestacadoNfeExit(ui::Component*)
{
    // The typed text has to reach the row first: the amount below is read from the row, and
    // without this step the change would be missed.
    if (Edt_ValorIcmsDestacadoNfe.Modified() && emEdicao())
        Edt_ValorIcmsDestacadoNfe.UpdateRecord();
    Valor_Icms_Destacado_Nfe_New = decimal("VALOR_ICMS_DESTACADO_NFE");
    if (Valor_Icms_Destacado_Nfe_New != Valor_Icms_Destacado_Nfe_Old)
        situacaoDoItem();
}

// Goes to the database on each call, so callers test their cheaper conditions first. A supplier
// that is not found, or whose flag is null, counts as having no injunction.
bool TF_NotasFiscaisDevolucaoItensDetalhe::fornecedorLiminar()
{
    auto q
        = NovaQuery({ "SELECT /*PRG #6752*/ NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR",
                        "  FROM NORVA_MAT.FORNECEDOR F", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
            { { "CODIGO_FORNECEDOR", nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// The deduction flags of the incoming invoice's PIS/COFINS situation when it has an exception of
// its own, else the company's.
void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaBasesLiminar()
{
    if (!emEdicao() || !fornecedorLiminar())
        return;
    // Both queries give their columns the same aliases, which lets flag() read whichever one is
    // kept. A new flag needs the same alias in the two of them.
    auto excecao = NovaQuery(
        { "SELECT /*PRG #6752*/ NVL(POSSUI_EXCECAO_BASE_PIS_COFINS, 0) EXCECAO,",
            "       NVL(DEDUZ_ICMS_BASE_PIS, 0) ICMS_PIS, NVL(DEDUZ_ICMS_BASE_COFINS, 0) ICMS_COFINS,",
            "       NVL(DEDUZ_FECP_BASE_PIS, 0) FECP_PIS, NVL(DEDUZ_FECP_BASE_COFINS, 0) FECP_COFINS",
            "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
            " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO" },
        { { "CODIGO", campo("ST_NOTA_ENTRADA_PIS_COFINS")->AsString() } });
    excecao->Open();
    std::unique_ptr<db::Query> flags;
    if (!excecao->IsEmpty() && excecao->FieldByName(QStringLiteral("EXCECAO"))->AsInteger() == 1) {
        // Ownership moves to flags, so excecao is null from here on and must not be used again.
        flags = std::move(excecao);
    } else {
        flags = NovaQuery(
            { "SELECT /*PRG #6752*/ NVL(DEDUZ_ICMS_PIS, 0) ICMS_PIS, NVL(DEDUZ_ICMS_COFINS, 0) ICMS_COFINS,",
                "       NVL(DEDUZ_FECP_BASE_PIS, 0) FECP_PIS, NVL(DEDUZ_FECP_BASE_COFINS, 0) FECP_COFINS",
                "  FROM NORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
        flags->Open();
    }
    const auto flag = [&flags](const char* nome) {
        // Without a row the flags read as false and nothing is deducted.
        return !flags->IsEmpty() && flags->FieldByName(QString::fromLatin1(nome))->AsInteger() == 1;
    };
    // The new bases start from the ICMS base, not from the PIS and COFINS bases in the row, so
    // what the clerk typed there is replaced.
    const Decimal base = decimal("BASE_CALCULO_ICMS");
    const Decimal destacado = decimal("VALOR_ICMS_DESTACADO_NFE");
    const Decimal fundo = decimal("DIFAL_VALOR_COMBATE_POBREZA");
    poe("BASE_CALCULO_PIS",
        item_devolucao::BaseLiminar(base, destacado, fundo, flag("ICMS_PIS"), flag("FECP_PIS")));
    poe("BASE_CALCULO_COFINS",
        item_devolucao::BaseLiminar(base, destacado, fundo, flag("ICMS_COFINS"), flag("FECP_COFINS")));
    // The base is read back from the row just written, so the values follow the new bases. A tax
    // whose base or rate is 0 keeps the value it had.
    for (const auto& [b, a, v] :
        { std::tuple { "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE" },
            std::tuple { "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE" } })
        if (decimal(b) > Decimal() && decimal(a) > Decimal())
            poe(v, item_saida::ValorPisCofins(decimal(b), decimal(a)));
}

// Last step of the four PIS/COFINS exits. Without highlighted ICMS the typed base stands; with it,
// the injunction bases may replace the figures the exit has just computed.
void TF_NotasFiscaisDevolucaoItensDetalhe::depoisDoPisCofins()
{
    if (decimal("VALOR_ICMS_DESTACADO_NFE") > Decimal())
        aplicaBasesLiminar();
}

// A base exit computes only on a base and a rate above 0; a rate exit always computes.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit31Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (decimal("BASE_CALCULO_PIS") > Decimal() && decimal("ALIQUOTA_PERCENTUAL_PIS") > Decimal())
        poe("VALOR_PIS_NFE",
            item_saida::ValorPisCofins(decimal("BASE_CALCULO_PIS"), decimal("ALIQUOTA_PERCENTUAL_PIS")));
    depoisDoPisCofins();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit32Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    // Has no guard on 0, so a cleared rate also refreshes the value instead of leaving the one
    // from the earlier rate.
    poe("VALOR_PIS_NFE",
        item_saida::ValorPisCofins(decimal("BASE_CALCULO_PIS"), decimal("ALIQUOTA_PERCENTUAL_PIS")));
    depoisDoPisCofins();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit6Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (decimal("BASE_CALCULO_COFINS") > Decimal() && decimal("ALIQUOTA_PERCENTUAL_COFINS") > Decimal())
        poe("VALOR_COFINS_NFE",
            item_saida::ValorPisCofins(
                decimal("BASE_CALCULO_COFINS"), decimal("ALIQUOTA_PERCENTUAL_COFINS")));
    // Can change the PIS fields too, since aplicaBasesLiminar writes both taxes whichever of them
    // was edited.
    depoisDoPisCofins();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit35Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    poe("VALOR_COFINS_NFE",
        item_saida::ValorPisCofins(decimal("BASE_CALCULO_COFINS"), decimal("ALIQUOTA_PERCENTUAL_COFINS")));
    depoisDoPisCofins();
}

// The share of the incoming item that goes back, worked out once for a returned IPI; clearing the
// returned IPI clears it.
void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_ValorIPIDevolvidoExit(ui::Component*)
{
    if (!emEdicao())
        return;
    if (Edt_ValorIPIDevolvido.Modified())
        Edt_ValorIPIDevolvido.UpdateRecord();
    const Decimal ipi = decimal("VALOR_IPI_DEVOLVIDO");
    const Decimal percentual = decimal("PERC_MERCADORIA_DEVOLVIDA");
    // An amount of 0 is also the way to have the percentage worked out afresh: going from 50 to 80
    // keeps the one already set, while going to 0 and then to 80 computes it again.
    if (ipi == Decimal()) {
        if (percentual > Decimal())
            poe("PERC_MERCADORIA_DEVOLVIDA", Decimal());
        return;
    }
    if (ipi < Decimal() || percentual != Decimal())
        return;
    auto entrada = NovaQuery({ "SELECT /*PRG #6752*/ NVL(IE.QUANTIDADE, 0) QUANTIDADE",
                                 "  FROM NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E, NORVA_MAT.ITEM_ENTRADA IE",
                                 " WHERE E.ID_ENTRADA_NOTA_DEVOLUCAO = :ID_ENTRADA_NOTA_DEVOLUCAO",
                                 "   AND IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA",
                                 "   AND IE.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "ID_ENTRADA_NOTA_DEVOLUCAO", campo("ID_ENTRADA_NOTA_DEVOLUCAO")->AsFloat() },
            { "CODIGO_MATERIAL", campo("CODIGO_MATERIAL")->Value() } });
    entrada->Open();
    // An incoming item that is not found counts as quantity 0, which the test below stops.
    const Decimal q = entrada->IsEmpty() ? Decimal() : entrada->Fields(0)->AsDecimal();
    const Decimal devolvida = decimal("QUANTIDADE_DIGITADA");
    // Both quantities must be above 0, which keeps a zero out of the division. Returning 1 of 3
    // gives 33.33 after rounding to two places.
    if (q > Decimal() && devolvida > Decimal())
        poe("PERC_MERCADORIA_DEVOLVIDA",
            ArredondaValor(item_devolucao::PercentualDevolvido(devolvida, q), 2));
}

// Reads the state from the stored invoice, not from the header in memory; the result is empty when
// the invoice has no row.
QString TF_NotasFiscaisDevolucaoItensDetalhe::ufNota()
{
    auto q = NovaQuery({ "SELECT uf uf_cliente_fornecedor FROM norva_mat.nota_saida n",
                           " WHERE n.sequencial_nota_saida = :sequencial_nota_saida" },
        { { "sequencial_nota_saida", campo("SEQUENCIAL_NOTA_SAIDA")->AsFloat() } });
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::b_naturezaClick(ui::Component*)
{
    const QString sql = cfop_saida::SqlPesquisa(
        m_nota.ValidaCfop() == 1, nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), ufNota());
    // A code picked in the search gets the same checks as a typed one.
    if (PesquisaItemSaida(DBEdit15, item(), sql, 2, pgWordSearch))
        DBEdit15Exit(&DBEdit15);
}

// The DIFAL tab follows the code typed, also when it was refused.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit15Exit(ui::Component*)
{
    if (DBEdit15.Modified() && emEdicao())
        DBEdit15.UpdateRecord();
    // The two steps are handed over rather than called here, so that habilitarDIFAL can still run
    // when a refusal cuts validaCfop short.
    item_saida::ValidaCfopEHabilitaDifal([this] { validaCfop(); }, [this] { habilitarDIFAL(); });
}

void TF_NotasFiscaisDevolucaoItensDetalhe::validaCfop()
{
    if (!emEdicao() || DBEdit15.Text().trimmed().isEmpty())
        return;
    const QString uf = ufNota();
    // The operation is part of the search, so a code that exists for another operation is refused
    // with the same message as an unknown one.
    auto natureza = NovaQuery(
        { "SELECT /*PRG #6752*/ OPERACAO, TIPO_NATUREZA, NOME", "  FROM NORVA_MAT.NATUREZA_OPERACAO",
            " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO", "   AND OPERACAO = 'S'" },
        { { "CODIGO", campo("CODIGO_NATUREZA_DEVOLUCAO")->AsFloat() } });
    natureza->Open();
    // No return follows recusa, and the lines below read the row that was found, so they count on
    // recusa not coming back.
    if (natureza->IsEmpty())
        recusa(DBEdit15, QStringLiteral("Natureza de Operação inexistente !"));
    const QVariant tipo = natureza->FieldByName(QStringLiteral("TIPO_NATUREZA"))->Value();
    // The states are compared only when the invoice's setting asks for it; that the code exists is
    // checked in either case.
    if (m_nota.ValidaCfop() == 1) {
        const QString texto = cfop_saida::Recusa(
            nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), uf, tipo.toString());
        if (!texto.isEmpty())
            recusa(DBEdit15, texto);
    }
    poeDescricao("DESCRICAO_NATUREZA_OPERACAO", natureza->FieldByName(QStringLiteral("NOME"))->Value());
    configurarDief(
        natureza->FieldByName(QStringLiteral("OPERACAO"))->Value(), tipo, campo("VALOR_ICMS_ST")->Value());
}
