#pragma once

// What the two record base forms (TF_DetailGrid2, TF_DetailGrid5) share: the user's rights, the
// saved control states of the read-only display, and the save and delete inside a transaction.

#include <functional>
#include <vector>

#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"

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
