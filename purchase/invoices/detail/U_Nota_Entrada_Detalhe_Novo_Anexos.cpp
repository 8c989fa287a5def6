/*
 * Shows the files attached to an incoming invoice and to its titles in a grid, and lets the user
 * add, change, delete or open them. The wiring step must run before any click, since it creates
 * the record form the handlers call. Buttons, menu items and double-click end in the same three
 * handlers, which save a pending invoice header, hand the query to the record form and then reopen
 * the list. During that work the query's events fill and check the row, and the form's commit
 * callback stores the file itself. Opening a file goes straight from the current row to a
 * temporary copy.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Anexos.h"

#include <initializer_list>
#include <utility>

#include "frame/AnexosNota.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

// Only passes its arguments to the base; the controls are built by their member initialisers,
// which use the owner and parent held there. Nothing is bound until monta() runs.
DetalheNotaAnexos::DetalheNotaAnexos(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaAnexos::monta()
{
    tabAnexos.SetCaption(QStringLiteral("Anexos"));
    view_Anexos.SetDataSource(&DS_NotaEntradaAnexos);
    // Read-only columns: an attachment changes only through its buttons.
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = { { &view_AnexosORIGEM, "Origem" },
        { &view_AnexosDESCRICAO, "Descrição" }, { &view_AnexosNOME_ARQUIVO, "Arquivo" } };
    for (const auto& [coluna, titulo] : colunas) {
        // The field name is the column's component name without the view's name:
        // "view_AnexosORIGEM" minus the 11 characters of "view_Anexos" gives "ORIGEM". Renaming
        // the view or a column therefore changes which field is shown.
        coluna->SetFieldName(coluna->Name().mid(view_Anexos.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    botao(B_AdicionaAnexos, QStringLiteral("Adiciona Anexo"), "novo");
    botao(B_ModificaAnexos, QStringLiteral("Modifica Anexo"), "altera");
    botao(B_ExcluiAnexos, QStringLiteral("Exclui Anexo"), "exclui");
    Q_NotaEntradaAnexos.SQL().Assign(anexosnota::sqlAnexosNotaETitulos());
    Upd_NotaEntradaAnexos.SetName(QStringLiteral("Upd_NotaEntradaAnexos"));
    // Only four columns are written. TIPO, ORIGEM and ID_ANEXO are also set on a new row, but they
    // serve the list and are not part of this statement.
    Upd_NotaEntradaAnexos.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral("  (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO)"),
        QStringLiteral(
            "VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)") });
    // The row is found by its OLD_ key, the value it had before the edit, and neither the key nor
    // the owning invoice is changed.
    Upd_NotaEntradaAnexos.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral("   SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS") });
    Upd_NotaEntradaAnexos.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS") });
    Q_NotaEntradaAnexos.SetUpdateObject(&Upd_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    Q_NotaEntradaAnexos.AfterInsert = [this](db::Dataset& d) { Q_NotaEntradaAnexosAfterInsert(d); };
    Q_NotaEntradaAnexos.BeforePost = [this](db::Dataset& d) { Q_NotaEntradaAnexosBeforePost(d); };
    Q_NotaEntradaAnexos.AfterScroll = [this](db::Dataset& d) { Q_NotaEntradaAnexosAfterScroll(d); };
    view_AnexosDESCRICAO.SetProperties(&m_memoDescricao);
    m_linkArquivo.OnStartClick
        = ui::bind(this, &DetalheNotaAnexos::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick);
    view_AnexosNOME_ARQUIVO.SetProperties(&m_linkArquivo);
    view_Anexos.OnDblClick = ui::bind(this, &DetalheNotaAnexos::view_AnexosDblClick);
    grd_Anexos.SetPopupMenu(&PopupMenuAnexos);
    Adiciona.SetCaption(QStringLiteral("Adiciona"));
    Adiciona.SetShortCut(QStringLiteral("Ins"));
    Modifica.SetCaption(QStringLiteral("Modifica"));
    Modifica.SetShortCut(QStringLiteral("Alt+Enter"));
    Exclui.SetCaption(QStringLiteral("Exclui"));
    Exclui.SetShortCut(QStringLiteral("Ctrl+Del"));
    Adiciona.OnClick = ui::bind(this, &DetalheNotaAnexos::B_AdicionaAnexosClick);
    Modifica.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ModificaAnexosClick);
    Exclui.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ExcluiAnexosClick);
    B_AdicionaAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_AdicionaAnexosClick);
    B_ModificaAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ModificaAnexosClick);
    B_ExcluiAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ExcluiAnexosClick);
    // The record form shares this page's data source, so it works on the row that is current in
    // the grid.
    F_Nota_Entrada_Detalhe_Anexos_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Anexos_Novo>(m_dono, DS_NotaEntradaAnexos);
    F_Nota_Entrada_Detalhe_Anexos_Novo->OnCommit
        = [this](bool exclusao) { Q_NotaEntradaAnexosAfterPost(exclusao); };
}

void DetalheNotaAnexos::posiciona()
{
    // Each button starts 84 after the previous one, its width of 80 plus a gap of 4: 4, 88, 172.
    em(B_AdicionaAnexos, 4, 4, 80);
    em(B_ModificaAnexos, 88, 4, 80);
    em(B_ExcluiAnexos, 172, 4, 80);
    grd_Anexos.SetAlign(ui::alClient);
}

void DetalheNotaAnexos::abre()
{
    m_form.reabreComChave(Q_NotaEntradaAnexos);
}

void DetalheNotaAnexos::ativa()
{
    // With the query closed or the field absent the pointer stays null, and the row then counts as
    // not the invoice's own.
    const db::Field* tipo
        = Q_NotaEntradaAnexos.Active() ? Q_NotaEntradaAnexos.FindField(QStringLiteral("TIPO")) : nullptr;
    // "N" is the same mark the insert handler gives to new rows. An empty list also disables both
    // buttons, while the add button is left as it was.
    const bool propria = tipo && !Q_NotaEntradaAnexos.IsEmpty() && tipo->AsString() == QLatin1String("N");
    B_ModificaAnexos.SetEnabled(propria);
    B_ExcluiAnexos.SetEnabled(propria);
}

// Only the invoice's own attachments change here; a closed, cancelled or denied invoice keeps the
// enabling its lock gave.
void DetalheNotaAnexos::Q_NotaEntradaAnexosAfterScroll(db::Dataset&)
{
    if (!situacaoFinal(m_form.situacao()))
        ativa();
}

void DetalheNotaAnexos::Q_NotaEntradaAnexosBeforePost(db::Dataset& DataSet)
{
    // A missing field counts as blank, and so does text made only of spaces.
    const auto vazio = [&](const char* campo) {
        const db::Field* f = DataSet.FindField(QString::fromLatin1(campo));
        return !f || f->AsString().trimmed().isEmpty();
    };
    // The exception leaves the handler before the row is posted. It also ends the checks, so a row
    // lacking both values reports only the missing file.
    const auto recusa = [](const char* texto) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtError, ui::mbOK);
        throw ui::Abort();
    };
    if (vazio("NOME_ARQUIVO"))
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (vazio("DESCRICAO"))
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
}

// The row was written by the record form's transaction; the chosen file goes with it, and a row
// changed without a new file keeps the one stored.
void DetalheNotaAnexos::Q_NotaEntradaAnexosAfterPost(bool exclusao)
{
    // After a deletion there is no row to attach a file to. Otherwise the current row must still
    // be the one just written, as its key decides where the file goes.
    if (!exclusao)
        GravaArquivoAnexo(
            Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->AsFloat(),
            F_Nota_Entrada_Detalhe_Anexos_Novo->arquivoAnexado);
}

void DetalheNotaAnexos::view_AnexosDblClick(ui::Component* Sender)
{
    // The button's handler repeats its own checks, so a double-click on a title's row or on an
    // empty grid changes nothing.
    B_ModificaAnexosClick(Sender);
}

// The stored file is copied under its plain name into a folder of its own and opened by the desktop;
// a program or script is opened only when the person confirms.
void DetalheNotaAnexos::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component*)
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    // TIPO and ID_ANEXO together identify the stored file, because the list mixes two sources.
    // Titles' files can thus be opened here although they cannot be changed.
    const anexosnota::ArquivoAnexo arquivo
        = anexosnota::leAnexoNotaOuTitulo(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString(),
            Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->AsFloat());
    // An empty name means there is nothing to open, and the click ends silently.
    if (!arquivo.nome.isEmpty())
        anexosnota::abreCopiaTemporaria(arquivo.nome, arquivo.conteudo);
}

void DetalheNotaAnexos::Q_NotaEntradaAnexosAfterInsert(db::Dataset& DataSet)
{
    // The key is drawn when the row is inserted, not when it is saved, so it is already known when
    // the file is stored. The same number goes into ID_ANEXO: a key of 57 gives 57 in both, which
    // lets the link find the file of an own attachment.
    const double id = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS"));
    DataSet.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetAsFloat(id);
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    DataSet.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("N"));
    DataSet.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("Nota Entrada"));
    DataSet.FieldByName(QStringLiteral("ID_ANEXO"))->SetAsFloat(id);
}

void DetalheNotaAnexos::B_AdicionaAnexosClick(ui::Component*)
{
    // The menu item and its shortcut also arrive here and are not disabled themselves, so the
    // button's state is the gate for all of them.
    if (!B_AdicionaAnexos.Enabled())
        return;
    m_form.verificaNotaEditavel();
    // A header still being inserted or edited is saved first, since the new attachment row refers
    // to the invoice by its key.
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
    // The list is reopened whatever the outcome in the record form, so the grid shows what the
    // database holds.
    abre();
}

void DetalheNotaAnexos::B_ModificaAnexosClick(ui::Component*)
{
    // The button's state follows the current row, so this test also keeps out rows that belong to
    // titles.
    if (!B_ModificaAnexos.Enabled() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
    abre();
}

void DetalheNotaAnexos::B_ExcluiAnexosClick(ui::Component*)
{
    // Ctrl+Del reaches this point even when the button is disabled, so the state and the presence
    // of a row are tested again.
    if (!B_ExcluiAnexos.Enabled() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos, true, 0);
    abre();
}
