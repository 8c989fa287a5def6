#include "framework/C_DetailGrid5.h"

#include "frame/DataModule_Library.h"
#include "framework/ClausulasSQL.h"
#include "platform/core/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

void configuraBotao(ui::SpeedButton& botao, const QString& caption, const QString& hint)
{
    botao.SetCaption(caption);
    botao.SetHint(hint);
    botao.SetShowHint(true);
    botao.SetWidth(65);
    botao.SetLayoutGlyphTop(true);
    botao.Font().SetStyle(ui::fsBold);
    botao.Font().SetColor(ui::clNavy);
}

i18n::Texts textos(const char* pt, const char* es, const char* en)
{
    return { QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en) };
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_DetailGrid5"))
{
    DoCreate();
}

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner, const QString& className)
    : ui::Form(AOwner, className)
{
    SetKeyPreview(true);
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsSingle);
    SetPopupMenu(&PopupMenu1);

    Panel_ToolBar.SetColor(ui::clWhite);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_TopToolBar.SetHeight(5);
    Panel_TopToolBar.SetAlign(ui::alTop);
    ToolBar1.SetAlign(ui::alTop);
    ToolBar1.SetButtonHeight(26);
    Bevel_Panel.SetAlign(ui::alBottom);
    Template_Separator1.SetStyle(ui::tbsSeparator);
    Template_Separator2.SetStyle(ui::tbsDivider);
    configuraBotao(B_Novo, QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    configuraBotao(B_Grava, QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    configuraBotao(B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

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
    Modifica1.SetShortCut(QStringLiteral("Enter"));
    Exclui1.SetCaption(QStringLiteral("&Exclui"));
    Exclui1.SetShortCut(QStringLiteral("Ctrl+Del"));

    i18n::Translator& t = siLang_F_DetailGrid5;
    t.SetMessage(QStringLiteral("IDS_0"),
        textos("Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"));
    t.SetMessage(QStringLiteral("IDS_1"),
        textos("Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
            "Do you save record?"));
    for (const char* nome : { "B_Novo", "Novo1" })
        t.SetCaption(QString::fromLatin1(nome), textos("&Novo", "&Nuevo", "&New"));
    for (const char* nome : { "B_Sair", "Sair1" })
        t.SetCaption(QString::fromLatin1(nome), textos("&Sair", "&Salir", "E&xit"));
    t.SetCaption(QStringLiteral("Adiciona1"), textos("&Adiciona", "&Añade", "&Adds"));
    t.SetCaption(QStringLiteral("Exclui1"), textos("&Exclui", "&Borra", "&Delete"));
    if (DataModule_Library)
        t.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);

    B_Novo.OnClick = ui::bind(this, &TF_DetailGrid5::B_NovoClick);
    B_Grava.OnClick = ui::bind(this, &TF_DetailGrid5::B_GravaClick);
    B_Sair.OnClick = ui::bind(this, &TF_DetailGrid5::B_SairClick);
    Novo1.OnClick = ui::bind(this, &TF_DetailGrid5::Novo1Click);
    Grava1.OnClick = ui::bind(this, &TF_DetailGrid5::Grava1Click);
    Sair1.OnClick = ui::bind(this, &TF_DetailGrid5::Sair1Click);
    OnActivate = ui::bind(this, &TF_DetailGrid5::FormActivate);
    OnClose = ui::bind(this, &TF_DetailGrid5::FormClose);
    OnCreate = ui::bind(this, &TF_DetailGrid5::FormCreate);
    OnKeyPress = ui::bind(this, &TF_DetailGrid5::FormKeyPress);
    OnShow = ui::bind(this, &TF_DetailGrid5::FormShow);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::leDireitos()
{
    const detailgrid::Direitos direitos = detailgrid::LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(db::Query& query)
{
    MainTable = &query;
    leDireitos();
    detailgrid::RestauraEstados(*this, SavedObjects);
    SaveObjectsNow = false;
    Novo();
    detailgrid::MostraModal(*this, MainTable);
}

void TF_DetailGrid5::AlteraRegistro(db::Query& query)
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

void TF_DetailGrid5::ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno)
{
    if (!Pergunta && Retorno != ui::mrYes)
        return;
    leDireitos();
    detailgrid::VerificaDireitoExclusao(NO_Delete);
    if (Pergunta
        && ui::MessageDlg(
               siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_0")), ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return;
    MainTable = &query;
    detailgrid::ExcluiEmTransacao(query, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& query)
{
    MainTable = &query;
    struct Estado {
        ui::Control* botao;
        ui::MenuItem* item;
        bool botaoHabilitado;
        bool itemHabilitado;
    };
    Estado estados[] = {
        { &B_Grava, &Grava1, B_Grava.Enabled(), Grava1.Enabled() },
        { &B_Novo, &Novo1, B_Novo.Enabled(), Novo1.Enabled() },
    };
    for (const Estado& e : estados) {
        e.botao->SetEnabled(false);
        e.item->SetEnabled(false);
    }
    auto devolve = [&] {
        for (const Estado& e : estados) {
            e.botao->SetEnabled(e.botaoHabilitado);
            e.item->SetEnabled(e.itemHabilitado);
        }
    };
    try {
        detailgrid::MostraModal(*this, MainTable);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable)
        MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    detailgrid::VerificaDireitoGravacao(*MainTable, NO_Insert, NO_Update);
    detailgrid::GravaEmTransacao(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable)
        MainTable->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    ui::Control* ativo = ActiveControl();
    auto* edit = detailgrid::EditDeDados(ativo);
    ui::NotifyEvent saida;
    if (edit) {
        saida = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    auto devolve = [&] {
        if (edit)
            edit->OnExit = saida;
        if (ativo && ativo->CanFocus())
            SetActiveControl(ativo);
    };
    try {
        // An exit rule that fails keeps the focus where it was: the save must not go on.
        if (!SetActiveControl(nullptr) && ativo && ActiveControl() == ativo)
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

void TF_DetailGrid5::CliqueTitulo(ui::DBGridColumn* Column)
{
    auto* query = Column && Column->Grid() ? dynamic_cast<db::Query*>(Column->Grid()->dataSet()) : nullptr;
    if (!query)
        return;
    // Closing the query may rebuild the grid's columns: the field name is taken first.
    const QString campo = Column->FieldName();
    CliqueTituloQuery(*query, campo, TRegraClausulaWhere::SemOrderBy);
}

void TF_DetailGrid5::B_NovoClick(ui::Component* Sender)
{
    ExecutaOnExit();
    Grava();
    Novo();
    const ui::NotifyEvent mostra = OnShow;
    if (mostra)
        mostra(Sender);
}

void TF_DetailGrid5::B_GravaClick(ui::Component*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(ui::Component*)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(ui::Component*)
{
    B_Novo.Click();
}

void TF_DetailGrid5::Grava1Click(ui::Component*)
{
    B_Grava.Click();
}

void TF_DetailGrid5::Sair1Click(ui::Component*)
{
    B_Sair.Click();
}

void TF_DetailGrid5::FormCreate(ui::Component*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(ui::Component*)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(ui::Component*)
{
    if (!SaveObjectsNow)
        return;
    detailgrid::ExibeSomenteLeitura(*this, SavedObjects, &B_Sair, &Sair1);
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    if (!MainTable || !detailgrid::PodeGravar(*MainTable, NO_Insert, NO_Update))
        return;
    // A failed exit rule or save keeps the form open; the error is reported here so that the close
    // machinery is left in order.
    auto ficaAberto = [&Action] {
        Action = ui::caNone;
        ui::application().handleException(std::current_exception());
    };
    if (detailgrid::EmEdicao(*MainTable)) {
        try {
            ExecutaOnExit();
        } catch (...) {
            ficaAberto();
            return;
        }
    }
    if (!detailgrid::DadosAlterados(*MainTable))
        return;
    switch (ui::MessageDlg(
        siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_1")), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        try {
            Grava();
        } catch (...) {
            ficaAberto();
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

void TF_DetailGrid5::FormKeyPress(ui::Component*, QChar& Key)
{
    detailgrid::TeclaEnter(*this, Key);
}
