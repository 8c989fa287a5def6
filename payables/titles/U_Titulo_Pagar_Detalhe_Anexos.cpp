/*
 * Handles the files attached to payable titles through two forms: one edits a single attachment
 * record, the other lists the attachments of an incoming invoice and its titles and opens the one
 * clicked. In the first form, choosing a file writes its name to the record, while the full path
 * waits in arquivoAnexado. GravaArquivoAnexoTitulo later uses that path to fill ARQUIVO, so the
 * attachment row must already have its key by then. In the second form, abre has to load the query
 * before a click on a file name can open anything.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "frame/AnexosNota.h"
#include "frame/U_NORVA.h"
#include "payables/titles/AnexosTitulo.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

namespace {

constexpr int kF3 = 114;

} // namespace

void GravaArquivoAnexoTitulo(double idTituloPagarAnexos, QString& arquivoAnexado)
{
    // The statement and the key's name go in separately, so the name passed here must stay the
    // same as the parameter in the WHERE clause.
    anexosnota::gravaArquivoAnexo(
        { QStringLiteral("UPDATE /*PRG #4044*/ NORVA_FIN.TITULO_PAGAR_ANEXOS"),
            QStringLiteral("   SET ARQUIVO = :ARQUIVO"),
            QStringLiteral(" WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS") },
        QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), idTituloPagarAnexos, arquivoAnexado);
}

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(
    ui::Component* AOwner, db::DataSource& registro)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"))
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    SetBounds(0, 0, 450, 200);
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
    B_Anexo.SetCaption(QStringLiteral("..."));
    B_Anexo.SetBounds(402, 36, 22, 21);
    Label2.SetBounds(8, 66, 60, 17);
    edtDescricao.SetBounds(70, 62, 354, 80);
    SetActiveControl(&edtArquivo);
    using Self = TF_Titulo_Pagar_Detalhe_Anexos;
    OnShow = ui::bind(this, &Self::FormShow);
    B_Anexo.OnClick = ui::bind(this, &Self::B_AnexoClick);
    // F3 chooses the file whatever the button's state.
    edtArquivo.OnKeyDown = [this](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == kF3)
            B_AnexoClick(&B_Anexo);
    };
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);
    // DoCreate comes last, when the data bindings and event handlers are already in place.
    DoCreate();
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(ui::Component* Sender)
{
    // The path belongs to one opening of the form. Without this reset, a file chosen in an earlier
    // opening could be stored in the attachment saved next.
    arquivoAnexado.clear();
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGridBase::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(ui::Component*)
{
    ui::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("*.*");
    const QStringList escolha = ui::OpenFileDialog(opcoes);
    // Cancelling the dialog leaves the earlier choice, its path and the record as they were.
    if (escolha.isEmpty())
        return;
    arquivoAnexado = escolha.front();
    if (edtDescricao.CanFocus())
        edtDescricao.SetFocus();
    db::Dataset& d = *MainTable;
    // A record being browsed has to enter edit mode before its field can be set; one being
    // inserted or edited already accepts the change.
    if (d.State() == db::DataSetState::Browse)
        d.Edit();
    d.FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(anexosnota::nomeSemPasta(arquivoAnexado));
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(ui::Component* Sender)
{
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGridBase::B_NovoClick(Sender);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    ui::Component* AOwner)
    : TF_Single_Form(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"))
{
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    SetBounds(0, 0, 640, 320);
    SetPosition(ui::poScreenCenter);
    // The statement has to supply the SEQUENCIAL_NOTA_ENTRADA parameter that abre sets, the three
    // columns bound below, and the TIPO and ID_ANEXO that the click handler reads.
    Q_NotaEntradaAnexos.SQL().Assign(anexosnota::sqlAnexosNotaETitulos());
    cxGridAnexos.SetAlign(ui::alClient);
    cxGridAnexosDBTV.SetDataSource(&DS_NotaEntradaAnexos);
    const std::tuple<ui::GridDBColumn*, const char*, const char*, int> colunas[]
        = { { &cxGridAnexosDBTVORIGEM, "ORIGEM", "Origem", 160 },
              { &cxGridAnexosDBTVDESCRICAO, "DESCRICAO", "Descrição", 260 },
              { &cxGridAnexosDBTVNOME_ARQUIVO, "NOME_ARQUIVO", "Arquivo", 180 } };
    for (const auto& [coluna, campo, titulo, largura] : colunas) {
        coluna->SetFieldName(QString::fromLatin1(campo));
        // Captions are read as UTF-8 because "Descrição" has accented letters; the field names are
        // plain ASCII, so Latin-1 is enough for them.
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetWidth(largura);
        coluna->SetEditing(false);
    }
    cxGridAnexosDBTVDESCRICAO.SetProperties(&m_memoDescricao);
    m_linkArquivo.OnStartClick = ui::bind(
        this, &TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick);
    cxGridAnexosDBTVNOME_ARQUIVO.SetProperties(&m_linkArquivo);
    DoCreate();
}

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::abre(double sequencialNotaEntrada)
{
    // The query is closed first so that reopening it runs with the new invoice number instead of
    // keeping the previous invoice's rows.
    Q_NotaEntradaAnexos.Close();
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(sequencialNotaEntrada);
    Q_NotaEntradaAnexos.Open();
    return !Q_NotaEntradaAnexos.IsEmpty();
}

// The file goes, like the title's own, under its adjusted plain name into a private folder of its own.
void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(
    ui::Component*)
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    // The list mixes invoice and title attachments, so ID_ANEXO is passed together with TIPO to
    // identify the one to read.
    const anexosnota::ArquivoAnexo arquivo
        = anexosnota::leAnexoNotaOuTitulo(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString(),
            Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->AsFloat());
    // An attachment that comes back without a name opens nothing, and no message is shown.
    if (!arquivo.nome.isEmpty())
        anexosnota::abreCopiaTemporaria(
            titulos::nomeLocalAnexo(anexosnota::nomeSemPasta(arquivo.nome)), arquivo.conteudo);
}
