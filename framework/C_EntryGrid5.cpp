/*
 * Builds the list form's tool bar, captions and two cached queries, then keeps its buttons in step
 * with MainTable. Showing the form opens the criteria query, reads the user's rights and only then
 * opens MainTable, since the button states depend on both rights and rows. MainTable's open, post
 * and delete events all lead back to Ativa_Desativa_Botoes. The filter dialog lives for one click
 * only, so its criteria rows are copied in from Q_Criterio_Filtro2 before it runs and copied back
 * when it is accepted. Closing the form closes the criteria query, while MainTable stays open
 * until the destructor runs.
 */
#include "framework/C_EntryGrid5.h"

#include <memory>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/ClausulasSQL.h"
#include "framework/DetailGridComum.h"
#include "framework/EntryGridComum.h"
#include "framework/TF_Global_Form.h"
#include "framework/TeclaEnter.h"
#include "framework/U_Listagem5.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace {

i18n::Texts textos(const char* pt, const char* es, const char* en)
{
    return { QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en) };
}

} // namespace

// Closing and reopening empties the destination only if its own SQL returns no rows, as that of
// Q_Criterio_Filtro2 does with WHERE 1 = 0. The source cursor is moved and is left at the end, and
// an empty source leaves the destination open with nothing added.
void CopiaRegistrosQuery(db::Dataset& origem, db::Dataset& destino)
{
    destino.Close();
    destino.Open();
    origem.First();
    while (!origem.Eof()) {
        destino.Append();
        // The shorter row sets the limit: with 5 fields in one dataset and 7 in the other,
        // positions 0 to 4 are copied. Names are not compared, so both queries must list their
        // columns in the same order.
        const int campos = std::min(origem.FieldCount(), destino.FieldCount());
        for (int i = 0; i < campos; ++i)
            destino.Fields(i)->SetValue(origem.Fields(i)->Value());
        destino.Post();
        origem.Next();
    }
}

TF_EntryGrid5::TF_EntryGrid5(ui::Component* AOwner)
    : TF_EntryGrid5(AOwner, QStringLiteral("TF_EntryGrid5"))
{
    DoCreate();
}

TF_EntryGrid5::TF_EntryGrid5(ui::Component* AOwner, const QString& className)
    : TEntryGridBase(AOwner, className, { .larguraBotao = 65, .glifoAcima = true })
{
    SetPopupMenu(&PopupMenu1);

    Template_Panel1.SetAlign(ui::alTop);
    Template_Panel1.SetHeight(37);
    Panel_ToolBar.SetColor(ui::clWhite);
    Panel_ToolBar.SetAlign(ui::alClient);
    Panel_TopToolBar.SetHeight(5);
    Panel_TopToolBar.SetAlign(ui::alTop);
    Bevel_Panel.SetAlign(ui::alBottom);
    ToolBar1.SetAlign(ui::alTop);
    ToolBar1.SetButtonHeight(26);
    Template_Separator1.SetStyle(ui::tbsSeparator);
    configuraBotao(B_Novo, QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    configuraBotao(B_Altera, QStringLiteral("&Altera"));
    configuraBotao(B_Exclui, QStringLiteral("&Exclui"));
    Template_Separator2.SetStyle(ui::tbsDivider);
    configuraBotao(B_Localiza, QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    configuraBotao(B_Pesquisa_Principal, QStringLiteral("&Pesquisa"));
    B_Pesquisa_Principal.SetVisible(false);
    configuraBotao(B_Filtro, QStringLiteral("&Filtro"));
    configuraBotao(B_Print, QStringLiteral("&Imprime"));
    Template_Separator3.SetStyle(ui::tbsDivider);
    configuraBotao(B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    configuraMenuEHandlers();

    traduz();
    montaConsultas();

    // The handlers are lambdas that call virtual methods, so an override in a descendant is
    // reached although the binding is made here, before the descendant's constructor body runs.
    B_Localiza.OnClick = [this](ui::Component* Sender) { B_LocalizaClick(Sender); };
    OnClose = [this](ui::Component* Sender, ui::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TF_EntryGrid5::traduz()
{
    i18n::Translator& t = siLang_F_EntryGrid5;
    const struct {
        const char* botao;
        const char* item;
        i18n::Texts texto;
    } traducoes[] = {
        { "B_Novo", "Novo1", textos("&Novo", "&Nuevo", "&New") },
        { "B_Altera", "Altera1", textos("&Altera", "&Edita", "&Edit") },
        { "B_Exclui", "Exclui1", textos("&Exclui", "&Borra", "&Delete") },
        { "B_Filtro", "Filtro1", textos("&Filtro", "&Filtro", "&Filter") },
        { "B_Localiza", nullptr, textos("&Localiza", "En&contra", "&Find") },
        { "B_Print", "Imprime1", textos("&Imprime", "&Imprime", "&Print") },
        { "B_Sair", "Sair1", textos("&Sair", "&Salir", "E&xit") },
    };
    for (const auto& traducao : traducoes) {
        t.SetCaption(QString::fromLatin1(traducao.botao), traducao.texto);
        // B_Localiza has no entry in the popup menu, so its item is null and only the button gets
        // the caption.
        if (traducao.item)
            t.SetCaption(QString::fromLatin1(traducao.item), traducao.texto);
    }
    // B_PrintClick reads this message back by the same key to start the listing's title.
    t.SetMessage(QStringLiteral("IDS_0"), textos("Listagem ", "Listado", "Report"));
    if (DataModule_Library)
        t.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);
}

void TF_EntryGrid5::montaConsultas()
{
    MainTable.SetName(QStringLiteral("MainTable"));
    UPD_MainTable.SetName(QStringLiteral("UPD_MainTable"));
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UPD_MainTable);
    DS_MainTable.SetName(QStringLiteral("DS_MainTable"));
    MainTable.AfterOpen = [this](db::Dataset& DataSet) { MainTableAfterOpen(DataSet); };
    MainTable.AfterPost = [this](db::Dataset& DataSet) { MainTableAfterPost(DataSet); };
    MainTable.AfterDelete = [this](db::Dataset& DataSet) { MainTableAfterDelete(DataSet); };

    Q_Criterio_Filtro2.SetName(QStringLiteral("Q_Criterio_Filtro2"));
    // The casts give each column a type and a length although no row comes back; a criterion
    // value, for instance, has room for 40 characters.
    Q_Criterio_Filtro2.SQL().Assign({
        QStringLiteral("SELECT CAST(NULL AS VARCHAR2(2)) CONECTOR,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(30)) CAMPO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(15)) OPERADOR,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(40)) VALOR1,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(40)) VALOR2"),
        QStringLiteral("FROM DUAL"),
        QStringLiteral("WHERE 1 = 0"),
    });
    Upd_Criterio.SetName(QStringLiteral("Upd_Criterio"));
    // The three statements are bare SQL comments: the query gets an update object with text for
    // each operation, yet none of them names a table to write to.
    Upd_Criterio.ModifySQL().Add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio.InsertSQL().Add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio.DeleteSQL().Add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio_Filtro2.SetCachedUpdates(true);
    Q_Criterio_Filtro2.SetUpdateObject(&Upd_Criterio);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The descendant is gone: its handlers on the query must not run while it closes.
    MainTable.BeforeClose = nullptr;
    MainTable.AfterClose = nullptr;
    // Inside a destructor a virtual call stops at this class, so this runs
    // TF_EntryGrid5::FormDestroy and never an override.
    FormDestroy(this);
}

// Relies on NO_Insert and NO_Delete being current, hence the order in FormShow. With rows present
// and NO_Delete set, alter and print are enabled while delete is disabled. Hidden alter and print
// buttons keep whatever state they had.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo.SetEnabled(!NO_Insert);
    if (!MainTable.Active() || MainTable.IsEmpty()) {
        for (ui::SpeedButton* botao : { &B_Altera, &B_Exclui, &B_Print })
            if (botao->Visible())
                botao->SetEnabled(false);
    } else {
        for (ui::SpeedButton* botao : { &B_Altera, &B_Print })
            if (botao->Visible())
                botao->SetEnabled(true);
        if (NO_Delete)
            B_Exclui.SetEnabled(false);
        else if (B_Exclui.Visible())
            B_Exclui.SetEnabled(true);
    }
    // The menu items copy the finished button states, so this block has to stay after the branches
    // above.
    Novo1.SetEnabled(B_Novo.Enabled());
    Altera1.SetEnabled(B_Altera.Enabled());
    Exclui1.SetEnabled(B_Exclui.Enabled());
    Imprime1.SetEnabled(B_Print.Enabled());
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGridColumn* Column)
{
    CliqueTituloDaGrade(Column, TRegraClausulaWhere::SemWhere);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridDBTableView* Sender, ui::GridDBColumn* Column)
{
    if (!Sender || !Column)
        return;
    // The view registered on the form under the sender's name is preferred, and the sender itself
    // serves when none is found. A view whose dataset is not a db::Query is ignored, because there
    // is no SQL to reorder.
    auto* visao = find<ui::GridDBTableView>(Sender->Name());
    auto* query = dynamic_cast<db::Query*>((visao ? visao : Sender)->dataSet());
    if (!query)
        return;
    const QString campo = Column->FieldName();
    const QString direcao
        = Column->SortOrder() == ui::soAscending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    CliqueTituloQuery(*query, campo, TRegraClausulaWhere::SemWhere, direcao);
}

void TF_EntryGrid5::FormShow(ui::Component*)
{
    RegistraFormularioAtual(Name());
    Q_Criterio_Filtro2.Open();
    ui::application().ProcessMessages();
    // Rights come before the open, because AfterOpen already switches the buttons by them.
    leDireitos();
    MainTable.Open();
    // A descendant may override MainTableAfterOpen without calling the base, so the buttons are
    // set here in any case.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::Component*, ui::TCloseAction&)
{
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy(ui::Component*)
{
    MainTable.Close();
}

void TF_EntryGrid5::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Single_Form);
}

void TF_EntryGrid5::B_FiltroClick(ui::Component*)
{
    // The destructor of this local object deletes the dialog and clears the pointer on every way
    // out, an exception from the dialog included. F_FiltroGlobal2 is therefore non-null only while
    // this method runs.
    struct Libera {
        TF_EntryGrid5& form;
        ~Libera()
        {
            delete form.F_FiltroGlobal2;
            form.F_FiltroGlobal2 = nullptr;
        }
    } libera { *this };
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    // FormClose closes the criteria query, so it may need opening again before its rows can be
    // read.
    if (!Q_Criterio_Filtro2.Active())
        Q_Criterio_Filtro2.Open();
    CopiaRegistrosQuery(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(&MainTable);
    // After a cancel the remembered rows stay as they were, and the next dialog starts from them
    // again.
    if (F_FiltroGlobal2->OK)
        CopiaRegistrosQuery(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(ui::Component*)
{
    TF_Listagem5 listagem;
    // The first pointer that is set wins, in the order Grid, cxGridTV, cxGridBandTV. With none
    // set, no report layout is built before the title is filled in and the preview is called.
    if (Grid)
        listagem.CriaRelatorio(*Grid);
    else if (cxGridTV)
        listagem.CriaRelatorio(*cxGridTV);
    else if (cxGridBandTV)
        listagem.CriaRelatorioBandas(*cxGridBandTV);
    listagem.QRLabel1->caption = siLang_F_EntryGrid5.GetText(QStringLiteral("IDS_0")) + Caption();
    entrygrid::VisualizaListagem(listagem);
}

void TF_EntryGrid5::B_LocalizaClick(ui::Component*)
{
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::MainTableAfterOpen(db::Dataset&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::Dataset&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(db::Dataset&)
{
    Ativa_Desativa_Botoes();
}
