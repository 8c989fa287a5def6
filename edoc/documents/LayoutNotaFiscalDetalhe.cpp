/*
 * Edits the list's current row in place through data-bound controls and opens the layout editor
 * for it. The controls hang on the list's DS_MainTable, so typing changes the list's own record
 * and the list has to outlive this form. The button saves a pending edit, checks the description
 * and then calls AbreEditor with it.
 */
#include "edoc/documents/LayoutNotaFiscalDetalhe.h"

#include "edoc/documents/EditorLayoutNotaFiscal.h"
#include "edoc/documents/LayoutNotaFiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(TF_LayoutNotaFiscal& lista)
    : TF_DetailGrid5(&lista, QStringLiteral("TF_LayoutNotaFiscalDetalhe"))
{
    SetName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    SetCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    SetBounds(0, 0, 470, 230);
    SetPosition(ui::poScreenCenter);
    Label1.SetCaption(QStringLiteral("Código"));
    Label1.SetBounds(16, 52, 80, 16);
    DBEditCodigo.SetBounds(16, 70, 90, 22);
    DBEditCodigo.SetDataSource(&lista.DS_MainTable);
    DBEditCodigo.SetDataField(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
    // The code comes from the list's OnNewRecord handler, so it is neither typed nor a tab stop.
    DBEditCodigo.SetReadOnly(true);
    DBEditCodigo.SetTabStop(false);
    Label2.SetCaption(QStringLiteral("Descrição"));
    Label2.SetBounds(120, 52, 200, 16);
    DBEditDescricao.SetBounds(120, 70, 330, 22);
    DBEditDescricao.SetDataSource(&lista.DS_MainTable);
    DBEditDescricao.SetDataField(QStringLiteral("DESCRICAO"));
    DBEditDescricao.SetCharCase(ui::ecUpperCase);
    DBEditDescricao.SetMaxLength(40);
    GroupBox1.SetCaption(QStringLiteral("Layout"));
    GroupBox1.SetBounds(16, 104, 434, 70);
    B_AbrirArquivo.SetCaption(QStringLiteral("A&brir Arquivo"));
    B_AbrirArquivo.SetBounds(16, 26, 130, 28);
    B_AbrirArquivo.OnClick = ui::bind(this, &TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick);
    // The editor finds its layout by description, not by code, which is why the button refuses an
    // empty one.
    AbreEditor = [this](const QString& descricao) { TF_EditorLayoutNotaFiscal::Abre(this, descricao); };
    SetActiveControl(&DBEditDescricao);
    DoCreate();
}

// A row being typed is saved first, so the editor works on a stored layout; the row stays in edit.
void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(ui::Component*)
{
    db::Query& tabela = *MainTable;
    if (detailgrid::EmEdicao(tabela)) {
        // Grava comes before the description is read, so the name passed on is the stored one.
        // Edit then puts the row back into the state the user left it in; a row that was only
        // being viewed skips both.
        Grava();
        tabela.Edit();
    }
    const QString descricao = tabela.FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed();
    if (descricao.isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"),
            ui::mtError, ui::mbOK);
        // A description of blanks alone counts as empty after trimming. Abort leaves the handler
        // here, so AbreEditor is not reached.
        throw ui::Abort();
    }
    AbreEditor(descricao);
}
