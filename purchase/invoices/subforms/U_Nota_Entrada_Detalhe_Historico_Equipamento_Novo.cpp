/*
 * Builds the form for one asset observation and keeps its asset code tied to the invoice. Look-up
 * and typed entry both end in DBEdit4Exit, which accepts an asset when OBJETO_CUSTO_ITEM_ENTRADA
 * holds a row for it under the invoice's SEQUENCIAL_NOTA_ENTRADA. The handlers write to MainTable
 * and read the invoice key from m_nota, which is held by reference and must outlive the form.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(
    ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"))
    , m_nota(nota)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"));
    SetCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    Label1.SetCaption(QStringLiteral("Bem"));
    Label2.SetCaption(QStringLiteral("Observações"));
    // The controls show registro while the handlers write to MainTable, so both must stand for the
    // same dataset; otherwise a chosen asset would not appear here.
    DBEdit4.SetDataSource(&registro);
    DBEdit4.SetDataField(QStringLiteral("CODIGO_BEM"));
    DBText5.SetDataSource(&registro);
    DBText5.SetDataField(QStringLiteral("DESCRICAO"));
    DBMemo1.SetDataSource(&registro);
    DBMemo1.SetDataField(QStringLiteral("OBSERVACOES"));
    DBMemo1.SetMaxLength(512);
    Label1.SetBounds(8, 40, 70, 17);
    DBEdit4.SetBounds(80, 36, 90, 21);
    b_equipamento.SetBounds(172, 36, 22, 21);
    DBText5.SetBounds(198, 40, 240, 17);
    Label2.SetBounds(8, 66, 70, 17);
    DBMemo1.SetBounds(80, 62, 358, 100);
    OnCreate = ui::bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormCreate);
    b_equipamento.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick);
    DBEdit4.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit);
    ligaF3(DBEdit4, b_equipamento);
    // Comes last, so that OnCreate and the control events are already bound when creation runs.
    DoCreate();
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormCreate(ui::Component* Sender)
{
    FirstTabField = &DBEdit4;
    TF_DetailGridBase::FormCreate(Sender);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(ui::Component*)
{
    if (DBEdit4.CanFocus())
        DBEdit4.SetFocus();
    F_PesquisaGlobal->Query.Close();
    // One asset may be booked by several items of the invoice: two bookings join to two rows, and
    // DISTINCT lists the asset once. The SQL is set before its parameter is looked up by name.
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ DISTINCT B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\","),
            QStringLiteral("       B.ID_BEM \"Código Identificador\""),
            QStringLiteral("  FROM NORVA_FIS.BEM B, NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"),
            QStringLiteral(" WHERE O.ID_BEM = B.ID_BEM"),
            QStringLiteral("   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND B.DESCRICAO like :wordsearch") });
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(numeroDe(m_nota, "SEQUENCIAL_NOTA_ENTRADA"));
    // The value handed back is stored as CODIGO_BEM, so the code has to stay the first column of
    // the select above.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    grava(*MainTable, "CODIGO_BEM", escolha);
    // A picked code takes the same path as a typed one, which also fills ID_BEM and DESCRICAO.
    DBEdit4Exit(&b_equipamento);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(ui::Component*)
{
    // Checks the code held in the row, not the edit's text. EXISTS gives one row per asset however
    // many bookings it has.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ B.CODIGO_BEM, B.ID_BEM, B.DESCRICAO", "  FROM NORVA_FIS.BEM B",
                           " WHERE B.CODIGO_BEM = :CODIGO_BEM",
                           "   AND EXISTS (SELECT 1 FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
                           "                WHERE O.ID_BEM = B.ID_BEM",
                           "                  AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)" },
        { { "CODIGO_BEM", valor(*MainTable, "CODIGO_BEM").toString() },
            { "SEQUENCIAL_NOTA_ENTRADA", numeroDe(m_nota, "SEQUENCIAL_NOTA_ENTRADA") } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"),
            ui::mtInformation, ui::mbOK);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        // Leaves this handler, and b_equipamentoClick when that is the caller, before the
        // identifier and description are touched.
        throw ui::Abort();
    }
    // The three fields come from the same BEM row, so code, identifier and description cannot
    // drift apart; DBText5 shows the last one.
    grava(*MainTable, "CODIGO_BEM", q->FieldByName(QStringLiteral("CODIGO_BEM"))->Value());
    grava(*MainTable, "ID_BEM", q->FieldByName(QStringLiteral("ID_BEM"))->Value());
    grava(*MainTable, "DESCRICAO", q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}
