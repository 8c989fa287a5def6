// The standalone item's tax situations: the ICMS situation's look-up and exit with the ICMS
// group's defaults of the item's product, the derivation of what the situations allow (with the
// ICMS transfer and complementary invoices), the PIS/COFINS situation, the base, rate, reduction
// and ST values, the nature of revenue and the relief rate.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"

using text::Decimal;

// The code is read from the item on each call, so the answer follows the field as it stands and
// not the V_ values that verifica_situacao last stored.
bool TF_NotasFiscaisAvulsasItensDetalhe::casoMonofasico() const
{
    return icms_monofasico::CstDaLista(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
}

bool TF_NotasFiscaisAvulsasItensDetalhe::notaTransferenciaIcms()
{
    return m_nota.NotaTransferenciaIcms();
}

// Runs a query on each call, so callers should hold the answer in a local. A category that is not
// found and a null flag both count as no; the invoice is complementary when the flag is exactly 1.
bool TF_NotasFiscaisAvulsasItensDetalhe::notaComplemento()
{
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO",
                           "  FROM NORVA_VEN.CATEGORIA_PEDIDO C WHERE",
                           " C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO" },
        { { "SEQUENCIAL_CATEGORIA_PEDIDO",
            nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() == 1;
}

// Reads the ICMS situation once and hands it to each step. vicmsDiferidoGrupoICMS must already
// hold the deferral of the item's product, which is why DBEdit47Exit runs exitProduto first.
// aplicaBaseIcms has to follow aplicaAliquotasIcms, since it may reopen DBEdit21 after that step
// closed it. The second parameter, the IPI situation, is not used.
void TF_NotasFiscaisAvulsasItensDetalhe::verifica_situacao(
    const QString& situacao_icms, const QString&, const QString& situacao_pis)
{
    const item_saida::SituacaoIcms s = item_saida::LeSituacaoIcms(situacao_icms);
    item_saida::AplicaDiferimento(item(), DBEditdiferido, s, vicmsDiferidoGrupoICMS);
    V_CodigoTipoTributacao = s.tipoTributacao;
    V_Diferimento = s.diferimento;
    V_CodigoTipoReducao = s.tipoReducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    item_saida::AplicaPisCofins(item(), DBEdit6, DBEdit35, situacao_pis);
    item_saida::AplicaNaturezaReceita(m_nota, item(), edtNaturezaReceita, btnNaturezaReceita);
    aplicaAliquotasIcms(s);
    item_saida::AplicaIcmsSt(item(), s,
        { { &DBEdit22, &DBEdit41, &DBEdit23 }, &DBEdit42, &rgModalidadeIcmsSt, "REDUCAO_BASE_ICMS_ST",
            nullptr });
    aplicaBaseIcms(situacao_icms, s);
    // The list is checked with the full code, but the fields are enabled by its last two
    // characters: 015 is passed on as 15.
    if (Pn_TributacaoMonofasica.Visible() && icms_monofasico::CstDaLista(situacao_icms))
        HabilitaCamposMonofasicos(situacao_icms.right(2));
}

// A taxed situation without a reduction type greys the reduction but keeps what was typed; a
// non-taxed one zeroes rate, value and reduction, except on an ICMS transfer that carries a rate.
void TF_NotasFiscaisAvulsasItensDetalhe::aplicaAliquotasIcms(const item_saida::SituacaoIcms& s)
{
    if (s.tipoTributacao == 1) {
        item_saida::Habilita(DBEdit21, true, ui::clInactiveBorder);
        item_saida::Habilita(DBEdit30, s.tipoReducao != 0, ui::clInactiveBorder);
        return;
    }
    item_saida::Habilita(DBEdit21, false, ui::clInactiveBorder);
    item_saida::Habilita(DBEdit30, false, ui::clInactiveBorder);
    // A rate above zero on an ICMS transfer leaves rate, value and reduction untouched, for
    // instance when DBEdit29Exit derives the situation again. After a new ICMS code the exception
    // does not apply, because DBEdit47Exit has zeroed the rate beforehand.
    if (notaTransferenciaIcms() && decimal("ALIQUOTA_ICMS_NFE") > Decimal())
        return;
    zera({ "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS" });
    // The remembered reduction is zeroed together with its field; otherwise DBEdit30Exit could
    // take the zero written here for a change made by the user.
    old_aliquota_desoneracao = old_reducao_base_icms = Decimal();
}

void TF_NotasFiscaisAvulsasItensDetalhe::aplicaBaseIcms(
    const QString& situacao_icms, const item_saida::SituacaoIcms& s)
{
    const QString cst = situacao_icms.trimmed();
    // The code may be stored with or without its leading zero, so both forms are compared. On a
    // transfer with this situation the three edits open whatever the tax type, which overrides the
    // closing of DBEdit21 done just before.
    if (notaTransferenciaIcms() && (cst == QLatin1String("090") || cst == QLatin1String("90"))) {
        for (ui::DBEdit* e : { &DBEdit19, &DBEdit21, &DBEdit20 })
            item_saida::Habilita(*e, true, ui::clBtnFace);
        return;
    }
    // Outside a complementary invoice the modality and both edits are closed. On one, DBEdit19
    // opens for any situation, while DBEdit20 also needs tax type 1: with type 2, say, DBEdit19 is
    // open and DBEdit20 closed.
    const bool complemento = notaComplemento();
    rgModalidadeIcms.SetEnabled(complemento);
    item_saida::Habilita(DBEdit19, complemento, ui::clBtnFace);
    item_saida::Habilita(DBEdit20, complemento && s.tipoTributacao == 1, ui::clBtnFace);
}

// A choice made in the search is put through the exit handler by hand, so it gets the same
// validation and derivation as a typed code.
void TF_NotasFiscaisAvulsasItensDetalhe::SpeedButton8Click(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit47, item(),
            QStringLiteral("SELECT /*PRG #6753*/ Descricao \"Descrição\", "
                           "Codigo_Situacao_Tributaria \"Situação Tributária\"\n"
                           "  FROM NORVA_FIS.Situacao_Tributaria"),
            2, pgWordSearch))
        DBEdit47Exit(&DBEdit47);
}

// Notes the code on entry so that merely passing through the edit does not recompute the item's
// ICMS.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit47Enter(ui::Component*)
{
    situacaoTributariaICMSAnterior = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
}

// An unknown code is refused and the exit stops there: the item's ICMS stays as it was.
void TF_NotasFiscaisAvulsasItensDetalhe::descricaoSituacaoIcms(const QString& codigo)
{
    // A blank code skips the look-up and ends up as a null description, so it is refused by the
    // same test as an unknown one.
    const QVariant descricao = codigo.trimmed().isEmpty()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
            QStringLiteral("Codigo_Situacao_Tributaria"), QString(), codigo);
    // The description is written before the test, so on a refusal the item already shows none for
    // the rejected code.
    PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), descricao);
    if (!descricao.toString().isEmpty())
        return;
    ui::MessageDlg(
        QStringLiteral("É necessário informar a situação tributária do ICMS!"), ui::mtError, ui::mbOK);
    if (DBEdit47.CanFocus())
        DBEdit47.SetFocus();
    // The exception also leaves DBEdit47Exit, before the group defaults are loaded or any edit is
    // opened or closed.
    throw ui::Abort();
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit47Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    // The single-phase validation runs even when the code has not changed. The code is read after
    // it, so whatever the validation leaves in the field is what counts below.
    ValidaAlteracaoSituacaoMonofasica();
    const QString codigo = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    if (codigo == situacaoTributariaICMSAnterior)
        return;
    descricaoSituacaoIcms(codigo);
    // Loads the group's deferral that verifica_situacao is about to apply. At this point DBEdit30
    // still has the state of the previous situation, hence the second call further down.
    exitProduto(false);
    // The rate must be cleared before verifica_situacao: with the old rate still there,
    // aplicaAliquotasIcms would keep it under a new non-taxed situation.
    if (notaTransferenciaIcms())
        zera({ "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE" });
    verifica_situacao(
        codigo, campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // The reduction edit may have opened with the new situation.
    if (V_PossuiResolucaoSefaz_33 == 1)
        exitProduto(false);
    // The relief comes after the second exitProduto because that call may just have filled the
    // reduction.
    CalculaDesoneracaoIcms();
    situacaoTributariaICMSAnterior = codigo;
    // Three outcomes: a code off the list, or an item that is not a product, leaves the
    // single-phase state; a listed code with the panel visible reloads and recomputes; a listed
    // code with the panel hidden does neither.
    if (!tipoProduto() || !icms_monofasico::CstDaLista(codigo)) {
        saiMonofasico();
    } else if (Pn_TributacaoMonofasica.Visible()) {
        // The parameters are loaded and the manual base zeroed before the calculation, so it does
        // not start from a base typed under the previous situation.
        CarregaParametrosMonofasicos();
        poe("BASE_ICMS_MANUAL", Decimal());
        CalculaIcmsMonofasico();
    }
    legendasIcms();
}

// The deferral and reduction of the product's ICMS group for the customer.
void TF_NotasFiscaisAvulsasItensDetalhe::exitProduto(bool)
{
    // Nothing is loaded while the item is only being viewed, so vicmsDiferidoGrupoICMS keeps its
    // earlier value. The parameter has no effect.
    if (!emEdicao())
        return;
    // The group depends on where the customer is: the customer gives the state, the state gives
    // the region, and the region is the DESTINO of the group query together with the order
    // category.
    const double cliente = nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    const QVariant uf = BuscaValorCampo(QStringLiteral("NORVA_FIN.CLIENTE"), QStringLiteral("UF"),
        QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
    const QVariant regiao = BuscaValorCampo(QStringLiteral("NORVA_MAT.ESTADO"),
        QStringLiteral("CODIGO_REGIAO_UF"), QStringLiteral("UF"), QString(), uf);
    const item_saida::ClienteIcms flags = item_saida::LeClienteIcms(cliente);
    // The group of a product of the same material in the material's own unit, one per box.
    const std::optional<item_saida::GrupoIcms> grupo = item_saida::LeGrupoIcms(
        QStringLiteral(", NORVA_VEN.PRODUTO I, NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M\n"
                       " WHERE I.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                       "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                       "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                       "   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA\n"
                       "   AND P.QUANTIDADE_CAIXA = 1\n"
                       "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
                       "   AND IG.DESTINO = :DESTINO\n"
                       "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
        { { "CODIGO_PRODUTO", campo("CODIGO_PRODUTO")->AsString() }, { "DESTINO", regiao.toString() },
            { "SEQUENCIAL_CATEGORIA_PEDIDO",
                nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    if (!grupo)
        return;
    const item_saida::GrupoIcms& g = *grupo;
    vicmsDiferidoGrupoICMS = item_saida::DiferidoDoGrupo(g, flags);
    const Decimal reducao = item_saida::ReducaoDoGrupo(g, flags);
    // The group's reduction is only a default. With a group reduction of 20, an item at zero with
    // an open edit gets 20, while a typed 10 stays. A closed edit is never filled, so a situation
    // without reduction does not receive one here.
    if (V_PossuiResolucaoSefaz_33 == 1 && decimal("REDUCAO_BASE_ICMS") == Decimal() && reducao > Decimal()
        && DBEdit30.Enabled())
        poe("REDUCAO_BASE_ICMS", reducao);
}

void TF_NotasFiscaisAvulsasItensDetalhe::b_situacao_pisClick(ui::Component*)
{
    // Focus goes to DBEdit29 before the search opens; its Enter handler is what notes the old code
    // that DBEdit29Exit compares with.
    if (DBEdit29.CanFocus())
        DBEdit29.SetFocus();
    // The search form is a global one used by other searches, so its query, result column and
    // search mode are all set again before it opens.
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    pesquisa.Query.Close();
    pesquisa.Query.SQL().SetText(QStringLiteral("SELECT /*PRG #6753*/ Descricao \"Descrição\", "
                                                "Codigo_Situacao_Pis_Cofins \"Situação Tributária\"\n"
                                                "  FROM norva_fis.situacao_tributaria_pis_cofins\n"
                                                " WHERE operacao = 'S'"));
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = false;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    // The item must be in edit before the code is set and the exit handler called, since
    // DBEdit29Exit returns at once otherwise.
    if (!emEdicao())
        item().Edit();
    campo("SITUACAO_TRIBUTARIA_PIS")->SetValue(escolhido);
    DBEdit29Exit(&DBEdit29);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit29Enter(ui::Component*)
{
    situacaoTributariaPISCOFINSAnterior = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
}

// The item keeps one code for PIS and COFINS.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit29Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QString codigo = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    if (codigo == situacaoTributariaPISCOFINSAnterior)
        return;
    // An emptied code is accepted here, unlike the ICMS one: it clears the description and the
    // COFINS code.
    PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_SITUACAO_PIS"),
        codigo.isEmpty() ? QVariant()
                         : BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
                             QString(), codigo));
    PoeDescricaoItemSaida(item(), QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"),
        codigo.isEmpty() ? QVariant() : QVariant(codigo));
    // The ICMS side is derived again too, with its code unchanged, so the edits of both taxes end
    // up consistent with the item.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(),
        campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), codigo);
    situacaoTributariaPISCOFINSAnterior = codigo;
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit30Enter(ui::Component*)
{
    const Decimal r = decimal("REDUCAO_BASE_ICMS");
    // An empty or negative reduction is remembered as zero. A stored -5 therefore differs from the
    // remembered 0 and is recomputed on exit.
    old_reducao_base_icms = r > Decimal() ? r : Decimal();
}

// A changed reduction recomputes the single-phase values or the relief; base and value stay.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit30Exit(ui::Component*)
{
    if (!emEdicao() || decimal("REDUCAO_BASE_ICMS") == old_reducao_base_icms)
        return;
    if (Pn_TributacaoMonofasica.Visible() && casoMonofasico())
        CalculaIcmsMonofasico();
    else
        CalculaDesoneracaoIcms();
    // Read back after the calculation, so a second exit without a new entry finds no difference.
    old_reducao_base_icms = decimal("REDUCAO_BASE_ICMS");
}

// The single-phase calculation replaces the ordinary one only for a product with a listed code and
// a visible panel. Otherwise calculaICMS runs, which does its own check for edit mode.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit21Exit(ui::Component*)
{
    if (tipoProduto() && Pn_TributacaoMonofasica.Visible() && casoMonofasico())
        CalculaIcmsMonofasico();
    else
        calculaICMS();
}

// The deferral is one of the inputs of the ICMS value, so changing it recomputes exactly as a
// changed rate does.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEditdiferidoExit(ui::Component* Sender)
{
    DBEdit21Exit(Sender);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit19Exit(ui::Component*)
{
    calculaICMS();
}

void TF_NotasFiscaisAvulsasItensDetalhe::calculaICMS()
{
    if (!emEdicao())
        return;
    // Overwrites any value typed by hand: base, rate and deferral are the only inputs.
    // DBEdit41Exit later takes this result as the item's own ICMS, so it has to be current by
    // then.
    poe("VALOR_ICMS_NFE",
        item_saida::ValorIcms(
            decimal("BASE_CALCULO_ICMS"), decimal("ALIQUOTA_ICMS_NFE"), decimal("ICMS_DIFERIDO")));
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit41Exit(ui::Component*)
{
    // Without a positive ST rate the stored ST value is left alone, not zeroed.
    if (!emEdicao() || decimal("ALIQUOTA_ICMS_ST") <= Decimal())
        return;
    poe("VALOR_ICMS_ST",
        item_saida::ValorIcmsStReduzido(decimal("ALIQUOTA_ICMS_ST"), decimal("BASE_CALCULO_ICMS_ST"),
            decimal("REDUCAO_BASE_ICMS_ST"), decimal("VALOR_ICMS_NFE")));
}

// DBEdit31Exit and DBEdit6Exit make the same PIS calculation and differ only in the last flag;
// DBEdit32Exit and DBEdit35Exit mirror them for COFINS. A change to the field names in one belongs
// in its partner too.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit31Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", true);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit6Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit32Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", true);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit35Exit(ui::Component*)
{
    item_saida::CalculaPisCofins(
        item(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", false);
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnNaturezaReceitaClick(ui::Component*)
{
    // The exit handler runs only when the search reports a choice, so a cancelled search leaves
    // the item alone.
    if (item_saida::PesquisaNaturezaReceita(item(), edtNaturezaReceita))
        edtNaturezaReceitaExit(&edtNaturezaReceita);
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtNaturezaReceitaExit(ui::Component*)
{
    item_saida::SaiNaturezaReceita(item(), edtNaturezaReceita);
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtAliquotaDesoneracaoEnter(ui::Component*)
{
    const Decimal d = decimal("ALIQUOTA_DESONERACAO");
    // Negative or empty counts as zero, the same normalisation that the exit applies when it
    // stores the new rate.
    old_aliquota_desoneracao = d > Decimal() ? d : Decimal();
}

void TF_NotasFiscaisAvulsasItensDetalhe::edtAliquotaDesoneracaoExit(ui::Component*)
{
    // An unchanged rate must not trigger the calculation, or tabbing through the edit could
    // rewrite relief values already on the item.
    if (!emEdicao() || decimal("ALIQUOTA_DESONERACAO") == old_aliquota_desoneracao)
        return;
    CalculaDesoneracaoIcms();
    const Decimal a = decimal("ALIQUOTA_DESONERACAO");
    old_aliquota_desoneracao = a > Decimal() ? a : Decimal();
}
