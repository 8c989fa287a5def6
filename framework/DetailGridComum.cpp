#include "framework/DetailGridComum.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/BarraFerramentas.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

namespace detailgrid {

namespace {

constexpr QLatin1StringView kSpeedButton("TSpeedButton");
constexpr QLatin1StringView kMenuItem("TMenuItem");
constexpr QLatin1StringView kDBGrid("TDBGrid");

bool negado(const db::Query& q, const char* coluna)
{
    const QVariant valor = q.FieldByName(QString::fromLatin1(coluna))->Value();
    return !valor.isNull() && valor.toDouble() == 1.0;
}

} // namespace

Direitos LeDireitos()
{
    auto q = NovaQuery({
        "SELECT NVL(norva.pkg_norva.get_NO_INSERT, 0) NO_INSERT,",
        "       NVL(norva.pkg_norva.get_NO_UPDATE, 0) NO_UPDATE,",
        "       NVL(norva.pkg_norva.get_NO_DELETE, 0) NO_DELETE",
        "  FROM DUAL",
    });
    q->Open();
    Direitos direitos;
    if (!q->IsEmpty()) {
        direitos.NO_Insert = negado(*q, "NO_INSERT");
        direitos.NO_Update = negado(*q, "NO_UPDATE");
        direitos.NO_Delete = negado(*q, "NO_DELETE");
    }
    return direitos;
}

bool EmEdicao(const db::Dataset& tabela)
{
    return tabela.State() == db::DataSetState::Edit || tabela.State() == db::DataSetState::Insert;
}

bool RegistroNovo(const db::Dataset& tabela)
{
    return tabela.Active() && tabela.UpdateStatus() == db::UpdateStatus::Inserted;
}

bool DadosAlterados(const db::Dataset& tabela)
{
    return tabela.CachedUpdates() && (tabela.UpdatesPending() || RegistroAlterado(&tabela));
}

bool PodeGravar(const db::Dataset& tabela, bool noInsert, bool noUpdate)
{
    if (RegistroNovo(tabela))
        return !noInsert;
    const bool alterado = tabela.State() == db::DataSetState::Edit
        || (tabela.Active() && tabela.UpdateStatus() == db::UpdateStatus::Modified);
    return !(alterado && noUpdate);
}

void VerificaDireitoGravacao(const db::Dataset& tabela, bool noInsert, bool noUpdate)
{
    if (PodeGravar(tabela, noInsert, noUpdate))
        return;
    ui::MessageDlg(RegistroNovo(tabela)
            ? QStringLiteral("Usuário sem permissão para incluir registros. O registro não foi gravado.")
            : QStringLiteral("Usuário sem permissão para alterar registros. O registro não foi gravado."),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

void VerificaDireitoExclusao(bool noDelete)
{
    if (!noDelete)
        return;
    ui::MessageDlg(
        QStringLiteral("Usuário sem permissão para excluir registros. O registro não foi excluído."),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

void ExibeSomenteLeitura(
    ui::Form& form, TSavedObjects& salvos, const ui::Component* botaoSair, const ui::Component* itemSair)
{
    form.BringToFront();
    if (salvos.empty())
        salvos.push_back(TSavedObject {});
    if (form.OnShow)
        salvos.front().OnShow = form.OnShow;
    form.OnShow = nullptr;

    std::unordered_set<const ui::Component*> guardados;
    for (const TSavedObject& s : salvos)
        guardados.insert(s.SavedObject);
    // Only the exact classes count: descendants of a speed button or of the plain grid are left alone.
    for (ui::Component* c : form.components()) {
        const QString& classe = c->ClassName();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        if (auto* botao = dynamic_cast<ui::Control*>(c); botao && classe == kSpeedButton && c != botaoSair) {
            s.Enabled = botao->Enabled();
            botao->SetEnabled(false);
        } else if (auto* item = dynamic_cast<ui::MenuItem*>(c);
                   item && classe == kMenuItem && c != itemSair) {
            s.Enabled = item->Enabled();
            item->SetEnabled(false);
        } else if (auto* grade = dynamic_cast<ui::DBGrid*>(c); grade && classe == kDBGrid) {
            s.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else {
            continue;
        }
        if (guardados.insert(c).second)
            salvos.push_back(std::move(s));
    }
}

void RestauraEstados(ui::Form& form, TSavedObjects& salvos)
{
    if (salvos.empty())
        return;
    const std::unordered_set<const ui::Component*> vivos(form.components().begin(), form.components().end());
    form.OnShow = salvos.front().OnShow;
    for (std::size_t i = 1; i < salvos.size(); ++i) {
        const TSavedObject& s = salvos[i];
        if (!vivos.contains(s.SavedObject))
            continue;
        if (s.SavedClass == kSpeedButton) {
            if (auto* botao = dynamic_cast<ui::Control*>(s.SavedObject))
                botao->SetEnabled(s.Enabled);
        } else if (s.SavedClass == kMenuItem) {
            if (auto* item = dynamic_cast<ui::MenuItem*>(s.SavedObject))
                item->SetEnabled(s.Enabled);
        } else if (s.SavedClass == kDBGrid) {
            if (auto* grade = dynamic_cast<ui::DBGrid*>(s.SavedObject))
                grade->SetReadOnly(s.ReadOnly);
        }
    }
    salvos.clear();
}

namespace {

// Ends a failed save or delete: rolls back and restores the dataset, keeping the first error. The
// record form ends whatever transaction is open, also one its caller had started, so the guard of
// db::Transaction (which leaves a joined transaction to its caller) does not fit here.
void desfaz(db::Database& base, const std::function<void()>& restaura)
{
    if (base.InTransaction()) {
        try {
            base.Rollback();
        } catch (...) {
        }
    }
    try {
        if (restaura)
            restaura();
    } catch (...) {
    }
}

} // namespace

void GravaEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& altera)
{
    db::Database& base = tabela.database();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        tabela.Post();
        tabela.ApplyUpdates();
        if (onCommit)
            onCommit(false);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        desfaz(base, altera);
        throw;
    }
    tabela.CommitUpdates();
}

void ExcluiEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& cancela)
{
    db::Database& base = tabela.database();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        tabela.Delete();
        tabela.ApplyUpdates();
        if (onCommit)
            onCommit(true);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        desfaz(base, cancela);
        throw;
    }
    tabela.CommitUpdates();
}

void MostraModal(ui::Form& form, db::Query* const& tabela)
{
    auto cancelaPendente = [&tabela] {
        if (tabela && EmEdicao(*tabela))
            tabela->Cancel();
    };
    try {
        form.ShowModal();
    } catch (...) {
        try {
            cancelaPendente();
        } catch (...) {
        }
        throw;
    }
    cancelaPendente();
}

ui::DBEdit* EditDeDados(ui::Control* controle)
{
    return dynamic_cast<ui::DBEdit*>(controle);
}

void EscrevePendente(ui::Form& form)
{
    ui::Control* ativo = form.ActiveControl();
    if (auto* edit = dynamic_cast<ui::DBEdit*>(ativo); edit && edit->Modified())
        edit->UpdateRecord();
    else if (auto* memo = dynamic_cast<ui::DBMemo*>(ativo); memo && memo->Modified())
        memo->UpdateRecord();
}

void TeclaEnter(ui::Form& form, QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    ui::Control* ativo = form.ActiveControl();
    // The grid moves to its next column and still gets the key.
    if (auto* grade = dynamic_cast<ui::DBGrid*>(ativo)) {
        grade->SelectNextColumn();
        return;
    }
    if (dynamic_cast<ui::Memo*>(ativo))
        return;
    key = QChar();
    form.SelectNext(true);
}

} // namespace detailgrid

namespace {

void configuraBotao(
    ui::SpeedButton& botao, const detailgrid::Geracao& geracao, const QString& caption, const QString& hint)
{
    botao.SetCaption(caption);
    botao.SetHint(hint);
    botao.SetShowHint(true);
    botao.SetWidth(geracao.larguraBotao);
    if (geracao.glifoAcima)
        botao.SetLayoutGlyphTop(true);
    botao.Font().SetStyle(ui::fsBold);
    botao.Font().SetColor(ui::clNavy);
}

std::optional<ui::ToolButton> separador(bool existe, ui::Form* form, const QString& nome, ui::ToolBar* barra)
{
    if (!existe)
        return std::nullopt;
    return std::optional<ui::ToolButton>(std::in_place, form, nome, barra);
}

} // namespace

TF_DetailGridBase::TF_DetailGridBase(
    ui::Component* AOwner, const QString& className, detailgrid::Geracao geracao)
    : ui::Form(AOwner, className)
    , m_geracao(std::move(geracao))
    , m_separador1(separador(m_geracao.separadores, this, QStringLiteral("Template_Separator1"), &ToolBar1))
    , m_separador2(separador(m_geracao.separadores, this, QStringLiteral("Template_Separator2"), &ToolBar1))
{
    configuraComponentes();
    ligaHandlers();
}

TF_DetailGridBase::~TF_DetailGridBase() = default;

void TF_DetailGridBase::configuraComponentes()
{
    SetKeyPreview(true);
    SetPosition(ui::poScreenCenter);
    if (m_geracao.bordaSimples)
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
    if (m_separador1)
        m_separador1->SetStyle(ui::tbsSeparator);
    if (m_separador2)
        m_separador2->SetStyle(ui::tbsDivider);
    configuraBotao(B_Novo, m_geracao, QStringLiteral("&Novo"), m_geracao.dicaNovo);
    configuraBotao(B_Grava, m_geracao, QStringLiteral("&Grava"), m_geracao.dicaGrava);
    configuraBotao(B_Sair, m_geracao, QStringLiteral("&Sair"), m_geracao.dicaSair);
    if (m_geracao.glifoAcima)
        AcomodaBotoesGlifoAcima(Panel_ToolBar, Panel_TopToolBar, ToolBar1, B_Sair);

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
    Modifica1.SetShortCut(m_geracao.atalhoModifica);
    Exclui1.SetCaption(QStringLiteral("&Exclui"));
    Exclui1.SetShortCut(QStringLiteral("Ctrl+Del"));

    if (m_geracao.traduz)
        m_geracao.traduz(m_tradutor);
    if (DataModule_Library)
        m_tradutor.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);
}

void TF_DetailGridBase::ligaHandlers()
{
    B_Novo.OnClick = ui::bind(this, &TF_DetailGridBase::B_NovoClick);
    B_Grava.OnClick = ui::bind(this, &TF_DetailGridBase::B_GravaClick);
    B_Sair.OnClick = ui::bind(this, &TF_DetailGridBase::B_SairClick);
    Novo1.OnClick = ui::bind(this, &TF_DetailGridBase::Novo1Click);
    Grava1.OnClick = ui::bind(this, &TF_DetailGridBase::Grava1Click);
    Sair1.OnClick = ui::bind(this, &TF_DetailGridBase::Sair1Click);
    OnActivate = ui::bind(this, &TF_DetailGridBase::FormActivate);
    OnClose = ui::bind(this, &TF_DetailGridBase::FormClose);
    OnCreate = ui::bind(this, &TF_DetailGridBase::FormCreate);
    OnKeyPress = ui::bind(this, &TF_DetailGridBase::FormKeyPress);
    OnShow = ui::bind(this, &TF_DetailGridBase::FormShow);
}

void TF_DetailGridBase::leDireitos()
{
    const detailgrid::Direitos direitos = detailgrid::LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

QString TF_DetailGridBase::pergunta(const char* id, const QString& fixa) const
{
    return m_geracao.perguntasTraduzidas ? m_tradutor.GetText(QString::fromLatin1(id)) : fixa;
}

void TF_DetailGridBase::NovoRegistro(db::Query& query)
{
    if (m_geracao.tabelaAntesDosDireitos)
        MainTable = &query;
    leDireitos();
    detailgrid::RestauraEstados(*this, SavedObjects);
    MainTable = &query;
    SaveObjectsNow = false;
    novoDaGeracao();
    detailgrid::MostraModal(*this, MainTable);
}

void TF_DetailGridBase::AlteraRegistro(db::Query& query)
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

void TF_DetailGridBase::excluiRegistro(db::Query& query, bool Pergunta, int Retorno)
{
    if (!Pergunta && Retorno != ui::mrYes)
        return;
    leDireitos();
    detailgrid::VerificaDireitoExclusao(NO_Delete);
    if (Pergunta
        && ui::MessageDlg(
               pergunta("IDS_0", QStringLiteral("Deseja excluir registro?")), ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return;
    MainTable = &query;
    detailgrid::ExcluiEmTransacao(query, OnCommit, [this] { Cancela(); });
}

void TF_DetailGridBase::ConsultaRegistro(db::Query& query)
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
    const bool devolveEstados = m_geracao.consultaDevolveEstados;
    auto devolve = [&] {
        for (const Estado& e : estados) {
            e.botao->SetEnabled(!devolveEstados || e.botaoHabilitado);
            e.item->SetEnabled(!devolveEstados || e.itemHabilitado);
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

void TF_DetailGridBase::insereRegistro()
{
    if (MainTable)
        MainTable->Insert();
}

void TF_DetailGridBase::Altera()
{
    if (MainTable)
        MainTable->Edit();
}

void TF_DetailGridBase::gravaRegistro()
{
    if (!m_geracao.saidaAntesDeGravar)
        ExecutaOnExit();
    if (!MainTable)
        return;
    detailgrid::VerificaDireitoGravacao(*MainTable, NO_Insert, NO_Update);
    detailgrid::GravaEmTransacao(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGridBase::Cancela()
{
    if (MainTable)
        MainTable->CancelUpdates();
}

void TF_DetailGridBase::ExecutaOnExit()
{
    ui::Control* ativo = ActiveControl();
    auto* edit = detailgrid::EditDeDados(ativo);
    if (!edit && !m_geracao.saidaAntesDeGravar)
        return;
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
        // The edit writes its text into the field as it loses the focus; when that (or a
        // container's exit rule) fails the focus stays, and the save must not go on.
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

void TF_DetailGridBase::B_NovoClick(ui::Component* Sender)
{
    if (m_geracao.saidaAntesDeGravar)
        ExecutaOnExit();
    gravaDaGeracao();
    novoDaGeracao();
    const ui::NotifyEvent mostra = OnShow;
    if (mostra)
        mostra(Sender);
}

void TF_DetailGridBase::B_GravaClick(ui::Component*)
{
    if (m_geracao.saidaAntesDeGravar)
        ExecutaOnExit();
    gravaDaGeracao();
    Close();
}

void TF_DetailGridBase::B_SairClick(ui::Component*)
{
    Close();
}

void TF_DetailGridBase::Novo1Click(ui::Component*)
{
    B_Novo.Click();
}

void TF_DetailGridBase::Grava1Click(ui::Component*)
{
    B_Grava.Click();
}

void TF_DetailGridBase::Sair1Click(ui::Component*)
{
    B_Sair.Click();
}

void TF_DetailGridBase::FormCreate(ui::Component*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    if (m_geracao.primeiroCampoAtivo)
        FirstTabField = ActiveControl();
    else
        SavedObjects.clear();
}

void TF_DetailGridBase::FormShow(ui::Component*)
{
    try {
        if (FirstTabField && FirstTabField->CanFocus())
            FirstTabField->SetFocus();
    } catch (...) {
        if (m_geracao.primeiroCampoAtivo)
            throw;
    }
}

void TF_DetailGridBase::FormActivate(ui::Component*)
{
    if (!SaveObjectsNow)
        return;
    detailgrid::ExibeSomenteLeitura(*this, SavedObjects, &B_Sair, &Sair1);
    SaveObjectsNow = false;
}

bool TF_DetailGridBase::escrevePendenteAoFechar(ui::TCloseAction& Action)
{
    if (!detailgrid::EmEdicao(*MainTable))
        return true;
    // Text still pending in the focused edit counts as a change (closing by a speed button or a
    // shortcut leaves the focus where it is).
    try {
        if (m_geracao.saidaAntesDeGravar)
            ExecutaOnExit();
        else
            detailgrid::EscrevePendente(*this);
    } catch (...) {
        Action = ui::caNone;
        ui::application().handleException(std::current_exception());
        return false;
    }
    return true;
}

void TF_DetailGridBase::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    if (!MainTable || !detailgrid::PodeGravar(*MainTable, NO_Insert, NO_Update))
        return;
    if (!escrevePendenteAoFechar(Action) || !detailgrid::DadosAlterados(*MainTable))
        return;
    switch (ui::MessageDlg(pergunta("IDS_1", QStringLiteral("Dados alterados. Deseja gravar o registro?")),
        ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A failed save keeps the form open; the error is reported here so that the close
        // machinery is left in order.
        try {
            gravaDaGeracao();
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

void TF_DetailGridBase::FormKeyPress(ui::Component*, QChar& Key)
{
    detailgrid::TeclaEnter(*this, Key);
}
