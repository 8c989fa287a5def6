// The standalone item's ICMS relief (the benefit of its ICMS group read at show, the relief base
// and amount) and its single-phase fuel ICMS (the panel, the group's ad rem parameters and the
// quantity calculation, which keeps a base typed by hand).

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Field.h"
#include "sales/items/DesoneracaoAvulsa.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/MonofasicoItemSaida.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"

using text::Decimal;

namespace {

// Reads an invoice field that its dataset may not have. A missing field gives an empty QVariant,
// which the callers turn into an empty string, a 0 or an invalid date instead of failing.
QVariant daNota(db::Dataset& nota, const char* nome)
{
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

} // namespace

// Loads the benefit values that CalculaDesoneracaoIcms later uses, such as the resolution flag and
// the adjustment code, so it has to run before that calculation.
void TF_NotasFiscaisAvulsasItensDetalhe::CarregaBeneficioFiscal()
{
    item_saida::BeneficioFiscal b;
    // When the look-up returns false, the four members below keep the values they already had.
    if (!item_saida::CarregaBeneficioFiscal(nota(), campo("CODIGO_PRODUTO")->AsString(), b))
        return;
    V_PossuiResolucaoSefaz_33 = b.possuiResolucao;
    V_AliquotaBeneficioFiscal = b.aliquota;
    V_ReducaoBeneficioFiscal = b.reducao;
    V_CodigoAjusteIcmsDesonerado = b.codigoAjuste;
}

// Gathers what the relief base depends on: the kind of invoice, read from the database, and the
// item's amounts, read from its current fields. The choice of base itself is made in
// BaseDesoneracaoAvulsa.
Decimal TF_NotasFiscaisAvulsasItensDetalhe::RetornaValorBaseDesoneracao()
{
    auto q
        = NovaQuery({ "SELECT /*PRG #6753*/ NVL(N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA) PDV, N.ID_CUPOM,",
                        "       NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO",
                        "  FROM NORVA_MAT.NOTA_SAIDA N, NORVA_VEN.CATEGORIA_PEDIDO C",
                        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                        "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO" },
            { { "SEQUENCIAL_NOTA_SAIDA", campo("SEQUENCIAL_NOTA_SAIDA")->AsFloat() } });
    q->Open();
    desoneracao_icms::BaseAvulsa b;
    // If the invoice is not found, the three flags keep their defaults, and encontrada tells the
    // calculation so.
    b.encontrada = !q->IsEmpty();
    if (b.encontrada) {
        b.complemento = q->FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() == 1;
        // Either of the two point-of-sale columns is enough: the query merges them with NVL, so
        // the value is null only when both are.
        b.pontoVenda = !q->FieldByName(QStringLiteral("PDV"))->IsNull();
        b.cupom = !q->FieldByName(QStringLiteral("ID_CUPOM"))->IsNull();
    }
    b.descontoValor = decimal("DESCONTO_VALOR");
    b.valorTotal = decimal("VALOR_TOTAL");
    b.peso = decimal("PESO");
    b.quantidade = decimal("QUANTIDADE");
    b.valorUnitario = decimal("VALOR_UNITARIO");
    b.unidade = campo("CODIGO_UNIDADE_MEDIDA")->AsString();
    return desoneracao_icms::BaseDesoneracaoAvulsa(b);
}

// Fills one input structure from the item, the invoice and the benefit loaded earlier, then has
// the amount calculated and written to VALOR_DESONERACAO. The calculation runs even when the
// formulas do not apply, in which case price and benefit are left unset.
void TF_NotasFiscaisAvulsasItensDetalhe::CalculaDesoneracaoIcms()
{
    desoneracao_icms::EntradaAvulsa e;
    // A reference into e, so what is set through i is what CalculaAvulsa receives.
    desoneracao_icms::Entrada& i = e.item;
    i.aliquota = decimal("ALIQUOTA_DESONERACAO");
    i.reducao = decimal("REDUCAO_BASE_ICMS");
    i.tipoTributacao = V_CodigoTipoTributacao;
    i.possuiResolucao = V_PossuiResolucaoSefaz_33;
    i.diferimento = V_Diferimento;
    i.tipoReducao = V_CodigoTipoReducao;
    i.suframa = daNota(nota(), "SUFRAMA").toString();
    i.dataSaida = daNota(nota(), "DATA_SAIDA").toDate();
    i.validadeSuframa = daNota(nota(), "DATA_VALIDADE_SUFRAMA").toDate();
    i.operacao = daNota(nota(), "OPERACAO").toString();
    i.orgaoPublico = daNota(nota(), "ORGAO_PUBLICO").toInt() == 1;
    e.valorTotal = decimal("VALOR_TOTAL");
    e.exigeBeneficio = daNota(nota(), "EXIGE_BENEFICIO_FISCAL_ICMS").toInt() == 1;
    e.valorAtual = decimal("VALOR_DESONERACAO");
    // DestinatarioEspecial takes the whole structure, so this test has to stay below the
    // assignments to it. A total of 0 fails the last condition, and the rate check and both
    // look-ups are then skipped.
    const bool formulas
        = i.possuiResolucao == 1 && !desoneracao_icms::DestinatarioEspecial(i) && e.valorTotal > Decimal();
    if (formulas) {
        // The gross-up divides by 1 - rate: a rate of 100 or more has no value.
        if (!desoneracao_icms::AliquotaValida(i.aliquota))
            item_saida::RecusaAliquotaDesoneracao(edtAliquotaDesoneracao);
        i.preco = RetornaValorBaseDesoneracao();
        // The company's benefit is looked up last, only if the invoice demands one and the rate is
        // above 0.
        i.beneficio = e.exigeBeneficio && i.aliquota > Decimal()
            && item_saida::EmpresaPossuiBeneficio(
                V_CodigoSituacaoTributaria, nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    }
    item_saida::AplicaDesoneracao(
        item(), "VALOR_DESONERACAO", desoneracao_icms::CalculaAvulsa(e), V_CodigoAjusteIcmsDesonerado);
}

namespace {

// The braces fill the structure by position, so their order must follow its declaration: the
// retention trio comes before the retained one, and the four captions close the list. It holds
// pointers to the form's own controls and is built anew for each call.
item_saida::ControlesMonofasicos controles(TF_NotasFiscaisAvulsasItensDetalhe& f)
{
    return { &f.DBEdit21, &f.DBEdit30, &f.DBEditdiferido, &f.edtAliquotaDesoneracao, &f.edtValorDesoneracao,
        { &f.DBEditQBCMonoReten, &f.BEdt_adRemICMSReten, &f.DBEditVICMSMonoReten, &f.DBEditQBCMonoRet,
            &f.Edt_adRemICMSRet, &f.DBEditVICMSMonoRet },
        &f.lblBaseIcms, &f.lblAliquotaIcms, &f.lblPercentualIcms, &f.lblValorIcms };
}

} // namespace

void TF_NotasFiscaisAvulsasItensDetalhe::legendasIcms()
{
    item_saida::LegendasIcms(casoMonofasico(), controles(*this));
}

// The panel widens the form; the situation's description narrows beside it.
void TF_NotasFiscaisAvulsasItensDetalhe::ConfiguraTributacaoMonofasica(bool exibe)
{
    // Showing the panel adds 119 to the form (666 to 785) and to the pages (650 to 769), while the
    // description gives up 246 (439 to 193). The narrow values repeat those set in montaTela and
    // montaIcms, so both places have to change together.
    Pn_TributacaoMonofasica.SetVisible(exibe);
    SetWidth(exibe ? 785 : 666);
    PageControl1.SetWidth(exibe ? 769 : 650);
    DBTextSituacao.SetWidth(exibe ? 193 : 439);
    legendasIcms();
    // The edits are enabled by the last two digits of the situation, as the first is the goods'
    // origin: "061" gives "61". With the panel hidden they need no update.
    if (exibe)
        HabilitaCamposMonofasicos(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().right(2));
}

void TF_NotasFiscaisAvulsasItensDetalhe::HabilitaCamposMonofasicos(const QString& final)
{
    item_saida::HabilitaCamposMonofasicos(
        campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), final, controles(*this));
}

// Compares the current situation with the one kept in m_situacaoIcmsExibida; DBEdit47 is the
// situation's edit.
void TF_NotasFiscaisAvulsasItensDetalhe::ValidaAlteracaoSituacaoMonofasica()
{
    item_saida::ValidaAlteracaoSituacaoMonofasica(
        campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), m_situacaoIcmsExibida, DBEdit47);
}

void TF_NotasFiscaisAvulsasItensDetalhe::saiMonofasico()
{
    item_saida::SaiMonofasico(item(), Old_BaseCalculoICMS, controles(*this));
}

// Written whatever the row's state; the reduction goes into the item's base reduction.
void TF_NotasFiscaisAvulsasItensDetalhe::CarregaParametrosMonofasicos()
{
    const QString cst = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const item_saida::ParametrosMonofasicos p
        = item_saida::LeParametrosMonofasicos(campo("CODIGO_PRODUTO")->AsString(),
            nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(), cst);
    // Kept in the form as well as written to the item, so the parameters remain at hand after the
    // row is filled.
    GuardaParametrosMonofasicos(p);
    item_saida::EscreveParametrosMonofasicos(item(), cst, p, "REDUCAO_BASE_ICMS", nullptr);
}

// Hands over the item's quantity with its own unit and the product's taxable unit, because the ad
// rem rates apply per taxable unit and not per unit sold.
Decimal TF_NotasFiscaisAvulsasItensDetalhe::QuantidadeUnidadeTributavel()
{
    return icms_monofasico::QuantidadeTributavelSemNegativo(decimal("QUANTIDADE"),
        campo("CODIGO_UNIDADE_MEDIDA")->AsString(),
        RetornaUnidadeTributavel(campo("SEQUENCIAL_PRODUTO")->AsFloat()));
}

// Reads the single-phase fields into a structure, calculates there and writes them back in one
// step at the end. An item without a product, or with a situation that is not single-phase, is
// left as it is.
void TF_NotasFiscaisAvulsasItensDetalhe::CalculaIcmsMonofasico()
{
    if (campo("SEQUENCIAL_PRODUTO")->IsNull())
        return;
    const QString cst = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    if (!SituacaoTributariaMonofasica(cst))
        return;
    const Decimal q = QuantidadeUnidadeTributavel();
    icms_monofasico::Campos c = item_saida::LeCamposMonofasicos(item());
    // Set after the fields are read, since the assignment above replaces the whole structure.
    c.baseManual = campo("BASE_ICMS_MANUAL")->AsInteger() == 1;
    // The ANP code may be missing from the item's dataset; an empty string is passed then.
    const db::Field* anp = item().FindField(QStringLiteral("CODIGO_PRODUTO_ANP"));
    icms_monofasico::Calcula(c, cst.right(2), q, anp ? anp->AsString() : QString());
    item_saida::EscreveCamposMonofasicos(item(), c);
}

// Remembers the rate on entry so that the exit handler can compare it with what was typed.
void TF_NotasFiscaisAvulsasItensDetalhe::Edt_adRemICMSRetEnter(ui::Component*)
{
    old_adRemICMSRet = item_saida::AdRemNaEntrada(decimal("ADREMICMSRET"));
}

void TF_NotasFiscaisAvulsasItensDetalhe::Edt_adRemICMSRetExit(ui::Component*)
{
    // The recalculation goes in as a callback, so SaiAdRem decides whether it is to run.
    item_saida::SaiAdRem(item(), "ADREMICMSRET", old_adRemICMSRet, V_AliquotaAdRemICMSRetidoAnteriormente,
        [this] { CalculaIcmsMonofasico(); });
}

// The retention rate has its own remembered value, so moving straight from one ad rem edit to the
// other does not mix them.
void TF_NotasFiscaisAvulsasItensDetalhe::BEdt_adRemICMSRetenEnter(ui::Component*)
{
    old_adRemICMSReten = item_saida::AdRemNaEntrada(decimal("ADREMICMSRETEN"));
}

void TF_NotasFiscaisAvulsasItensDetalhe::BEdt_adRemICMSRetenExit(ui::Component*)
{
    item_saida::SaiAdRem(item(), "ADREMICMSRETEN", old_adRemICMSReten, V_AliquotaAdRemICMSRetencao,
        [this] { CalculaIcmsMonofasico(); });
}
