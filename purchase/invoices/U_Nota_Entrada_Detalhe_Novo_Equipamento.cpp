/*
 * Builds the equipment history page of an incoming invoice: a grid of notes, each tied to one
 * asset and to the invoice. monta() must run first, because it gives the query its SQL and
 * handlers and creates the edit dialog that the click handlers and the BeforePost check
 * dereference. abre() then reads the rows for the form's current invoice. Adding, changing and
 * deleting go through that dialog on the shared query, whose events fill in the keys of a new row
 * and refuse an asset that has no cost entry on the invoice.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Equipamento.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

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
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = { { &view_HistoricoEquipCODIGO_BEM, "Bem" },
        { &view_HistoricoEquipDESCRICAO, "Descrição" }, { &view_HistoricoEquipOBSERVACAO, "Observação" } };
    for (const auto& [coluna, titulo] : colunas) {
        // The field name is cut out of the column's own name: "view_HistoricoEquipCODIGO_BEM"
        // without the 19 characters of "view_HistoricoEquip" leaves "CODIGO_BEM". Renaming a
        // column or the view on its own therefore breaks the binding.
        coluna->SetFieldName(coluna->Name().mid(view_HistoricoEquip.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    grd_HistoricoEquip.SetPopupMenu(&PopupMenu9);
    MenuItem6.SetCaption(QStringLiteral("&Adiciona"));
    MenuItem7.SetCaption(QStringLiteral("&Modifica"));
    MenuItem8.SetCaption(QStringLiteral("&Exclui"));
    Q_HistoricoEquip.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ H.id_historico_nota_equipamento, H.id_bem, "
                         "H.sequencial_nota_entrada, H.observacoes,"),
            QStringLiteral("       B.descricao Descricao, B.codigo_bem, RPAD(H.observacoes, 50) Observacao"),
            QStringLiteral("  FROM norva_mat.historico_nota_equipamento H, NORVA_FIS.BEM B"),
            QStringLiteral(" WHERE B.ID_BEM = H.ID_BEM"),
            QStringLiteral("   AND H.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Upd_HistoricoEquip.SetName(QStringLiteral("Upd_HistoricoEquip"));
    Upd_HistoricoEquip.InsertSQL().Assign({ QStringLiteral(
                                                "INSERT INTO norva_mat.historico_nota_equipamento"),
        QStringLiteral("  (id_historico_nota_equipamento, id_bem, sequencial_nota_entrada, observacoes)"),
        QStringLiteral(
            "VALUES (:id_historico_nota_equipamento, :id_bem, :sequencial_nota_entrada, :observacoes)") });
    // The WHERE clause uses the OLD_ value, the key as it was before the edit. The invoice key is
    // not in the SET list, so an update cannot move a note to another invoice.
    Upd_HistoricoEquip.ModifySQL().Assign({ QStringLiteral("UPDATE norva_mat.historico_nota_equipamento"),
        QStringLiteral("   SET id_bem = :id_bem, observacoes = :observacoes"),
        QStringLiteral(" WHERE id_historico_nota_equipamento = :OLD_id_historico_nota_equipamento") });
    Upd_HistoricoEquip.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM norva_mat.historico_nota_equipamento"),
            QStringLiteral(" WHERE id_historico_nota_equipamento = :OLD_id_historico_nota_equipamento") });
    Q_HistoricoEquip.SetUpdateObject(&Upd_HistoricoEquip);
    Q_HistoricoEquip.SetCachedUpdates(true);
    Q_HistoricoEquip.AfterInsert = [this](db::Dataset& d) { Q_HistoricoEquipAfterInsert(d); };
    Q_HistoricoEquip.BeforePost = [this](db::Dataset& d) { Q_HistoricoEquipBeforePost(d); };
    b_AdicionaHistorico.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_AdicionaHistoricoClick);
    // The menu item takes a copy of the button's handler, so this line must come after the
    // button's own assignment. The same holds for the other two menu items.
    MenuItem6.OnClick = b_AdicionaHistorico.OnClick;
    b_ModificaHist.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_ModificaHistClick);
    MenuItem7.OnClick = b_ModificaHist.OnClick;
    view_HistoricoEquip.OnDblClick = [this](ui::Component* s) {
        if (b_ModificaHist.Enabled())
            b_ModificaHistClick(s);
    };
    b_ExcluiHistorico.OnClick = ui::bind(this, &DetalheNotaEquipamento::b_ExcluiHistoricoClick);
    MenuItem8.OnClick = b_ExcluiHistorico.OnClick;
    // The dialog shares this page's data source, so it works on the same current row as the grid.
    // It also receives the invoice query of the list form.
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(
            m_dono, DS_HistoricoEquip, m_form.Lista.Q_Nota_Entrada);
}

void DetalheNotaEquipamento::posiciona()
{
    em(b_AdicionaHistorico, 4, 4, 80);
    em(b_ModificaHist, 88, 4, 80);
    em(b_ExcluiHistorico, 172, 4, 80);
    grd_HistoricoEquip.SetAlign(ui::alClient);
}

void DetalheNotaEquipamento::abre()
{
    m_form.reabreComChave(Q_HistoricoEquip);
}

// Gives a new row its two keys before the user types anything: the current invoice from the form
// and a fresh number from the database sequence.
void DetalheNotaEquipamento::Q_HistoricoEquipAfterInsert(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(m_form.chaveNota());
    DataSet.FieldByName(QStringLiteral("id_historico_nota_equipamento"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO")));
}

// Counts the cost entries that join this asset to this invoice and lets the row through only when
// there is at least one. With a count of 0 the user gets a message and the exception leaves the
// handler before the post; with 2 the post goes on.
void DetalheNotaEquipamento::Q_HistoricoEquipBeforePost(db::Dataset& DataSet)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND O.ID_BEM = :ID_BEM" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() },
            { "ID_BEM", DataSet.FieldByName(QStringLiteral("ID_BEM"))->AsFloat() } });
    q->Open();
    if (q->Fields(0)->AsFloat() == 0) {
        ui::MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"),
            ui::mtInformation, ui::mbOK);
        // The focus goes to the dialog's field, not to the grid, since the row is edited there.
        // CanFocus() is asked first because a post may happen while the field cannot take the
        // focus.
        ui::DBEdit& bem = F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->DBEdit4;
        if (bem.CanFocus())
            bem.SetFocus();
        throw ui::Abort();
    }
    // Keeps the grid's short text in step with the full note without a new read: a note of 60
    // characters shows its first 40. The insert and update statements leave OBSERVACAO out, so it
    // is for display only, and the next read fills it again from the RPAD expression.
    DataSet.FieldByName(QStringLiteral("OBSERVACAO"))
        ->SetAsString(DataSet.FieldByName(QStringLiteral("OBSERVACOES"))->AsString().left(40));
}

void DetalheNotaEquipamento::b_AdicionaHistoricoClick(ui::Component*)
{
    // The popup menu runs this same handler, so testing the button here makes a disabled button
    // block the menu path too.
    if (!b_AdicionaHistorico.Enabled())
        return;
    // The header is dealt with before the row is inserted, because the AfterInsert handler takes
    // the invoice key from chaveNota().
    m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->NovoRegistro(Q_HistoricoEquip);
}

void DetalheNotaEquipamento::b_ModificaHistClick(ui::Component*)
{
    if (!b_ModificaHist.Enabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->AlteraRegistro(Q_HistoricoEquip);
    // Running the query again brings the asset's code and description from the join, which the
    // update statement does not write.
    Q_HistoricoEquip.Close();
    Q_HistoricoEquip.Open();
}

void DetalheNotaEquipamento::b_ExcluiHistoricoClick(ui::Component*)
{
    if (!b_ExcluiHistorico.Enabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo->ExcluiRegistro(Q_HistoricoEquip);
}
