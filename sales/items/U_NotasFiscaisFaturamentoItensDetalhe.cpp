/*
 * Runs the dialog in which one line of an outgoing invoice is completed and corrected. The
 * constructor builds the screen, sets up the queries and wires the handlers once; FormShow then
 * clears what the previous item left, reopens the queries and records the starting values. A CFOP
 * typed or looked up goes through the same exit, which checks it and settles the DIFAL page. The
 * item's batches are edited in a cached dataset and written with the item in OnCommit. On closing,
 * their count or weight is compared with the item's quantity, and a difference keeps the form
 * open.
 */
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/RotinasItemSaida.h"

using text::Decimal;

TF_NotasFiscaisFaturamentoItensDetalhe::TF_NotasFiscaisFaturamentoItensDetalhe(
    ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe"))
    , LinhaItemSaida(fonte)
    , Difal(this, tsDIFAL, fonte, nota, Q_Entidade)
    , m_nota(nota)
{
    SetName(QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe"));
    SetCaption(QStringLiteral("Detalhes Item Saída - Faturamento"));
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    // Screen, queries and handlers are in place before DoCreate and FormCreate run, so whatever
    // those two trigger finds them ready.
    montaTela(fonte);
    montaConsultas();
    ligaHandlers();
    SetActiveControl(&DBEdit5);
    DoCreate();
    FormCreate();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::poeDescricao(const char* nome, const QVariant& valor)
{
    PoeDescricaoItemSaida(item(), QString::fromLatin1(nome), valor);
}

// The batch dataset takes the new row's keys only: nothing here adds a batch, and a posted batch
// leaves the invoice's weights alone (they are the database's to compute).
void TF_NotasFiscaisFaturamentoItensDetalhe::montaConsultas()
{
    Q_Item_Lote.SQL().SetText(QStringLiteral("SELECT L.*\n"
                                             "  FROM NORVA_VEN.Item_Saida_Produto_Lote L\n"
                                             " WHERE L.id_item_saida_produto = :id_item_saida_produto"));
    // Batch changes stay in memory until OnCommit sends them.
    Q_Item_Lote.SetCachedUpdates(true);
    Upd_Item_Lote.InsertSQL().SetText(
        QStringLiteral("INSERT /*PRG #6754*/ INTO NORVA_VEN.Item_Saida_Produto_Lote\n"
                       "       (id_item_saida_produto_lote, id_item_saida_produto, Peso)\n"
                       "VALUES (:id_item_saida_produto_lote, :id_item_saida_produto, :Peso)"));
    // Peso is the one column written back, so a change to another column of the SELECT would not
    // be saved. The OLD_ prefix takes the key as it was read.
    Upd_Item_Lote.ModifySQL().SetText(
        QStringLiteral("UPDATE /*PRG #6754*/ NORVA_VEN.Item_Saida_Produto_Lote\n"
                       "   SET Peso = :Peso\n"
                       " WHERE id_item_saida_produto_lote = :OLD_id_item_saida_produto_lote"));
    Upd_Item_Lote.DeleteSQL().SetText(
        QStringLiteral("DELETE /*PRG #6754*/ FROM NORVA_VEN.Item_Saida_Produto_Lote\n"
                       " WHERE id_item_saida_produto_lote = :OLD_id_item_saida_produto_lote"));
    Q_Item_Lote.SetUpdateObject(&Upd_Item_Lote);
    Q_Item_Lote.AfterOpen = ui::bind(this, &TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteAfterOpen);
    Q_Item_Lote.AfterInsert = ui::bind(this, &TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteAfterInsert);
    // The batches' changes go to the database with the item, in its transaction.
    OnCommit = [this](bool) {
        if (Q_Item_Lote.Active() && Q_Item_Lote.UpdatesPending()) {
            // ApplyUpdates sends the rows and CommitUpdates empties the cache. Without the second
            // call the same changes would stay pending and be sent again at the next commit.
            Q_Item_Lote.ApplyUpdates();
            Q_Item_Lote.CommitUpdates();
        }
    };

    Q_UF.SQL().SetText(QStringLiteral("SELECT uf uf_cliente_fornecedor FROM norva_mat.nota_saida n\n"
                                      " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"));

    Q_Entidade.SQL().SetText(item_saida::SqlEntidade());
    // The parameters are filled in as the query opens, so FormShow needs no more than Close and
    // Open.
    Q_Entidade.BeforeOpen = ui::bind(this, &TF_NotasFiscaisFaturamentoItensDetalhe::Q_EntidadeBeforeOpen);

    // The extra null row gives the list an empty choice, so a format once picked can be taken
    // back.
    Q_Formato.SQL().SetText(
        QStringLiteral("SELECT NULL CODIGO, '' DESCRICAO FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT CODIGO, DESCRICAO FROM NORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO"));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::FormCreate()
{
    item_saida::MontaDief(qryDief);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Q_EntidadeBeforeOpen(db::Dataset&)
{
    db::Dataset& nota = m_nota.NotaSaida();
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteAfterOpen(db::Dataset& d)
{
    // FindField gives null for a column that is not in the result, and the format is then skipped.
    // With it 1234.5 shows as 1,234.500, with the separators of the locale.
    if (db::Field* f = d.FindField(QStringLiteral("PESO")))
        f->SetDisplayFormat(QStringLiteral(",0.000"));
}

// Gives the new row its two keys at once: its own from the sequence and its parent's from the
// current item. A row cancelled afterwards leaves a gap in the numbering.
void TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteAfterInsert(db::Dataset& d)
{
    auto q = NovaQuery({ "SELECT norva_ven.sq_item_saida_produto_lote.NEXTVAL FROM DUAL" });
    q->Open();
    d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE"))->SetValue(q->Fields(0)->Value());
    d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->SetValue(campo("ID_ITEM_SAIDA_PRODUTO")->Value());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::FormShow(ui::Component* Sender)
{
    // The state of the previous item goes; this one's is read again.
    situacaoTributariaICMSAnterior.clear();
    situacaoTributariaIPIAnterior.clear();
    situacaoTributariaPISCOFINSAnterior.clear();
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    V_PossuiResolucaoSefaz_33 = 0;
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = Decimal();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetencao = Decimal();
    V_AliquotaICMSDiferido = V_AliquotaDestino = V_AliquotaAdRemICMSRetidoAnteriormente = V_IndiceMistura
        = Decimal();
    V_MotivoReducaoAdRem = 0;
    old_aliquota_reducao = old_aliquota_desoneracao = Decimal();
    // Set before the inherited FormShow, so that it is already in place when that runs.
    FirstTabField = &DBEdit5;
    TF_DetailGrid5::FormShow(Sender);

    m_situacaoIcmsExibida = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    Old_SituacaoTributariaIcms_015 = m_situacaoIcmsExibida == QLatin1String("015");
    vicmsDiferidoGrupoICMS = Decimal();

    // The dataset still holds the previous item's batches; it has to be closed and given the new
    // key before it can show this item's.
    Q_Item_Lote.Close();
    Q_Item_Lote.ParamByName(QStringLiteral("id_item_saida_produto"))
        ->SetAsFloat(campo("ID_ITEM_SAIDA_PRODUTO")->AsFloat());
    Q_Item_Lote.Open();
    Q_Entidade.Close();
    Q_Entidade.Open();

    // Own and retained ST are added, so an item with either amount counts as having ST: 0 and
    // 12.50 pass on 12.50. validaCfop passes the same sum.
    configurarDief(campo("OPERACAO")->Value(), campo("TIPO_NATUREZA")->Value(),
        QVariant::fromValue(decimal("VALOR_ICMS_ST") + decimal("VALOR_ICMS_ST_RETIDO")));
    const QString icms = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    verifica_situacao(icms, campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), pis, pis);

    PageControl1.SetActivePage(&tsICMS);
    habilitarDIFAL();
    Q_Formato.Close();
    Q_Formato.Open();

    // Without an ICMS code there is nothing to choose a group by, so both are locked.
    if (campo("SITUACAO_TRIBUTARIA_ICMS")->IsNull()) {
        HabilitaEditsGrupo(gbAproveitamento, false);
        HabilitaEditsGrupo(gbSemAproveitamento, false);
    } else {
        HabilitaGruposST(icms);
    }

    old_aliquota_desoneracao = decimal("ALIQUOTA_DESONERACAO");
    old_aliquota_reducao = decimal("ALIQUOTA_REDUCAO");
    CarregaBeneficioFiscal();
    // The column may be missing from the item's dataset; missing or null keeps the 0 set at the
    // top.
    if (db::Field* r = item().FindField(QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ")); r && !r->IsNull())
        V_PossuiResolucaoSefaz_33 = r->AsInteger();

    V_SituacaoTributariaIcmsOrigemMonofasica = casoMonofasico();
    Old_BaseCalculoICMS = decimal("BASE_CALCULO_ICMS");
    old_adRemICMSReten = decimal("ADREMICMSRETEN");
    old_adRemICMSRet = decimal("ADREMICMSRET");
    // Comes after the old values have been taken, so that whatever it changes in the row does not
    // end up in them.
    ConfiguraTributacaoMonofasica(produtoMonofasico());
}

// Runs the query again on each call, so the state is the one stored now; an invoice without a row
// gives an empty text.
QString TF_NotasFiscaisFaturamentoItensDetalhe::ufNota()
{
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(campo("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
    Q_UF.Open();
    return Q_UF.IsEmpty() ? QString() : Q_UF.Fields(0)->AsString();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::SpeedButton1Click(ui::Component*)
{
    const QString uf = ufNota();
    const QString sql = cfop_saida::SqlPesquisa(m_nota.ValidaCfop() == 1,
        m_nota.NotaSaida().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), uf);
    if (PesquisaItemSaida(DBEdit5, item(), sql, 2, pgWordSearch))
        DBEdit5Exit(&DBEdit5);
}

// Does not return: Abort is thrown after the message, so callers need no return of their own. The
// focus goes back to the CFOP edit when it can take it.
void TF_NotasFiscaisFaturamentoItensDetalhe::recusaCfop(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (DBEdit5.CanFocus())
        DBEdit5.SetFocus();
    throw ui::Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit5Exit(ui::Component*)
{
    if (emEdicao() && DBEdit5.Modified())
        DBEdit5.UpdateRecord();
    item_saida::ValidaCfopEHabilitaDifal([this] { validaCfop(); }, [this] { habilitarDIFAL(); });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::validaCfop()
{
    db::Field* cfop = campo("CODIGO_NATUREZA_OPERACAO");
    // A code equal to the stored one is not checked again, so merely passing through the edit
    // cannot refuse an existing item. An empty code is let through as well.
    if (!emEdicao() || DBEdit5.Text().trimmed().isEmpty() || cfop->Value() == cfop->OldValue())
        return;
    const item_saida::NaturezaSaida n = item_saida::VerificaCfop(m_nota, ufNota(), cfop->AsFloat());
    if (!n.recusa.isEmpty())
        recusaCfop(n.recusa);
    poeDescricao("NATUREZA_OPERACAO", n.nome);
    configurarDief(
        n.operacao, n.tipo, QVariant::fromValue(decimal("VALOR_ICMS_ST") + decimal("VALOR_ICMS_ST_RETIDO")));
}

// This method and the next two hand over to Difal, which the constructor gave the page, the item
// source, the invoice and Q_Entidade.
void TF_NotasFiscaisFaturamentoItensDetalhe::habilitarDIFAL()
{
    Difal.habilitarDIFAL();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnCalculoDifal1Click(ui::Component* Sender)
{
    Difal.btnCalculoDifal1Click(Sender);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalcularDIFAL()
{
    Difal.CalcularDIFAL();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit1Exit(ui::Component*)
{
    existeProduto(true);
}

// Works in two ways. With exit true, from the product edit, it refreshes the description and
// stops; with false it looks up the ICMS group, keeps its deferral and may fill the reduction.
void TF_NotasFiscaisFaturamentoItensDetalhe::existeProduto(bool exit)
{
    if (!emEdicao())
        return;
    if (exit)
        poeDescricao("DESCRICAO_PRODUTO",
            BuscaValorCampo(QStringLiteral("NORVA_VEN.Produto"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Produto"), QString(), campo("CODIGO_PRODUTO")->Value()));
    db::Dataset& nota = m_nota.NotaSaida();
    const item_saida::ClienteIcms flags
        = item_saida::LeClienteIcms(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    // From the ICMS situation's exit only, for an item whose CFOP and rates are filled. (Filling
    // an empty CFOP or rate from the group is left to the billing that made the item.)
    if (exit || campo("CODIGO_NATUREZA_OPERACAO")->IsNull() || campo("ALIQUOTA_ICMS")->IsNull()
        || campo("ALIQUOTA_REDUCAO")->IsNull())
        return;
    // The group is found by the product, the invoice's order category and the region of the
    // client's state; when they do not meet in one group, the item stays as it is.
    const std::optional<item_saida::GrupoIcms> grupo = item_saida::LeGrupoIcms(
        QStringLiteral(", NORVA_VEN.PRODUTO P, NORVA_MAT.ESTADO UF\n"
                       " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                       "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
                       "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       "   AND IG.DESTINO = UF.CODIGO_REGIAO_UF\n"
                       "   AND UF.UF = :UF"),
        { { "CODIGO_PRODUTO", campo("CODIGO_PRODUTO")->AsString() },
            { "SEQUENCIAL_CATEGORIA_PEDIDO",
                nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() },
            { "UF", nota.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->AsString() } });
    if (!grupo)
        return;
    const item_saida::GrupoIcms& g = *grupo;
    vicmsDiferidoGrupoICMS = item_saida::DiferidoDoGrupo(g, flags);
    const Decimal reducao = item_saida::ReducaoDoGrupo(g, flags);
    // Fills a gap but overrules nothing: with a group reduction of 30, an item at 0 becomes 30 and
    // one at 10 stays at 10. The resolution flag must also be 1 and the edit enabled.
    if (V_PossuiResolucaoSefaz_33 == 1 && decimal("ALIQUOTA_REDUCAO") == Decimal() && DBEdit30.Enabled()
        && reducao > Decimal())
        poe("ALIQUOTA_REDUCAO", reducao);
}

// Stops its caller with Abort when the batches and the quantity disagree. An item without batches
// passes unchecked.
void TF_NotasFiscaisFaturamentoItensDetalhe::Verifica_Pesagens()
{
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty())
        return;
    auto lotes = NovaQuery({ "SELECT /*PRG #6754*/ COUNT(*) QUANTIDADE, NVL(SUM(L.PESO), 0) PESO",
                               "  FROM NORVA_VEN.Item_Saida_Produto_Lote L",
                               " WHERE L.id_item_saida_produto = :id_item_saida_produto" },
        { { "id_item_saida_produto", campo("ID_ITEM_SAIDA_PRODUTO")->AsFloat() } });
    lotes->Open();
    // Items measured by unit are checked by the number of batches, others by weight: two batches
    // of 10 and 12 give a total of 2 for U and 22 otherwise.
    const bool unidade = campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U");
    const Decimal total
        = lotes->FieldByName(unidade ? QStringLiteral("QUANTIDADE") : QStringLiteral("PESO"))->AsDecimal();
    const QString diferenca = item_saida::DiferencaPesagens(unidade, total, decimal("QUANTIDADE"));
    if (diferenca.isEmpty())
        return;
    ui::MessageDlg(diferenca, ui::mtError, ui::mbOK);
    // The item may no longer be in edit when this runs, for instance after the inherited close, so
    // it is put back for the correction.
    if (!detailgrid::EmEdicao(item()))
        item().Edit();
    throw ui::Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::B_NovoClick(ui::Component* Sender)
{
    // A batch row still being typed is posted first. If the check then fails, its Abort skips the
    // inherited call and no new item is begun.
    if (Q_Item_Lote.Active() && detailgrid::EmEdicao(Q_Item_Lote))
        Q_Item_Lote.Post();
    Verifica_Pesagens();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    // The inherited close goes first because it may refuse; caNone means the form stays open, and
    // there is nothing left to check.
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == ui::caNone)
        return;
    if (Q_Item_Lote.Active() && detailgrid::EmEdicao(Q_Item_Lote))
        Q_Item_Lote.Post();
    if (BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C"))
        return;
    // The refusal becomes caNone here: the message has been shown, and the form stays open instead
    // of the exception leaving the close event.
    try {
        Verifica_Pesagens();
    } catch (const ui::Abort&) {
        Action = ui::caNone;
    }
}
