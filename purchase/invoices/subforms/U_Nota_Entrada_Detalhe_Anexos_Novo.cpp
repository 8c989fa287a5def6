/*
 * Edits one attachment row of the invoice in two stages. Choosing a file puts its bare name in the
 * row and its full path in arquivoAnexado. GravaArquivoAnexo later writes the contents with an
 * UPDATE, so the row must already be in the table under its key. Each time the form is shown the
 * path is emptied, which ties a chosen file to the row being edited.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "frame/AnexosNota.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

QString NomeArquivoSemPasta(const QString& caminho)
{
    return anexosnota::nomeSemPasta(caminho);
}

void GravaArquivoAnexo(double idNotaEntradaAnexos, QString& arquivoAnexado)
{
    // The key's name is passed apart from the text and has to match the parameter in the WHERE
    // line.
    anexosnota::gravaArquivoAnexo(
        { QStringLiteral("UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
            QStringLiteral("   SET ARQUIVO = :ARQUIVO"),
            QStringLiteral(" WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_NOTA_ENTRADA_ANEXOS") },
        QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"), idNotaEntradaAnexos, arquivoAnexado);
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(
    ui::Component* AOwner, db::DataSource& registro)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"))
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Anexos_Novo"));
    SetCaption(QStringLiteral("Detalhes Anexos"));
    Label1.SetCaption(QStringLiteral("Arquivo"));
    Label2.SetCaption(QStringLiteral("Descrição"));
    edtArquivo.SetDataSource(&registro);
    edtArquivo.SetDataField(QStringLiteral("NOME_ARQUIVO"));
    // The name comes from B_AnexoClick, not from typing, so it keeps matching the path held in
    // arquivoAnexado.
    edtArquivo.SetReadOnly(true);
    edtArquivo.SetColor(ui::clMenu);
    edtDescricao.SetDataSource(&registro);
    edtDescricao.SetDataField(QStringLiteral("DESCRICAO"));
    edtDescricao.SetMaxLength(250);
    Label1.SetBounds(8, 40, 60, 17);
    edtArquivo.SetBounds(70, 36, 330, 21);
    B_Anexo.SetBounds(402, 36, 22, 21);
    Label2.SetBounds(8, 66, 60, 17);
    edtDescricao.SetBounds(70, 62, 354, 80);
    SetActiveControl(&edtArquivo);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow);
    B_Anexo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick);
    ligaF3(edtArquivo, B_Anexo);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick);
    DoCreate();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow(ui::Component* Sender)
{
    // A path left from an earlier row would otherwise be stored in this one.
    arquivoAnexado.clear();
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGridBase::FormShow(Sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(ui::Component*)
{
    ui::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("*.*");
    const QStringList escolha = ui::OpenFileDialog(opcoes);
    // Cancelling the dialog leaves both the row's file name and any path chosen before as they
    // were.
    if (escolha.isEmpty())
        return;
    // The full path stays in memory because the row receives only the name, which is not enough to
    // read the file later.
    arquivoAnexado = escolha.front();
    grava(*MainTable, "NOME_ARQUIVO", NomeArquivoSemPasta(arquivoAnexado));
    if (edtDescricao.CanFocus())
        edtDescricao.SetFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(ui::Component* Sender)
{
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGridBase::B_NovoClick(Sender);
}
