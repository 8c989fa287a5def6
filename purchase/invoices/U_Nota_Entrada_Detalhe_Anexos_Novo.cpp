/*
 * Edits one attachment of an entry invoice through controls bound to the caller's record. Choosing
 * a file writes its bare name to the record and keeps the full path in arquivoAnexado.
 * GravaArquivoAnexo later turns such a path into the bytes of ARQUIVO, posts them and clears the
 * path, so a path that is not empty marks content still to be written.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "platform/db/Field.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/SubformularioNota.h"

using namespace subformulario;

QString NomeArquivoSemPasta(const QString& caminho)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name is returned whole by mid(0).
    // For "C:\tmp\a.pdf" the last bar is at 6 and mid(7) gives "a.pdf".
    const qsizetype barra = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.mid(barra + 1);
}

void GravaArquivoAnexo(db::Dataset& anexos, QString& arquivoAnexado)
{
    // No file was chosen, as when only the description changed; the stored content stays as it is.
    if (arquivoAnexado.isEmpty())
        return;
    const QByteArray conteudo = sys::readFileBytes(arquivoAnexado);
    if (anexos.State() != db::DataSetState::Edit && anexos.State() != db::DataSetState::Insert)
        anexos.Edit();
    anexos.FieldByName(QStringLiteral("ARQUIVO"))->SetAsBytes(conteudo);
    anexos.Post();
    // Cleared after Post, so a failed Post keeps the path for another try and a second call does
    // not write the file again.
    arquivoAnexado.clear();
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
    // A path left from an earlier showing would otherwise be attached to this record.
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
    if (escolha.isEmpty())
        return;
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
