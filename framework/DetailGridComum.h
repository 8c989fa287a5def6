#pragma once

// The record base form both generations (TF_DetailGrid2, TF_DetailGrid5) are: the user's rights,
// the saved control states of the read-only display, and the save and delete inside a transaction.
// What sets the generations apart is a detailgrid::Geracao.

#include <functional>
#include <optional>
#include <vector>

#include <QChar>
#include <QString>

#include "platform/db/Query.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

// One control state kept by the read-only display.
struct TSavedObject {
    ui::Component* SavedObject = nullptr; // not owned
    // The component's class name when it was saved ("TSpeedButton", "TMenuItem", "TDBGrid").
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    // Entry 0 keeps the form's show handler while the display has taken it away.
    ui::NotifyEvent OnShow;
    ui::NotifyEvent OnEnter;
    ui::NotifyEvent OnExit;
    ui::KeyEvent OnKeyDown;
};

// Entry 0 is the form's show handler, the others the controls the display changed, in ownership
// order. The list grows with the form: there is no limit on the controls it keeps.
using TSavedObjects = std::vector<TSavedObject>;

namespace detailgrid {

// What sets the two generations of the record form apart; everything else is TF_DetailGridBase.
struct Geracao {
    // Name of the translation component.
    QString tradutor;
    int larguraBotao = 0;
    // The captions of the speed buttons under their glyphs.
    bool glifoAcima = false;
    bool bordaSimples = false;
    // Template_Separator1 (before B_Novo) and Template_Separator2 (before B_Sair) in the tool bar.
    bool separadores = false;
    QString dicaNovo;
    QString dicaGrava;
    QString dicaSair;
    QString atalhoModifica;
    // Fills the translation component before it is tied to the module's dispatcher.
    void (*traduz)(i18n::Translator&) = nullptr;
    // The delete and close questions are the translation component's messages IDS_0 and IDS_1;
    // otherwise fixed texts.
    bool perguntasTraduzidas = false;
    // The exit rule of whatever control has the focus runs from the buttons and the close question,
    // before the save; otherwise only a data-aware edit's runs, from Grava itself.
    bool saidaAntesDeGravar = false;
    // ConsultaRegistro gives B_Grava, B_Novo and their menu items back the states they had;
    // otherwise it enables them.
    bool consultaDevolveEstados = false;
    // NovoRegistro takes the caller's query into MainTable before it reads the rights; otherwise
    // once the saved states are given back, so that a failed reading leaves MainTable as it was.
    bool tabelaAntesDosDireitos = false;
    // FirstTabField is the control active when the form is created, and a failure to focus it on
    // show passes on; otherwise the descendant sets it and such a failure is ignored.
    bool primeiroCampoAtivo = false;
};

// The session's rights: true when denied.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the rights of the session from the database package. A failure passes on.
Direitos LeDireitos();

bool EmEdicao(const db::Dataset& tabela);
// The current row is a new one: being inserted, or inserted in the cache and not yet applied.
bool RegistroNovo(const db::Dataset& tabela);
// The close question is due: cached updates with pending changes or a changed current row.
bool DadosAlterados(const db::Dataset& tabela);

// Whether the rights allow saving the current row: a new row needs the insert right, an altered
// one (in edit state, or changed in the cache) the update right.
bool PodeGravar(const db::Dataset& tabela, bool noInsert, bool noUpdate);
// Refuses a save the rights forbid: tells the user why and ends the operation silently, before
// anything is written.
void VerificaDireitoGravacao(const db::Dataset& tabela, bool noInsert, bool noUpdate);
void VerificaDireitoExclusao(bool noDelete);

// The read-only display: takes the form's show handler away into entry 0 and disables every
// speed button and menu item (but the two given) and makes every plain DB grid read-only, keeping
// their former states. When states are still kept from an earlier display, those stay: the next
// restore gives back what the controls had before the first one.
void ExibeSomenteLeitura(
    ui::Form& form, TSavedObjects& salvos, const ui::Component* botaoSair, const ui::Component* itemSair);
// Gives every kept state back (entry 0: the form's show handler) and empties the list. A control
// freed meanwhile is skipped.
void RestauraEstados(ui::Form& form, TSavedObjects& salvos);

// Posts the row, applies the cached updates, calls onCommit(false) and commits, starting a
// transaction when none is open. On failure: rolls back, calls altera and passes the error on.
void GravaEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& altera);
// Deletes the current row, applies, calls onCommit(true) and commits. On failure: rolls back, calls
// cancela and passes the error on.
void ExcluiEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& cancela);

// Shows the form modally; afterwards, also when that fails, cancels a row left in edit or insert
// state, so the caller's dataset is back in browse state.
void MostraModal(ui::Form& form, db::Query* const& tabela);

// A data-aware edit (a TDBEdit or a descendant): the one whose exit handler ExecutaOnExit calls itself.
ui::DBEdit* EditDeDados(ui::Control* controle);

// Writes what the person typed into the focused data-aware edit or memo into its field, without
// running any exit handler, so that the close question sees it.
void EscrevePendente(ui::Form& form);

// Enter on the form (key preview): in a DB grid the next column (the last wraps to the first), in a
// memo nothing, elsewhere the key is taken and the focus goes to the next control.
void TeclaEnter(ui::Form& form, QChar& key);

} // namespace detailgrid

// The record base form. It edits one row of a query that belongs to the caller (no copy is made):
// NovoRegistro inserts a row, AlteraRegistro edits the current one, ConsultaRegistro only shows it,
// the generation's ExcluiRegistro deletes it; the form is shown modally and saves through the
// query's cached updates inside a transaction. When the entry operations return, the caller's
// query is in browse state: saved changes are committed and unsaved ones cancelled.
class TF_DetailGridBase : public ui::Form {
private:
    const detailgrid::Geracao m_geracao;

public:
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };

protected:
    // The generation's separators, made in their place in the tool bar when it has them.
    std::optional<ui::ToolButton> m_separador1;

public:
    ui::SpeedButton B_Novo { this, QStringLiteral("B_Novo"), &ToolBar1 };
    ui::SpeedButton B_Grava { this, QStringLiteral("B_Grava"), &ToolBar1 };

protected:
    std::optional<ui::ToolButton> m_separador2;

public:
    ui::SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Novo1 { this, QStringLiteral("Novo1"), &PopupMenu1 };
    ui::MenuItem Grava1 { this, QStringLiteral("Grava1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };
    // For the sub-grids of descendants, which give the items their handlers.
    ui::PopupMenu PopupMenu2 { this, QStringLiteral("PopupMenu2") };
    ui::MenuItem Adiciona1 { this, QStringLiteral("Adiciona1"), &PopupMenu2 };
    ui::MenuItem Modifica1 { this, QStringLiteral("Modifica1"), &PopupMenu2 };
    ui::MenuItem Exclui1 { this, QStringLiteral("Exclui1"), &PopupMenu2 };

protected:
    // The generation names it (siLang_F_DetailGrid2, siLang_F_DetailGrid5).
    i18n::Translator m_tradutor { this, m_geracao.tradutor };

public:
    // The control states the read-only display changed (entry 0: the form's show handler).
    TSavedObjects SavedObjects;
    // The next activation performs the read-only display.
    bool SaveObjectsNow = false;
    // The caller's query (not owned).
    db::Query* MainTable = nullptr;
    // Receives the focus when the form is shown.
    ui::Control* FirstTabField = nullptr;
    // The session's rights, read by the entry operations: true when denied.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the transaction once the cached updates were applied, before the commit:
    // true for a delete, false for a save.
    std::function<void(bool)> OnCommit;
    // Not called by the form; for descendants.
    std::function<void()> OnCancel;

    ~TF_DetailGridBase() override;

    // Entries in use, entry 0 included; 0 when nothing is kept.
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }

    void NovoRegistro(db::Query& query);
    void AlteraRegistro(db::Query& query);
    void ConsultaRegistro(db::Query& query);

    void Altera();
    // Discards every cached update of MainTable.
    void Cancela();
    // Lets the exit rule of the focused control run once before a save: the focus leaves it (a
    // data-aware edit's own exit handler is called directly) and comes back. A failed rule keeps the
    // focus where it was and ends the operation.
    void ExecutaOnExit();

    void B_NovoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Grava1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);
    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormActivate(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormKeyPress(ui::Component* Sender, QChar& Key);

protected:
    // For the generations, whose descendants end their own constructor with DoCreate().
    TF_DetailGridBase(ui::Component* AOwner, const QString& className, detailgrid::Geracao geracao);

    // The generation's Novo and Grava: the older one's are virtual, the newer one's are not.
    virtual void novoDaGeracao() = 0;
    virtual void gravaDaGeracao() = 0;
    // Inserts a row into MainTable.
    void insereRegistro();
    // Saves the current row: refused (with a message, nothing written) when the rights forbid it;
    // on a failure of the server the transaction is rolled back, the row is back in edit state and
    // the error passes on. The older generation runs the exit rule first.
    void gravaRegistro();
    // Asks the delete question when pergunta is set; otherwise deletes only when retorno is mrYes.
    void excluiRegistro(db::Query& query, bool pergunta, int retorno);

private:
    void configuraComponentes();
    void ligaHandlers();
    void leDireitos();
    // The delete (IDS_0) or close (IDS_1) question.
    QString pergunta(const char* id, const QString& fixa) const;
    // Writes what is pending in the focused control before the close question; false when that
    // failed and the form stays open (the error is reported).
    bool escrevePendenteAoFechar(ui::TCloseAction& Action);
};
