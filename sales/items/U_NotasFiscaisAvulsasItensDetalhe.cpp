/*
 * Opens one outgoing item for editing and keeps its CFOP, DIEF list and DIFAL tab in step. The
 * constructor builds controls, query texts and event links once; each FormShow then clears the
 * state, loads the parameters and reads the item's fields again. Leaving the CFOP edit moves the
 * typed text into the item, checks it for the invoice's state and, when accepted, writes the
 * description and refits the DIEF operations. The rules themselves sit in item_saida and
 * cfop_saida.
 */
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/RotinasVendas.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/RotinasItemSaida.h"

using text::Decimal;

// FormCreate comes last because it fills qryDief, which needs the form already built. Difal is
// given the parameter nota, not m_nota, because m_nota is declared after it and is not bound yet.
TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(
    ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe"))
    , LinhaItemSaida(fonte)
    , Difal(this, tsDIFAL, fonte, nota, Q_Entidade)
    , m_nota(nota)
{
    SetName(QStringLiteral("F_NotasFiscaisAvulsasItensDetalhe"));
    SetCaption(QStringLiteral("Detalhes Item Saída - Serviços"));
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    montaTela(fonte);
    montaConsultas();
    ligaHandlers();
    SetActiveControl(&DBEditNcm);
    DoCreate();
    FormCreate();
}

db::Dataset& TF_NotasFiscaisAvulsasItensDetalhe::nota() const
{
    return m_nota.NotaSaida();
}

bool TF_NotasFiscaisAvulsasItensDetalhe::tipoProduto() const
{
    return campo("TIPO")->AsString() == QLatin1String("P");
}

void TF_NotasFiscaisAvulsasItensDetalhe::montaConsultas()
{
    Q_UF.SQL().SetText(QStringLiteral("SELECT uf uf_cliente_fornecedor FROM norva_mat.nota_saida n\n"
                                      " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"));
    Q_Entidade.SQL().SetText(item_saida::SqlEntidade());
    // Both keys are read from the invoice at each opening, so closing and opening the query is
    // enough to follow a changed recipient. A column the invoice dataset lacks binds 0.
    Q_Entidade.BeforeOpen = [this](db::Dataset&) {
        for (const QString& c : { QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_FORNECEDOR") }) {
            const db::Field* f = nota().FindField(c);
            Q_Entidade.ParamByName(c)->SetAsFloat(f ? f->AsFloat() : 0);
        }
    };
    montaContabilizacao();
}

void TF_NotasFiscaisAvulsasItensDetalhe::FormCreate()
{
    item_saida::MontaDief(qryDief);
}

void TF_NotasFiscaisAvulsasItensDetalhe::FormShow(ui::Component* Sender)
{
    // One form object can be shown for several items, so the values worked out for the former item
    // are cleared before anything reads them.
    V_PossuiResolucaoSefaz_33 = V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = Decimal();
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetencao = Decimal();
    V_AliquotaICMSDiferido = V_AliquotaAdRemICMSRetidoAnteriormente = vicmsDiferidoGrupoICMS = Decimal();
    V_MotivoReducaoAdRem = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    situacaoTributariaICMSAnterior.clear();
    situacaoTributariaPISCOFINSAnterior.clear();

    V_PlanoContasUnificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Pn_ContaContabil.SetVisible(false);
    V_SaidaVendaObjetoCusto
        = BuscaParametroContabil(QStringLiteral("v$saida_venda_objeto_custo"), QStringLiteral("C"))
              .toString();
    V_CategoriaGrupofamilia = Decimal::fromVariant(
        BuscaParametroContabil(QStringLiteral("p$categoria_grupofamilia"), QStringLiteral("N")))
                                  .value_or(Decimal());
    V_ContaDebitoCteSubstituto = Decimal::fromVariant(
        BuscaParametroContabil(QStringLiteral("v$conta_debito_cte_substituto"), QStringLiteral("N")))
                                     .value_or(Decimal());

    FirstTabField = &DBEditNcm;
    // The item's fields are read only after the base class's show. Q_Entidade is then reopened
    // ahead of habilitarDIFAL, since Difal holds that query.
    TF_DetailGrid5::FormShow(Sender);

    m_situacaoIcmsExibida = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    Old_SituacaoTributariaIcms_015 = m_situacaoIcmsExibida == QLatin1String("015");
    Q_Entidade.Close();
    Q_Entidade.Open();
    mostraProduto();

    verifica_situacao(m_situacaoIcmsExibida, campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
        campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
    PageControl1.SetActivePage(&tsICMS);
    configurarDief(
        campo("OPERACAO")->Value(), campo("TIPO_NATUREZA")->Value(), campo("VALOR_ICMS_ST")->Value());
    habilitarDIFAL();

    // These starting values are taken after verifica_situacao, so whatever that step writes to the
    // item is already part of them.
    old_aliquota_desoneracao = decimal("ALIQUOTA_DESONERACAO");
    old_reducao_base_icms = decimal("REDUCAO_BASE_ICMS");
    CarregaBeneficioFiscal();
    // Read after CarregaBeneficioFiscal, so the flag stored in the item is the one that stays.
    V_PossuiResolucaoSefaz_33 = campo("POSSUI_RESOLUCAO_ICMS_SEFAZ")->AsInteger();

    Old_BaseCalculoICMS = decimal("BASE_CALCULO_ICMS");
    V_SituacaoTributariaIcmsOrigemMonofasica = casoMonofasico();
    old_adRemICMSReten = decimal("ADREMICMSRETEN");
    old_adRemICMSRet = decimal("ADREMICMSRET");

    // With another type or a null SEQUENCIAL_PRODUTO the product is not looked up at all and the
    // panel gets false.
    const bool produto = tipoProduto() && !campo("SEQUENCIAL_PRODUTO")->IsNull();
    ConfiguraTributacaoMonofasica(produto
        && ProdutoTributacaoMonofasica(QStringLiteral("P"), campo("SEQUENCIAL_PRODUTO")->AsFloat()) == 1);
    if (campo("TIPO")->AsString() != QLatin1String("M"))
        ConfiguraContaContabil();
}

// The product edit shows the key of the item's type under the type's caption.
void TF_NotasFiscaisAvulsasItensDetalhe::mostraProduto()
{
    // A type other than S and M keeps the product defaults. Type M, for example, shows
    // ID_ESPECIE_GADO under "Matéria - Prima".
    const QString tipo = campo("TIPO")->AsString();
    const char* chave = "CODIGO_PRODUTO";
    QString legenda = QStringLiteral("Produto");
    if (tipo == QLatin1String("S")) {
        chave = "CODIGO_MATERIAL";
        legenda = QStringLiteral("Serviço");
    } else if (tipo == QLatin1String("M")) {
        chave = "ID_ESPECIE_GADO";
        legenda = QStringLiteral("Matéria - Prima");
    }
    LabelProduto.SetCaption(legenda);
    EdtProduto.SetText(campo(chave)->AsString());
}

// The query is run again at each call for the item's own invoice; an invoice without a row gives
// an empty string.
QString TF_NotasFiscaisAvulsasItensDetalhe::ufNota()
{
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(campo("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
    Q_UF.Open();
    return Q_UF.IsEmpty() ? QString() : Q_UF.Fields(0)->AsString();
}

void TF_NotasFiscaisAvulsasItensDetalhe::b_naturezaClick(ui::Component*)
{
    const QString uf = ufNota();
    const QString sql = cfop_saida::SqlPesquisa(
        m_nota.ValidaCfop() == 1, nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), uf, true);
    // The exit handler is called directly, so a code picked from the list passes the same check as
    // a typed one.
    if (PesquisaItemSaida(DBEdit15, item(), sql, 2, pgWordSearch))
        DBEdit15Exit(&DBEdit15);
}

// Leaves by exception, which keeps validaCfop from writing the description and the DIEF operations
// of a refused code.
void TF_NotasFiscaisAvulsasItensDetalhe::recusaCfop(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (DBEdit15.CanFocus())
        DBEdit15.SetFocus();
    throw ui::Abort();
}

// The DIFAL tab follows the code typed, also when the code was refused.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit15Exit(ui::Component*)
{
    if (!emEdicao() || DBEdit15.Text().trimmed().isEmpty())
        return;
    // validaCfop reads the field, not the edit's text, so a pending text has to reach the item
    // first.
    if (DBEdit15.Modified())
        DBEdit15.UpdateRecord();
    item_saida::ValidaCfopEHabilitaDifal([this] { validaCfop(); }, [this] { habilitarDIFAL(); });
}

void TF_NotasFiscaisAvulsasItensDetalhe::validaCfop()
{
    const item_saida::NaturezaSaida n
        = item_saida::VerificaCfop(m_nota, ufNota(), campo("CODIGO_NATUREZA_OPERACAO")->AsFloat());
    if (!n.recusa.isEmpty())
        recusaCfop(n.recusa);
    PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), n.nome);
    // Operation and type come from the nature just checked, whereas FormShow takes them from the
    // item's OPERACAO and TIPO_NATUREZA.
    configurarDief(n.operacao, n.tipo, campo("VALOR_ICMS_ST")->Value());
}

void TF_NotasFiscaisAvulsasItensDetalhe::configurarDief(
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto)
{
    item_saida::ConfiguraDief(item(), lkpcb_Dief, qryDief, p_operacao, p_localOperacao, p_valorImposto);
}

void TF_NotasFiscaisAvulsasItensDetalhe::habilitarDIFAL()
{
    Difal.habilitarDIFAL();
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnCalculoDifal1Click(ui::Component* Sender)
{
    Difal.btnCalculoDifal1Click(Sender);
}
