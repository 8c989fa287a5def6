/*
 * Edits the rows that tie one incoming invoice to export invoices and keeps the form's total of
 * their values current. monta binds the grid, the queries and the handlers; abre then loads the
 * rows for the current key. The buttons and the look-up change just the dataset, whose AfterPost
 * and AfterDelete events send the change to the database through aplica and then recompute the
 * total with somaValores. Code that changes rows should therefore go through the dataset, because
 * a direct write to the table would skip both steps.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Invoices.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaInvoices::DetalheNotaInvoices(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaInvoices::monta()
{
    TabInvoice.SetCaption(QStringLiteral("Invoices"));
    TabInvoice.SetTabVisible(false);
    view_NotaEntradaInvoice.SetDataSource(&DS_NotaEntradaInvoice);
    montaColunas(view_NotaEntradaInvoice,
        { { "CODIGO_EMPRESA", "Empresa" }, { "NUMERO_INVOICE", "Número Invoice" },
            { "ID_ORDEM_VENDA", "Ordem de Venda" }, { "DESCRICAO", "Descrição" },
            { "VALOR", "Valor Despesa", "###,###,##0.00" } });
    ui::GridDBColumn* numero = view_NotaEntradaInvoice.GetColumnByFieldName(QStringLiteral("NUMERO_INVOICE"));
    // The number cannot be typed: the row is stored by ID_INVOICE, and numeroInvoiceButtonClick
    // sets that id together with the number, so a typed number would leave the two apart.
    numeroInvoice.SetReadOnly(true);
    numero->SetProperties(&numeroInvoice);
    // Both columns are filled by the look-up and are absent from the INSERT and UPDATE below, so
    // the cursor passes them by.
    for (const char* campo : { "ID_ORDEM_VENDA", "DESCRICAO" })
        view_NotaEntradaInvoice.GetColumnByFieldName(QString::fromLatin1(campo))->SetFocusing(false);
    ui::GridDBColumn* valor = view_NotaEntradaInvoice.GetColumnByFieldName(QStringLiteral("VALOR"));
    valor->SetEditing(true);
    view_NotaEntradaInvoice.SetFooter(true);
    // The sum in its column's format, with thousands separators.
    view_NotaEntradaInvoice.AddFooterSummary(valor, ui::skSum, QStringLiteral("###,###,##0.00"));
    grd_Invoice.SetPopupMenu(&PopupMenu11);
    botao(SpeedButton4, QStringLiteral("Adiciona registro "), "novo");
    botao(SpeedButton6, QStringLiteral("Exclui registro "), "exclui");
    MenuItem12.SetCaption(QStringLiteral("Adiciona"));
    MenuItem14.SetCaption(QStringLiteral("Exclui"));
    MenuItem12.OnClick = [this](ui::Component*) { SpeedButton4.Click(); };
    MenuItem14.OnClick = [this](ui::Component*) { SpeedButton6.Click(); };
    Q_NotaEntradaInvoice.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ NI.*, I.NUMERO_INVOICE, "
                                                       "I.ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA"),
        QStringLiteral(
            "  FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI, NORVA_VEN.INVOICE I, NORVA_VEN.ORDEM_VENDA OV"),
        QStringLiteral(" WHERE I.ID_INVOICE = NI.ID_INVOICE"),
        QStringLiteral("   AND OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("   AND NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    // Posts stay in the cache until aplica sends them. The query joins three tables, so the update
    // object supplies the statements, which write to NOTA_ENTRADA_INVOICE alone.
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
    Upd_NotaEntradaInvoice.SetName(QStringLiteral("Upd_NotaEntradaInvoice"));
    Upd_NotaEntradaInvoice.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.NOTA_ENTRADA_INVOICE"),
        QStringLiteral("  (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR)"),
        QStringLiteral("VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)") });
    // The key of the incoming invoice is left out of the SET: a row can change its export invoice
    // and its value but stays with its note. The OLD_ parameter finds the row by the key it was
    // read with.
    Upd_NotaEntradaInvoice.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_INVOICE"),
        QStringLiteral("   SET ID_INVOICE = :ID_INVOICE, VALOR = :VALOR"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE") });
    Upd_NotaEntradaInvoice.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_INVOICE"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE") });
    Q_NotaEntradaInvoice.SetUpdateObject(&Upd_NotaEntradaInvoice);
    Q_Invoice.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ I.ID_INVOICE, I.NUMERO_INVOICE, I.ID_ORDEM_VENDA,"),
            QStringLiteral("       OV.DESCRICAO, OV.CODIGO_EMPRESA"),
            QStringLiteral("  FROM NORVA_VEN.INVOICE I, NORVA_VEN.ORDEM_VENDA OV"),
            QStringLiteral(" WHERE OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
            QStringLiteral("   AND I.ID_INVOICE = :id_invoice") });
    Q_NotaEntradaInvoice.AfterOpen = [this](db::Dataset& d) { Q_NotaEntradaInvoiceAfterOpen(d); };
    Q_NotaEntradaInvoice.AfterInsert = [this](db::Dataset& d) { Q_NotaEntradaInvoiceAfterInsert(d); };
    Q_NotaEntradaInvoice.AfterPost = [this](db::Dataset& d) { Q_NotaEntradaInvoiceAfterPost(d); };
    Q_NotaEntradaInvoice.AfterDelete = [this](db::Dataset& d) { Q_NotaEntradaInvoiceAfterDelete(d); };
    SpeedButton4.OnClick = ui::bind(this, &DetalheNotaInvoices::SpeedButton4Click);
    SpeedButton6.OnClick = ui::bind(this, &DetalheNotaInvoices::SpeedButton6Click);
    numeroInvoice.OnButtonClick = [this](ui::Component* s, int botao) { numeroInvoiceButtonClick(s, botao); };
}

void DetalheNotaInvoices::posiciona()
{
    em(SpeedButton4, 4, 4, 22);
    em(SpeedButton6, 28, 4, 22);
    grd_Invoice.SetAlign(ui::alClient);
}

void DetalheNotaInvoices::abre()
{
    m_form.reabreComChave(Q_NotaEntradaInvoice);
}

void DetalheNotaInvoices::somaValores()
{
    // Summed as decimals so that 60.00 + 40.00 is exactly the invoice's 100.00 the closing compares.
    text::Decimal soma;
    const db::Field* valor = Q_NotaEntradaInvoice.FindField(QStringLiteral("VALOR"));
    if (valor && Q_NotaEntradaInvoice.Active()) {
        for (int r = 0; r < Q_NotaEntradaInvoice.RecordCount(); ++r) {
            const QVariant v = Q_NotaEntradaInvoice.RowValue(r, valor->Index());
            if (!v.isNull())
                soma += text::Decimal::fromDouble(v.toDouble());
        }
    }
    m_form.exibicao.valor_total_invoice = soma.toDouble();
}

void DetalheNotaInvoices::aplica()
{
    // The order matters: CommitUpdates empties the cache, so it may run only after ApplyUpdates
    // has written the changes.
    Q_NotaEntradaInvoice.ApplyUpdates();
    Q_NotaEntradaInvoice.CommitUpdates();
}

void DetalheNotaInvoices::Q_NotaEntradaInvoiceAfterOpen(db::Dataset&)
{
    somaValores();
}

// Gives a new row its two keys at once, so that the INSERT finds them filled: the key of the
// current note and a fresh number from the database sequence.
void DetalheNotaInvoices::Q_NotaEntradaInvoiceAfterInsert(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(m_form.chaveNota());
    DataSet.FieldByName(QStringLiteral("id_nota_entrada_invoice"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("norva_mat.sq_nota_entrada_invoice")));
}

void DetalheNotaInvoices::Q_NotaEntradaInvoiceAfterPost(db::Dataset&)
{
    aplica();
    somaValores();
}

void DetalheNotaInvoices::Q_NotaEntradaInvoiceAfterDelete(db::Dataset&)
{
    aplica();
    somaValores();
}

// Also reached through MenuItem12, whose handler calls Click without a test of its own, hence the
// check on Enabled here. gravaCabecalho comes before Append because Append fires AfterInsert,
// which reads the note's key from the form.
void DetalheNotaInvoices::SpeedButton4Click(ui::Component*)
{
    if (!SpeedButton4.Enabled())
        return;
    m_form.gravaCabecalho();
    if (grd_Invoice.CanFocus())
        grd_Invoice.SetFocus();
    Q_NotaEntradaInvoice.Append();
}

void DetalheNotaInvoices::SpeedButton6Click(ui::Component*)
{
    // Delete needs a current row, so an empty list ends here.
    if (!SpeedButton6.Enabled() || Q_NotaEntradaInvoice.IsEmpty())
        return;
    m_form.gravaCabecalho();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // AfterDelete does the rest: it writes the deletion and recomputes the total.
    Q_NotaEntradaInvoice.Delete();
}

void DetalheNotaInvoices::numeroInvoiceButtonClick(ui::Component*, int)
{
    // An invoice without a container, or whose container has no situation, is offered too: only
    // containers cancelled ("C") keep their invoice out of the list.
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1753*/ OV.CODIGO_EMPRESA \"Empresa\", I.ID_INVOICE \"Código\",\n"
                       "       I.NUMERO_INVOICE \"Número Invoice\", OV.ID_ORDEM_VENDA \"Ordem de Venda\",\n"
                       "       OV.DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA_VEN.INVOICE I, NORVA_VEN.ORDEM_VENDA OV, NORVA_VEN.CONTAINER C\n"
                       " WHERE OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
                       "   AND C.ID_INVOICE(+) = I.ID_INVOICE\n"
                       "   AND (C.SITUACAO IS NULL OR C.SITUACAO <> 'C')"),
        2, 3, 3, pgWordSearch, QString());
    // Null means that nothing was picked; the row is left as it was and does not even enter the
    // edit state.
    if (escolha.isNull())
        return;
    // A row just appended is in the Insert state and must stay in it; Edit is called for a row
    // that is merely being browsed.
    if (Q_NotaEntradaInvoice.State() != db::DataSetState::Edit
        && Q_NotaEntradaInvoice.State() != db::DataSetState::Insert)
        Q_NotaEntradaInvoice.Edit();
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_INVOICE"))->SetValue(escolha);
    // Closed first so that opening runs the query again with the new id. The four fields copied
    // next are for display; of this choice, ID_INVOICE is what gets stored. The row stays in edit,
    // so nothing reaches the database until it is posted.
    Q_Invoice.Close();
    Q_Invoice.ParamByName(QStringLiteral("id_invoice"))->SetValue(escolha);
    Q_Invoice.Open();
    for (const char* campo : { "NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA" })
        Q_NotaEntradaInvoice.FieldByName(QString::fromLatin1(campo))
            ->SetValue(Q_Invoice.FieldByName(QString::fromLatin1(campo))->Value());
}
