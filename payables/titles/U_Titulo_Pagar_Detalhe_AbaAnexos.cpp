// The title form's "Anexos": the files attached to the title with their add, modify and delete, the
// checks of an attachment's post, the file stored in the save's transaction, and a stored file read
// through a connection of its own and opened from a private folder.

#include <memory>

#include "frame/AnexosNota.h"
#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/AnexosTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// Keeps the title's attachments in a cached-update dataset whose rows are edited through a
// separate record form, while the file content travels apart from them. montaAnexos wires the
// queries, buttons, grid and record form, and has to run before reabreAnexos, which loads the rows
// of the current title. Each opening of the list sets which buttons are usable, and the click
// handlers rely on those states. The post checks refuse a row with no file or description, and the
// record form's commit then stores the file. Clicking a file name reads the content through
// DB_Anexos, a second connection opened for that read and closed after it.
db::Field& campo(const db::Dataset& d, const char* nome)
{
    // The result is dereferenced at once, so nome has to be a column that the dataset's SQL really
    // returns.
    return *d.FieldByName(QString::fromLatin1(nome));
}

} // namespace

void TF_Titulo_Pagar_Detalhe::montaAnexos()
{
    // ARQUIVO, the file content, is left out of the list on purpose of size: the rows load without
    // their files, and a file is read only when its link is clicked.
    Q_TituloPagarAnexos.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #4044*/ A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, "
              "A.NOME_ARQUIVO"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_ANEXOS A"),
            QStringLiteral(" WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR") });
    UPD_TituloPagarAnexos.SetName(QStringLiteral("UPD_TituloPagarAnexos"));
    UPD_TituloPagarAnexos.InsertSQL().Assign(
        { QStringLiteral("INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_ANEXOS"),
            QStringLiteral("  (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)"),
            QStringLiteral(
                "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)") });
    // The WHERE uses the OLD_ value, the key as it was before the edit, so the row is still found
    // if the key itself changes. ARQUIVO is not among the columns set, so changing a description
    // leaves the stored file as it is.
    UPD_TituloPagarAnexos.ModifySQL().Assign({ QStringLiteral(
                                                   "UPDATE /*PRG #4044*/ NORVA_FIN.TITULO_PAGAR_ANEXOS"),
        QStringLiteral("   SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR = "
                       ":SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral("       DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"),
        QStringLiteral(" WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS") });
    UPD_TituloPagarAnexos.DeleteSQL().Assign(
        { QStringLiteral("DELETE /*PRG #4044*/ FROM NORVA_FIN.TITULO_PAGAR_ANEXOS"),
            QStringLiteral(" WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS") });
    Q_TituloPagarAnexos.SetUpdateObject(&UPD_TituloPagarAnexos);
    // With cached updates a post stays in the dataset until the updates are applied, and they then
    // go out through the three statements of UPD_TituloPagarAnexos.
    Q_TituloPagarAnexos.SetCachedUpdates(true);
    Q_TituloPagarAnexos.AfterOpen = [this](db::Dataset& d) { Q_TituloPagarAnexosAfterOpen(d); };
    Q_TituloPagarAnexos.AfterInsert = [this](db::Dataset& d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos.BeforePost = [this](db::Dataset& d) { Q_TituloPagarAnexosBeforePost(d); };

    using Self = TF_Titulo_Pagar_Detalhe;
    Panel17.SetAlign(ui::alRight);
    Panel17.SetWidth(96);
    // Each entry sets up a button and its menu item together, so both carry the same action, while
    // only the button takes the hint and only the menu item the shortcut.
    const std::tuple<ui::SpeedButton*, ui::MenuItem*, const char*, const char*, const char*> acoes[]
        = { { &B_AdicionaAnexos, &MenuItem4, "&Adiciona", "Adiciona Anexo", "Ins" },
              { &B_ModificaAnexos, &MenuItem5, "&Modifica", "Modifica Anexo", "Alt+Enter" },
              { &B_ExcluiAnexos, &MenuItem7, "E&xclui", "Exclui Anexo", "Ctrl+Del" } };
    // The buttons stack at tops 4, 32 and 60: 24 high with a gap of 4.
    int y = 4;
    for (const auto& [botao, item, caption, dica, atalho] : acoes) {
        botao->SetCaption(QString::fromUtf8(caption));
        botao->SetHint(QString::fromUtf8(dica));
        botao->SetShowHint(true);
        botao->SetBounds(4, y, 88, 24);
        y += 28;
        // The menu's delete uses another accelerator letter than the button. The comparison goes
        // through string_view so that the text is compared, not the pointer.
        item->SetCaption(
            caption == std::string_view("E&xclui") ? QStringLiteral("&Exclui") : QString::fromUtf8(caption));
        item->SetShortCut(QString::fromLatin1(atalho));
    }
    B_AdicionaAnexos.OnClick = ui::bind(this, &Self::B_AdicionaAnexosClick);
    B_ModificaAnexos.OnClick = ui::bind(this, &Self::B_ModificaAnexosClick);
    B_ExcluiAnexos.OnClick = ui::bind(this, &Self::B_ExcluiAnexosClick);
    // The menu items share the buttons' handlers, which test the button's enabled state, so a
    // shortcut obeys the same conditions as a click.
    MenuItem4.OnClick = ui::bind(this, &Self::B_AdicionaAnexosClick);
    MenuItem5.OnClick = ui::bind(this, &Self::B_ModificaAnexosClick);
    MenuItem7.OnClick = ui::bind(this, &Self::B_ExcluiAnexosClick);
    cxGridAnexos.SetAlign(ui::alClient);
    cxGridAnexos.SetPopupMenu(&PopupMenu7);
    cxGridAnexosDBTV.SetDataSource(&DS_TituloPagarAnexos);
    const std::tuple<ui::GridDBColumn*, const char*, const char*, int> colunas[]
        = { { &cxGridAnexosDBTVDESCRICAO, "DESCRICAO", "Descrição", 420 },
              { &cxGridAnexosDBTVNOME_ARQUIVO, "NOME_ARQUIVO", "Arquivo", 260 } };
    for (const auto& [coluna, nome, caption, largura] : colunas) {
        coluna->SetFieldName(QString::fromLatin1(nome));
        coluna->SetCaption(QString::fromUtf8(caption));
        coluna->SetWidth(largura);
        // Cells are not edited in place; a row changes only through the record form, which a
        // double click on the grid also opens.
        coluna->SetEditing(false);
    }
    cxGridAnexosDBTVDESCRICAO.SetProperties(&m_memoDescricaoAnexo);
    m_linkArquivoAnexo.OnStartClick = ui::bind(this, &Self::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick);
    cxGridAnexosDBTVNOME_ARQUIVO.SetProperties(&m_linkArquivoAnexo);
    cxGridAnexosDBTV.OnDblClick = ui::bind(this, &Self::B_ModificaAnexosClick);

    DB_Anexos.DriverName = QStringLiteral("ORACLE");
    // The handler must be in place before the first Open, because it prepares the session that the
    // file is read in.
    DB_Anexos.AfterConnect = [this](db::Database& d) { DB_AnexosAfterConnect(d); };
    F_Titulo_Pagar_Detalhe_Anexos
        = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos>(this, DS_TituloPagarAnexos);
    // The chosen file is stored with its row, in the record form's transaction.
    F_Titulo_Pagar_Detalhe_Anexos->OnCommit = [this](bool exclusao) {
        // A delete has no file to store. Otherwise the file goes to the row the dataset stands on,
        // so the dataset must still be on the saved row when OnCommit runs.
        if (!exclusao)
            GravaArquivoAnexoTitulo(campo(Q_TituloPagarAnexos, "ID_TITULO_PAGAR_ANEXOS").AsFloat(),
                F_Titulo_Pagar_Detalhe_Anexos->arquivoAnexado);
    };
}

// The query is closed before its parameter changes, so that the new opening reads the rows of the
// current title. Opening also runs Q_TituloPagarAnexosAfterOpen, which refreshes the buttons.
void TF_Titulo_Pagar_Detalhe::reabreAnexos()
{
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    Q_TituloPagarAnexos.Open();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(db::Dataset& DataSet)
{
    // Adding is possible on an empty list, while modifying and deleting need at least one row.
    const bool temAnexos = !DataSet.IsEmpty();
    B_AdicionaAnexos.SetEnabled(true);
    MenuItem4.SetEnabled(true);
    for (ui::SpeedButton* b : { &B_ModificaAnexos, &B_ExcluiAnexos })
        b->SetEnabled(temAnexos);
    MenuItem5.SetEnabled(temAnexos);
    MenuItem7.SetEnabled(temAnexos);
}

// The key is taken at insert rather than at save, so the file can be stored under it in OnCommit.
// The title's key is copied from the current title, which is why B_AdicionaAnexosClick saves a new
// title first.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(db::Dataset& DataSet)
{
    campo(DataSet, "ID_TITULO_PAGAR_ANEXOS")
        .SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").SetValue(valorTitulo("SEQUENCIAL_TITULO_PAGAR"));
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(db::Dataset& DataSet)
{
    // Shows the reason, then throws Abort to stop the post, so the row stays unposted and the user
    // can correct it.
    const auto recusa = [](const char* texto) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtError, ui::mbOK);
        throw ui::Abort();
    };
    // The file is checked before the description, and with both missing only the first message
    // appears. Names made of blanks alone count as missing.
    if (campo(DataSet, "NOME_ARQUIVO").AsString().trimmed().isEmpty())
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (campo(DataSet, "DESCRICAO").AsString().trimmed().isEmpty())
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(ui::Component*)
{
    db::Query& t = titulo();
    // Puts the title back into edit unless it is already there or v_nota_entrada_fechado is set.
    const auto emEdicaoSeAberta = [this, &t] {
        if (!v_nota_entrada_fechado && !emEdicao())
            t.Edit();
    };
    if (B_AdicionaAnexos.Enabled()) {
        // An attachment always refers to a stored title.
        if (t.State() == db::DataSetState::Insert) {
            // Saving can leave the title out of edit state, so it is put back before the
            // attachment is added.
            gravaTitulo();
            if (!emEdicao())
                t.Edit();
        }
        if (emEdicao())
            F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
        emEdicaoSeAberta();
    }
    emEdicaoSeAberta();
    reabreAnexos();
}

// A failure on the way is shown as it is; the title is not saved a second time.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(ui::Component*)
{
    // The grid's double click arrives here too, whatever the state of the button, so the button,
    // the query and the presence of a row are all checked.
    if (!B_ModificaAnexos.Enabled() || !Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty())
        return;
    db::Query& t = titulo();
    // Pending changes of the title are saved first and the title is then reopened for edit, so the
    // attachment is changed on a title already stored.
    if (emEdicao())
        gravaTitulo();
    if (!emEdicao())
        t.Edit();
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
}

// The base form's rights govern the delete; the tab asks for no other.
void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(ui::Component*)
{
    if (B_ExcluiAnexos.Enabled() && Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty())
        F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    // The list is read again even when nothing was deleted, which also refreshes the button
    // states.
    reabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component*)
{
    if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty())
        return;
    const double id = campo(Q_TituloPagarAnexos, "ID_TITULO_PAGAR_ANEXOS").AsFloat();
    // The buffer is sized from the attachment read, so that no file is cut.
    auto tamanho = NovaQuery(
        { "  SELECT /*PRG #4044*/ NVL(ROUND(DBMS_LOB.GETLENGTH(TPA.ARQUIVO)/1024/1024,0),0) TAMANHO ",
            "    FROM NORVA_FIN.TITULO_PAGAR_ANEXOS TPA",
            "   WHERE TPA.ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS" },
        { { "ID_TITULO_PAGAR_ANEXOS", id } });
    tamanho->Open();
    // The query gives whole megabytes: a file of 2.6 MB gives 3, one of 300 KB or with no content
    // gives 0. A missing row is passed as -1, so bufferAnexoKB can tell it from a small file.
    const int kb = titulos::bufferAnexoKB(tamanho->IsEmpty() ? -1 : tamanho->Fields(0)->AsInteger());
    // The connection is closed before its parameters change, so the Open below starts with the
    // buffer sizes of this file. Server and login are copied from the shared connection.
    DB_Anexos.Close();
    const db::Database& compartilhada = db::Database::byName(QString::fromLatin1(kDataBase));
    for (const char* nome : { "SERVER NAME", "DEFAULT COMPANY", "USER NAME", "PASSWORD" })
        DB_Anexos.Params().SetValues(QString::fromLatin1(nome), compartilhada.Params().Values(nome));
    DB_Anexos.Params().SetValues(QStringLiteral("BLOB SIZE"), QString::number(kb));
    DB_Anexos.Params().SetValues(QStringLiteral("BLOBS TO CACHE"), QString::number(kb));
    // The connector is created on the first use and kept for later reads.
    if (!DB_Anexos.connector && DataModule_Library)
        DB_Anexos.connector = DataModule_Library->ConectorProprio(DB_Anexos.DatabaseName());
    // Closes the connection on each way out, including the early return and an exception. It is
    // declared before q, so q is destroyed first and the connection closes after it.
    struct Desconecta {
        db::Database& d;
        ~Desconecta() { d.Close(); }
    } desconecta { DB_Anexos };
    DB_Anexos.Open();
    db::Query q { DB_Anexos.DatabaseName() };
    q.SQL().Add(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM NORVA_FIN.TITULO_PAGAR_ANEXOS WHERE "
                               "ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
    q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->SetAsFloat(id);
    q.Open();
    // This session sees only committed rows, so an attachment still inside the form's open
    // transaction is not found here and nothing is opened.
    if (q.IsEmpty())
        return;
    anexosnota::abreCopiaTemporaria(
        titulos::nomeLocalAnexo(campo(q, "NOME_ARQUIVO").AsString()), campo(q, "ARQUIVO").AsBytes());
}

// The role is taken on with the installation's role password, which stays out of every message;
// the session company is not set on this connection.
void TF_Titulo_Pagar_Detalhe::DB_AnexosAfterConnect(db::Database& sender)
{
    // An enabled role belongs to its session, so this runs again on each connect of DB_Anexos.
    HabilitaPapelAplicacao(sender);
    db::Query q(sender.DatabaseName());
    q.SQL().Assign(
        { QStringLiteral("BEGIN"), QStringLiteral("NORVA.SET_NLS_PARAMETERS;"), QStringLiteral("END;") });
    q.ExecSQL();
}

// The viewer is shown only when abre reports something to show; otherwise a warning takes the
// place of an empty window. The dialog is modal, so the viewer lives until the user closes it.
void TF_Titulo_Pagar_Detalhe::mostraAnexosNotaEntrada(double sequencialNotaEntrada)
{
    auto viewer = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
    if (viewer->abre(sequencialNotaEntrada))
        viewer->ShowModal();
    else
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::mtWarning, ui::mbOK);
}
