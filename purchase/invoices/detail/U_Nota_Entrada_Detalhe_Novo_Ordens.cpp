// The purchase orders the invoice delivers, in the header's group "Ordem Compra": the links, their
// checks before a post, their add and delete, and the order items under each invoice item.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/OrdemCompraNota.h"

using namespace detalhenota;

namespace {

// Shared by the add button and the check before a post, so that both refuse a second order with
// the same words.
QString variasOrdens()
{
    return QStringLiteral(
        "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite "
        "Várias Ordens de Compra para a mesma nota fiscal. Por favor verifique.");
}

} // namespace

// Prepares the links with their update object, then the order items with their columns and grid
// levels. The order items' view is not attached to its level here: ligaNivelOrdens does that once
// it is known whether the invoice has orders.
void DetalheNotaDocumentos::montaOrdens()
{
    // The outer joins (+) keep an order that has no quotation, no quotation from its supplier or
    // no payment condition. For such an order CP.DESCRICAO is null and NVL falls back to the
    // payment forms the package joins together. Either text is cut to 40 characters, so one of 50
    // loses its last 10.
    Q_Ordem_Compra_Entregue.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ OC.*,"),
        QStringLiteral("       SUBSTR(NVL(CP.DESCRICAO, "
                       "NORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA,"),
        QStringLiteral("              OC.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO"),
        QStringLiteral("  FROM NORVA_MAT.V_ORDEM_COMPRA_ENTREGUE OC, NORVA_MAT.ORDEM_COMPRA O,"),
        QStringLiteral("       NORVA_MAT.COTACAO_COMPRA C, NORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF,"),
        QStringLiteral("       NORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP"),
        QStringLiteral(" WHERE O.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA"),
        QStringLiteral("   AND O.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA"),
        QStringLiteral("   AND C.ANO_PROCESSO(+) = O.ANO_PROCESSO"),
        QStringLiteral("   AND C.NUMERO_PROCESSO(+) = O.NUMERO_PROCESSO"),
        QStringLiteral("   AND CF.ID_COTACAO_COMPRA(+) = C.ID_COTACAO_COMPRA"),
        QStringLiteral("   AND CF.CODIGO_FORNECEDOR(+) = OC.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND CP.ID_CONDICAO_PAGAMENTO_COMPRA(+) = CF.ID_CONDICAO_PAGAMENTO_COMPRA"),
        QStringLiteral("   AND OC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    // The query reads a view with joins, so the writes need their own statements on
    // ORDEM_COMPRA_ENTREGUE. Only the three link columns are stored; other columns filled on the
    // row, such as PRAZO_PAGAMENTO, are for display.
    Upd_Ordem_Compra_Entregue.SetName(QStringLiteral("Upd_Ordem_Compra_Entregue"));
    Upd_Ordem_Compra_Entregue.InsertSQL().Assign(
        { QStringLiteral("INSERT INTO NORVA_MAT.ORDEM_COMPRA_ENTREGUE"),
            QStringLiteral("  (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)"),
            QStringLiteral("VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA)") });
    // The three columns are both the data and the key, so the row is found by its OLD_ values.
    // Changing order 10 to 12 looks for 10 and writes 12; with the new values in the WHERE it
    // would look for 12 and miss the row.
    Upd_Ordem_Compra_Entregue.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.ORDEM_COMPRA_ENTREGUE"),
        QStringLiteral("   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA = "
                       ":ANO_ORDEM_COMPRA,"),
        QStringLiteral("       NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA"),
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"),
        QStringLiteral("   AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA") });
    Upd_Ordem_Compra_Entregue.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE"),
            QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"),
            QStringLiteral("   AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA") });
    Q_Ordem_Compra_Entregue.SetUpdateObject(&Upd_Ordem_Compra_Entregue);
    // Posts and deletes stay in memory until Q_Ordem_Compra_EntregueAfterPost applies them.
    Q_Ordem_Compra_Entregue.SetCachedUpdates(true);
    Q_Ordem_Compra_Entregue.AfterOpen = [this](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    Q_Ordem_Compra_Entregue.AfterInsert = [this](db::Dataset& d) { Q_Ordem_Compra_EntregueAfterInsert(d); };
    Q_Ordem_Compra_Entregue.BeforePost = [this](db::Dataset& d) { Q_Ordem_Compra_EntregueBeforePost(d); };
    Q_Ordem_Compra_Entregue.AfterPost = [this](db::Dataset& d) { Q_Ordem_Compra_EntregueAfterPost(d); };
    // A delete shares the post's handler: it waits in the cache in the same way, and removing the
    // last order must also take the order items out of the grid.
    Q_Ordem_Compra_Entregue.AfterDelete = [this](db::Dataset& d) { Q_Ordem_Compra_EntregueAfterPost(d); };
    F_Nota_Entrada_Detalhe_Ordem_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Ordem_Novo>(m_dono, m_form, DS_Ordem_Compra_Entregue);

    // Goes through the links, so only orders this invoice delivers appear; a material found in two
    // of them brings the rows of both. The balance treats nulls as zero: 10 ordered with a null
    // received quantity leaves 10.
    Q_ItensOrdemCompra.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, "
                         "IC.ID_ITEM_COMPRA, IC.CODIGO_MATERIAL,"),
            QStringLiteral("       M.NOME DESCR_MATERIAL, IC.QUANTIDADE, IC.QUANTIDADE_RECEBIDA, "
                           "IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO,"),
            QStringLiteral("       IC.FRETE, NVL(IC.VALOR_ICMS_ST, 0) + NVL(IC.VALOR_IPI, 0) VALOR_IMPOSTOS, "
                           "IC.DESCONTO_VALOR, IC.ACRESCIMO_VALOR,"),
            QStringLiteral("       IC.VALOR_TOTAL, IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA "
                           "ANO_NUMERO_ORDEM_COMPRA,"),
            QStringLiteral("       NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0) QUANTIDADE_SALDO,"),
            QStringLiteral("       IC.CODIGO_MATERIAL || ' - ' || M.NOME CODIGO_DESCRICAO_MATERIAL"),
            QStringLiteral(
                "  FROM NORVA_MAT.ITEM_COMPRA IC, NORVA_MAT.ORDEM_COMPRA_ENTREGUE OCE, NORVA_MAT.MATERIAL M"),
            QStringLiteral(" WHERE OCE.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA"),
            QStringLiteral("   AND OCE.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA"),
            QStringLiteral("   AND M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"),
            QStringLiteral("   AND OCE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
            QStringLiteral("   AND IC.CODIGO_MATERIAL = :codigo_material"),
            QStringLiteral(" ORDER BY IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA") });
    view_ItensOrdemCompra.SetDataSource(&DS_ItensOrdemCompra);
    view_ItensOrdemCompra.SetEditing(false);
    // Master and detail rows are paired by material alone, so two invoice items of the same
    // material match the same order items.
    view_ItensOrdemCompra.SetMasterKeyFieldNames(QStringLiteral("CODIGO_MATERIAL"));
    view_ItensOrdemCompra.SetDetailKeyFieldNames(QStringLiteral("CODIGO_MATERIAL"));
    const char* const quatro = "#,##0.0000";
    const char* const duas = "#,##0.00";
    struct Coluna {
        const char* campo;
        const char* titulo;
        const char* formato;
    };
    // A null format leaves the column as the grid shows it by default. The order of the rows
    // matters, because the last one is hidden after the loop.
    const Coluna colunas[] = { { "ANO_NUMERO_ORDEM_COMPRA", "Ano/OC", nullptr },
        { "ID_ITEM_COMPRA", "Ítem OC", nullptr }, { "CODIGO_MATERIAL", "Material", nullptr },
        { "DESCR_MATERIAL", "Nome", nullptr }, { "QUANTIDADE", "Qtd. Solicitada", quatro },
        { "QUANTIDADE_RECEBIDA", "Qtd. Recebida", quatro }, { "CODIGO_UNIDADE_MEDIDA", "Und.", nullptr },
        { "VALOR_UNITARIO", "Vl. Unitário", "#,##0.0000000" }, { "FRETE", "Frete", duas },
        { "VALOR_IMPOSTOS", "Impostos", duas }, { "DESCONTO_VALOR", "Desconto", duas },
        { "ACRESCIMO_VALOR", "Acréscimo", duas }, { "VALOR_TOTAL", "Total", duas },
        { "ANO_ORDEM_COMPRA", "Ano", nullptr } };
    for (const Coluna& c : colunas) {
        ui::GridDBColumn* coluna = view_ItensOrdemCompra.CreateColumn(
            QStringLiteral("view_ItensOrdemCompra") + QString::fromLatin1(c.campo));
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        // The captions hold accented letters and are decoded as UTF-8; field names and formats are
        // plain ASCII, for which Latin-1 is enough.
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(false);
        if (c.formato)
            coluna->SetDisplayFormat(QString::fromLatin1(c.formato));
    }
    // Hides ANO_ORDEM_COMPRA by position, not by name. A column added after it in the table would
    // be hidden in its place, and the year would show.
    view_ItensOrdemCompra.Columns(view_ItensOrdemCompra.ColumnCount() - 1)->SetVisible(false);
    // The items level must exist before the order level, which takes it as its parent. Both hang
    // from the items page's grid, so that page has to be built before this runs.
    lvl_ItensEntrada = std::make_unique<ui::GridLevel>(
        m_dono, QStringLiteral("grd_ItensEntradaLevel1"), &m_form.Itens.grd_ItensEntrada);
    lvl_ItensOrdemCompra = std::make_unique<ui::GridLevel>(
        m_dono, QStringLiteral("lvl_ItensOrdemCompra"), lvl_ItensEntrada.get());
}

// The items grid shows the order items under each item only while the invoice delivers an order.
void DetalheNotaDocumentos::ligaNivelOrdens()
{
    // A links query that is still closed counts as an invoice without orders.
    const bool comOrdens = Q_Ordem_Compra_Entregue.Active() && !Q_Ordem_Compra_Entregue.IsEmpty();
    ui::GridDBTableView* nivel = comOrdens ? &view_ItensOrdemCompra : nullptr;
    // Assigned only on a change, so that repeated posts leave an already correct grid alone.
    if (lvl_ItensOrdemCompra->GridView() != nivel)
        lvl_ItensOrdemCompra->SetGridView(nivel);
}

void DetalheNotaDocumentos::abreItensOrdemCompra(const QVariant& codigoMaterial)
{
    // Closed before its parameters change. The material is set here, and reabreComChave receives
    // the name of the invoice key parameter for the reopening.
    Q_ItensOrdemCompra.Close();
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("codigo_material"))->SetValue(codigoMaterial);
    m_form.reabreComChave(Q_ItensOrdemCompra, QStringLiteral("sequencial_nota_entrada"));
}

void DetalheNotaDocumentos::b_add_ordemClick(ui::Component*)
{
    // Tested here as well, so that a call that does not come from a click on the button also
    // respects its disabled state.
    if (!b_add_ordem.Enabled())
        return;
    m_form.verificaNotaEditavel();
    // Counts the items stored in the database, not the rows loaded in the grid.
    auto itens = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) ITENS FROM NORVA_MAT.ITEM_ENTRADA I",
                               " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    itens->Open();
    if (itens->FieldByName(QStringLiteral("ITENS"))->AsFloat() > 0
        && ui::MessageDlg(
               QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"),
               ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return;
    // Saved after the question, so that answering no leaves the header unsaved, and before the
    // link is added, since the link row carries the invoice's key.
    m_form.gravaCabecalho();
    // valorDe gives 0 for a null or missing parameter too, so several orders are allowed only when
    // the parameter holds another value. With 0 and one link already loaded, the add ends here,
    // with the header already saved.
    if (valorDe(m_form.Lista.Q_NotaEntradaParametro, "PERMITE_VARIAS_ORDENS_COMPRA") == 0
        && Q_Ordem_Compra_Entregue.Active() && !Q_Ordem_Compra_Entregue.IsEmpty()) {
        ui::MessageDlg(variasOrdens(), ui::mtError, ui::mbOK);
        return;
    }
    Q_Ordem_Compra_Entregue.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(m_form.chaveNota());
    F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(Q_Ordem_Compra_Entregue);
    // The exit handlers are called by hand, as if the user had left those edits, so that the
    // totals are worked out again after the order form returns.
    m_form.Totais.PesoNota();
    m_form.Totais.DBEdit7Exit(&m_form.Totais.DBEdit7);
    m_form.Totais.TotalParcialExit(&m_form.Totais.DBEdit29);
    // The second save stores what the weight and totals steps may have changed in the header since
    // the first one.
    m_form.gravaCabecalho();
}

void DetalheNotaDocumentos::b_exclui_ordemClick(ui::Component*)
{
    // A closed or empty list ends the click silently, before the check that the invoice can be
    // edited.
    if (!b_exclui_ordem.Enabled() || !Q_Ordem_Compra_Entregue.Active() || Q_Ordem_Compra_Entregue.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    F_Nota_Entrada_Detalhe_Ordem_Novo->ExcluiRegistro(Q_Ordem_Compra_Entregue);
}

void DetalheNotaDocumentos::Q_Ordem_Compra_EntregueAfterInsert(db::Dataset& DataSet)
{
    // Filled as soon as the row exists, because the insert statement takes the invoice key from
    // this column.
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
}

// Each refusal throws ui::Abort, which stops the post: the row stays unposted and AfterPost does
// not send it to the database. The checks run from the limit on orders to the look-up and then the
// issue dates, which need the order found.
void DetalheNotaDocumentos::Q_Ordem_Compra_EntregueBeforePost(db::Dataset& DataSet)
{
    const QVariant numeroOrdem = DataSet.FieldByName(QStringLiteral("NUMERO_ORDEM"))->Value();
    if (valorDe(m_form.Lista.Q_NotaEntradaParametro, "PERMITE_VARIAS_ORDENS_COMPRA") == 0
        && !numeroOrdem.isNull()) {
        auto ligadas
            = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) ORDENS FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OCE",
                            " WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
                { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
        // Asks the database, so a row being inserted, still only in memory, is not counted: with
        // no stored link the count is 0 and the row passes, with one it is 1 and the row is
        // refused.
        ligadas->Open();
        if (ligadas->FieldByName(QStringLiteral("ORDENS"))->AsFloat() > 0) {
            ui::MessageDlg(variasOrdens(), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
    }
    // An empty number ends the post without a message; the limit above skips it too, so no dialog
    // appears for it.
    if (numeroOrdem.isNull())
        throw ui::Abort();
    // The look-up takes the typed number and the value cnpjGrupo derives from the list's invoice.
    // One not-found result covers both an order that does not exist and one of another supplier.
    const ordem_compra::OrdemEncontrada ordem
        = ordem_compra::buscaOrdem(numeroOrdem, ordem_compra::cnpjGrupo(m_form.Lista.Q_Nota_Entrada));
    if (!ordem.found) {
        ui::MessageDlg(
            QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    // NUMERO_ORDEM is what was typed; the insert statement stores these two columns, so they must
    // be set from the order found before the row is posted.
    DataSet.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetValue(ordem.numero);
    DataSet.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetValue(ordem.ano);
    for (const auto& [campo, valor] :
        { std::pair { "CODIGO_EMPENHO", ordem.empenho }, std::pair { "PRAZO_PAGAMENTO", ordem.prazo } })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    const QVariant emissaoNota = m_form.valorNota("DATA_EMISSAO");
    // Only the calendar days are compared: an order issued at 10:30 passes for an invoice issued
    // at 08:00 the same day, while one issued a day later is refused. If either date is null, or
    // the check is switched off, there is no comparison.
    if (m_form.validar_emissao_compra() && !ordem.emissao.isNull() && !emissaoNota.isNull()
        && ordem.emissao.toDateTime().date() > emissaoNota.toDateTime().date()) {
        ui::MessageDlg(QStringLiteral("A emissão da ordem compra (")
                + text::dateToStr(ordem.emissao.toDateTime().date())
                + QStringLiteral(") não pode ser maior que a emissão da nota (")
                + text::dateToStr(emissaoNota.toDateTime().date()) + QStringLiteral(") !"),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
}

void DetalheNotaDocumentos::Q_Ordem_Compra_EntregueAfterPost(db::Dataset&)
{
    // ApplyUpdates sends the cached rows through the update object and CommitUpdates then clears
    // the cache. The order matters, because clearing first would drop changes not yet written.
    Q_Ordem_Compra_Entregue.ApplyUpdates();
    Q_Ordem_Compra_Entregue.CommitUpdates();
    // Comes last, as the first order added or the last one removed changes whether the items grid
    // shows order items.
    ligaNivelOrdens();
}
