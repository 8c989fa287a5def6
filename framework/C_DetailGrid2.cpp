#include "framework/C_DetailGrid2.h"

#include "frame/DataModule_Library.h"
#include "platform/core/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kPerguntaExclusao = QStringLiteral("Deseja excluir registro?");
const QString kPerguntaGravacao = QStringLiteral("Dados alterados. Deseja gravar o registro?");

void configuraBotao(ui::SpeedButton& botao, const QString& caption, const QString& hint)
{
    botao.SetCaption(caption);
    botao.SetHint(hint);
    botao.SetShowHint(true);
    botao.SetWidth(76);
    botao.Font().SetStyle(ui::fsBold);
    botao.Font().SetColor(ui::clNavy);
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_DetailGrid2"))
{
    DoCreate();
}

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner, const QString& className)
    : ui::Form(AOwner, className)
{
    SetKeyPreview(true);
    SetPosition(ui::poScreenCenter);
    SetPopupMenu(&PopupMenu1);

    Panel_ToolBar.SetColor(ui::clWhite);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_TopToolBar.SetHeight(5);
    Panel_TopToolBar.SetAlign(ui::alTop);
    ToolBar1.SetAlign(ui::alTop);
    ToolBar1.SetButtonHeight(26);
    Bevel_Panel.SetAlign(ui::alBottom);
    configuraBotao(B_Novo, QStringLiteral("&Novo"), QStringLiteral("Grava e insere um novo registro"));
    configuraBotao(B_Grava, QStringLiteral("&Grava"), QStringLiteral("Grava e fecha a tela"));
    configuraBotao(B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    Novo1.SetCaption(QStringLiteral("&Novo"));
    Novo1.SetShortCut(QStringLiteral("Insert"));
    Grava1.SetCaption(QStringLiteral("&Grava"));
    Grava1.SetShortCut(QStringLiteral("Ctrl+S"));
    N1.SetCaption(QStringLiteral("-"));
    Sair1.SetCaption(QStringLiteral("&Sair"));
    Sair1.SetShortCut(QStringLiteral("Esc"));
    Adiciona1.SetCaption(QStringLiteral("&Adiciona"));
    Adiciona1.SetShortCut(QStringLiteral("Insert"));
    Modifica1.SetCaption(QStringLiteral("&Modifica"));
    Modifica1.SetShortCut(QStringLiteral("Alt+Enter"));
    Exclui1.SetCaption(QStringLiteral("&Exclui"));
    Exclui1.SetShortCut(QStringLiteral("Ctrl+Del"));

    siLang_F_DetailGrid2.SetCaption(QStringLiteral("Sair1"),
        { QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit") });
    siLang_F_DetailGrid2.SetCaption(QStringLiteral("Adiciona1"),
        { QStringLiteral("&Adiciona"), QStringLiteral("&Añade"), QStringLiteral("&Adds") });
    siLang_F_DetailGrid2.SetCaption(QStringLiteral("Exclui1"),
        { QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete") });
    if (DataModule_Library)
        siLang_F_DetailGrid2.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);

    B_Novo.OnClick = ui::bind(this, &TF_DetailGrid2::B_NovoClick);
    B_Grava.OnClick = ui::bind(this, &TF_DetailGrid2::B_GravaClick);
    B_Sair.OnClick = ui::bind(this, &TF_DetailGrid2::B_SairClick);
    Novo1.OnClick = ui::bind(this, &TF_DetailGrid2::Novo1Click);
    Grava1.OnClick = ui::bind(this, &TF_DetailGrid2::Grava1Click);
    Sair1.OnClick = ui::bind(this, &TF_DetailGrid2::Sair1Click);
    OnActivate = ui::bind(this, &TF_DetailGrid2::FormActivate);
    OnClose = ui::bind(this, &TF_DetailGrid2::FormClose);
    OnCreate = ui::bind(this, &TF_DetailGrid2::FormCreate);
    OnKeyPress = ui::bind(this, &TF_DetailGrid2::FormKeyPress);
    OnShow = ui::bind(this, &TF_DetailGrid2::FormShow);
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::leDireitos()
{
    const detailgrid::Direitos direitos = detailgrid::LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid2::NovoRegistro(db::Query& query)
{
    leDireitos();
    detailgrid::RestauraEstados(*this, SavedObjects);
    MainTable = &query;
    SaveObjectsNow = false;
    Novo();
    detailgrid::MostraModal(*this, MainTable);
}

void TF_DetailGrid2::AlteraRegistro(db::Query& query)
{
    MainTable = &query;
    leDireitos();
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    try {
        Altera();
    } catch (...) {
        SaveObjectsNow = false;
        throw;
    }
    detailgrid::MostraModal(*this, MainTable);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& query)
{
    leDireitos();
    detailgrid::VerificaDireitoExclusao(NO_Delete);
    if (ui::MessageDlg(kPerguntaExclusao, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    MainTable = &query;
    detailgrid::ExcluiEmTransacao(query, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid2::ConsultaRegistro(db::Query& query)
{
    MainTable = &query;
    ui::Control* botoes[] = { &B_Grava, &B_Novo };
    ui::MenuItem* itens[] = { &Grava1, &Novo1 };
    auto habilita = [&](bool habilitado) {
        for (ui::Control* b : botoes)
            b->SetEnabled(habilitado);
        for (ui::MenuItem* i : itens)
            i->SetEnabled(habilitado);
    };
    habilita(false);
    try {
        detailgrid::MostraModal(*this, MainTable);
    } catch (...) {
        habilita(true);
        throw;
    }
    habilita(true);
}

void TF_DetailGrid2::Novo()
{
    if (MainTable)
        MainTable->Insert();
}

void TF_DetailGrid2::Altera()
{
    if (MainTable)
        MainTable->Edit();
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    if (!MainTable)
        return;
    detailgrid::VerificaDireitoGravacao(*MainTable, NO_Insert, NO_Update);
    detailgrid::GravaEmTransacao(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid2::Cancela()
{
    if (MainTable)
        MainTable->CancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    auto* edit = detailgrid::EditDeDados(ActiveControl());
    if (!edit)
        return;
    ui::NotifyEvent saida = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    auto devolve = [&] {
        edit->OnExit = saida;
        if (edit->CanFocus())
            SetActiveControl(edit);
    };
    try {
        // The edit writes its text into the field as it loses the focus; when that (or a
        // container's exit rule) fails the focus stays, and the save must not go on.
        if (!SetActiveControl(nullptr) && ActiveControl() == edit)
            throw ui::Abort();
        if (saida)
            saida(edit);
    } catch (...) {
        try {
            devolve();
        } catch (...) {
        }
        throw;
    }
    devolve();
}

void TF_DetailGrid2::B_NovoClick(ui::Component* Sender)
{
    Grava();
    Novo();
    const ui::NotifyEvent mostra = OnShow;
    if (mostra)
        mostra(Sender);
}

void TF_DetailGrid2::B_GravaClick(ui::Component*)
{
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(ui::Component*)
{
    Close();
}

void TF_DetailGrid2::Novo1Click(ui::Component*)
{
    B_Novo.Click();
}

void TF_DetailGrid2::Grava1Click(ui::Component*)
{
    B_Grava.Click();
}

void TF_DetailGrid2::Sair1Click(ui::Component*)
{
    B_Sair.Click();
}

void TF_DetailGrid2::FormCreate(ui::Component*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjects.clear();
}

void TF_DetailGrid2::FormShow(ui::Component*)
{
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus())
            FirstTabField->SetFocus();
    } catch (...) {
    }
}

void TF_DetailGrid2::FormActivate(ui::Component*)
{
    if (!SaveObjectsNow)
        return;
    detailgrid::ExibeSomenteLeitura(*this, SavedObjects, &B_Sair, &Sair1);
    SaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    if (!MainTable || !detailgrid::PodeGravar(*MainTable, NO_Insert, NO_Update))
        return;
    // Text still pending in the focused edit counts as a change (closing by a speed button or a
    // shortcut leaves the focus where it is).
    try {
        if (detailgrid::EmEdicao(*MainTable))
            detailgrid::EscrevePendente(*this);
    } catch (...) {
        Action = ui::caNone;
        ui::application().handleException(std::current_exception());
        return;
    }
    if (!detailgrid::DadosAlterados(*MainTable))
        return;
    switch (ui::MessageDlg(kPerguntaGravacao, ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A failed save keeps the form open; the error is reported here so that the close
        // machinery is left in order.
        try {
            Grava();
        } catch (...) {
            Action = ui::caNone;
            ui::application().handleException(std::current_exception());
        }
        break;
    case ui::mrNo:
        Cancela();
        break;
    default:
        Action = ui::caNone;
        break;
    }
}

void TF_DetailGrid2::FormKeyPress(ui::Component*, QChar& Key)
{
    detailgrid::TeclaEnter(*this, Key);
}
