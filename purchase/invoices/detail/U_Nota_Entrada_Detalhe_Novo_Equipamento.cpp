/*
 * Keeps the history notes written about the assets (BEM) of an invoice: a grid lists them, and
 * buttons, menu items and a double click lead to one record form that adds, changes or deletes
 * them. monta wires the query, its update object, the handlers and that form, so it must run
 * before a click or a post. An insert takes the invoice key from m_form, and a post is refused
 * unless the asset has cost entries in the same invoice.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaEquipamento::DetalheNotaEquipamento(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaEquipamento::monta()
{
    TabSheetEquipamento.SetCaption(QStringLiteral("Histórico do Bem"));
    view_HistoricoEquip.SetDataSource(&DS_HistoricoEquip);
    montaColunas(view_HistoricoEquip,
        { { "CODIGO_BEM", "Bem" }, { "DESCRICAO", "Descrição" }, { "OBSERVACAO", "Observação" } });
    grd_HistoricoEquip.SetPopupMenu(&PopupMenu9);
    botao(b_AdicionaHistorico, QStringLiteral("Adiciona registro "), "novo");
    botao(b_ModificaHist, QStringLiteral("Modifica registro "), "altera");
    botao(b_ExcluiHistorico, QStringLiteral("Exclui registro "), "exclui");
    // Each menu item clicks its button, so both ways run the same handler. The lambda copies the
    // pointer b, because this array is gone once monta returns. The buttons' OnClick can be set
    // further down, since it is looked up at the click.
    const std::pair<ui::MenuItem*, ui::SpeedButton*> menu[] = { { &MenuItem6, &b_AdicionaHistorico },
        { &MenuItem7, &b_ModificaHist }, { &MenuItem8, &b_ExcluiHistorico } };
    for (const auto& [item, b] : menu) {
        item->SetCaption(b == &b_AdicionaHistorico ? QStringLiteral("Adiciona")
                : b == &b_ModificaHist             ? QStringLiteral("Modifica")
                                                   : QStringLiteral("Exclui"));
        item->OnClick = [b](ui::Component*) { b->Click(); };
    }
    // The inner join leaves out a note whose ID_BEM is not in BEM. H.* brings the id and invoice
    // key that the update statements need, while RPAD cuts the text to 50 characters for the grid.
    Q_HistoricoEquip.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ H.*, B.DESCRICAO, B.CODIGO_BEM, "
                                                   "RPAD(H.OBSERVACOES, 50) OBSERVACAO"),
        QStringLiteral("  FROM norva_mat.historico_nota_equipamento H, NORVA_FIS.BEM B"),
        QStringLiteral(" WHERE B.ID_BEM = H.ID_BEM"),
        QStringLiteral("   AND H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Upd_HistoricoEquip.SetName(QStringLiteral("Upd_HistoricoEquip"));
    Upd_HistoricoEquip.InsertSQL().Assign({ QStringLiteral(
                                                "INSERT INTO norva_mat.historico_nota_equipamento"),
        QStringLiteral("  (id_historico_nota_equipamento, id_bem, sequencial_nota_entrada, observacoes)"),
        QStringLiteral(
            "VALUES (:id_historico_nota_equipamento, :id_bem, :sequencial_nota_entrada, :observacoes)") });
    // OLD_ stands for the value the row had before the edit. The invoice key is not in the SET
    // list, so a change cannot move a note to another invoice.
    Upd_HistoricoEquip.ModifySQL().Assign({ QStringLiteral("UPDATE norva_mat.historico_nota_equipamento"),
        QStringLiteral("   SET id_bem = :id_bem, observacoes = :observacoes"),
        QStringLiteral(" WHERE id_historico_nota_equipamento = :OLD_id_historico_nota_equipamento") });
    Upd_HistoricoEquip.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM norva_mat.historico_nota_equipamento"),
            QStringLiteral(" WHERE id_historico_nota_equipamento = :OLD_id_historico_nota_equipamento") });
    // The query joins two tables, so the update object's statements say how a change is written,
    // and they touch the history table alone. With cached updates a post stays in memory until the
    // cache is applied.
    Q_HistoricoEquip.SetUpdateObject(&Upd_HistoricoEquip);
    Q_HistoricoEquip.SetCachedUpdates(true);
    Q_HistoricoEquip.AfterInsert = [this](db::Dataset& d) { Q_HistoricoEquipAfterInsert(d); };
    Q_HistoricoEquip.BeforePost = [this](db::Dataset& d) { Q_HistoricoEquipBeforePost(d); };
    b_AdicionaHistorico.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_AdicionaHistoricoClick);
    b_ModificaHist.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_ModificaHistClick);
    view_HistoricoEquip.OnDblClick = [this](ui::Component* s) {
        if (b_ModificaHist.Enabled())
            b_ModificaHistClick(s);
    };
    b_ExcluiHistorico.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_ExcluiHistoricoClick);
    // The form shares this part's data source and also reads the invoice query. The click handlers
    // and the check before a post use it without a null test.
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(
            m_dono, DS_HistoricoEquip, m_form.Lista.Q_Nota_Entrada);
}

void DetalheNotaEquipamento::posiciona()
{
    // Buttons 22 wide at steps of 24 leave a gap of 2: the first ends at 4 + 22 = 26 and the next
    // starts at 28.
    em(b_AdicionaHistorico, 4, 4, 22);
    em(b_ModificaHist, 28, 4, 22);
    em(b_ExcluiHistorico, 52, 4, 22);
    grd_HistoricoEquip.SetAlign(ui::alClient);
}

void DetalheNotaEquipamento::abre()
{
    m_form.reabreComChave(Q_HistoricoEquip);
}

void DetalheNotaEquipamento::Q_HistoricoEquipAfterInsert(db::Dataset& DataSet)
{
    // Both keys are set as soon as the row exists, because the INSERT statement takes them from it
    // and the id later finds the note for an update or delete.
    DataSet.FieldByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(m_form.chaveNota());
    DataSet.FieldByName(QStringLiteral("id_historico_nota_equipamento"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO")));
}

void DetalheNotaEquipamento::Q_HistoricoEquipBeforePost(db::Dataset& DataSet)
{
    // Counts the cost entries that tie this asset to this invoice. With 2 entries the post goes
    // on; with 0 the user gets the message and the post is stopped.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ COUNT(*) LANCAMENTOS FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND O.ID_BEM = :ID_BEM" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() },
            { "ID_BEM", DataSet.FieldByName(QStringLiteral("ID_BEM"))->AsFloat() } });
    q->Open();
    if (q->Fields(0)->AsFloat() == 0) {
        ui::MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"),
            ui::mtInformation, ui::mbOK);
        ui::DBEdit& bem = F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->DBEdit4;
        if (bem.CanFocus())
            bem.SetFocus();
        // Leaving the BeforePost handler by an exception is what keeps the row from being posted;
        // the user can then correct the asset.
        throw ui::Abort();
    }
    // OBSERVACAO comes from the SELECT and is in none of the update statements. Filling it here
    // lets the grid show the new text before the query is reopened.
    DataSet.FieldByName(QStringLiteral("OBSERVACAO"))
        ->SetAsString(DataSet.FieldByName(QStringLiteral("OBSERVACOES"))->AsString().left(40));
}

void DetalheNotaEquipamento::b_AdicionaHistoricoClick(ui::Component*)
{
    if (!b_AdicionaHistorico.Enabled())
        return;
    // Runs before the new record is started, since the insert handler then asks m_form for the
    // invoice key.
    m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(Q_HistoricoEquip);
}

void DetalheNotaEquipamento::b_ModificaHistClick(ui::Component*)
{
    if (!b_ModificaHist.Enabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(Q_HistoricoEquip);
    // Running the query again brings the asset's code and description from the join, which would
    // not follow a changed ID_BEM by themselves.
    Q_HistoricoEquip.Close();
    Q_HistoricoEquip.Open();
}

void DetalheNotaEquipamento::b_ExcluiHistoricoClick(ui::Component*)
{
    // On an empty list there is no current note to delete, so the click does nothing.
    if (!b_ExcluiHistorico.Enabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(Q_HistoricoEquip);
}
