#pragma once

// The newer record base form: the protocol of TF_DetailGrid5 with static operations, its two
// questions taken from its translation component. It edits one row of a query that belongs to the caller (no
// copy is made): NovoRegistro inserts a row, AlteraRegistro edits the current one, ConsultaRegistro only
// shows it, ExcluiRegistro deletes it; the form is shown modally and saves through the query's
// cached updates inside a transaction. When the four entry operations return, the caller's query
// is in browse state: saved changes are committed and unsaved ones cancelled.
//
// A record form derives from it, declares its own components as members, wires its handlers in
// its constructor (calling the base's handlers where it replaces them) and ends it with DoCreate():
//
//     class TF_Item : public TF_DetailGrid5 {
//     public:
//         explicit TF_Item(ui::Component* AOwner) : TF_DetailGrid5(AOwner, QStringLiteral("TF_Item"))
//         {
//             SetActiveControl(&DBEdit1); // FormCreate makes it FirstTabField
//             DBGrid1.OnTitleClick = ui::bind(this, &TF_Item::CliqueTitulo);
//             DoCreate();
//         }
//     };

#include <functional>

#include <QChar>
#include <QString>

#include "framework/DetailGridComum.h"
#include "platform/db/Query.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

class TF_DetailGrid5 : public ui::Form {
public:
    explicit TF_DetailGrid5(ui::Component* AOwner);
    ~TF_DetailGrid5() override;

    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::ToolButton Template_Separator1 { this, QStringLiteral("Template_Separator1"), &ToolBar1 };
    ui::SpeedButton B_Novo { this, QStringLiteral("B_Novo"), &ToolBar1 };
    ui::SpeedButton B_Grava { this, QStringLiteral("B_Grava"), &ToolBar1 };
    ui::ToolButton Template_Separator2 { this, QStringLiteral("Template_Separator2"), &ToolBar1 };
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
    i18n::Translator siLang_F_DetailGrid5 { this, QStringLiteral("siLang_F_DetailGrid5") };

    // The control states the read-only display changed (entry 0: the form's show handler).
    TSavedObjects SavedObjects;
    // Entries in use, entry 0 included; 0 when nothing is kept.
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }
    // The next activation performs the read-only display.
    bool SaveObjectsNow = false;
    // The caller's query (not owned).
    db::Query* MainTable = nullptr;
    // Receives the focus when the form is shown; set by descendants.
    ui::Control* FirstTabField = nullptr;
    // The session's rights, read by NovoRegistro, AlteraRegistro and ExcluiRegistro: true when denied.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the transaction once the cached updates were applied, before the commit:
    // true for a delete, false for a save.
    std::function<void(bool)> OnCommit;
    // Not called by the form; for descendants.
    std::function<void()> OnCancel;

    void NovoRegistro(db::Query& query);
    void AlteraRegistro(db::Query& query);
    // Asks its question when Pergunta is set; otherwise deletes only when Retorno is mrYes.
    void ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::Query& query);

    // Inserts a row into MainTable.
    void Novo();
    // Saves the current row: refused (with a message, nothing written) when the rights forbid it;
    // on a failure of the server the transaction is rolled back, the row is back in edit state and
    // the error passes on.
    void Grava();
    void Altera();
    // Discards every cached update of MainTable.
    void Cancela();
    // Lets the exit rule of the control that has the focus run once before a save: the focus leaves
    // it (a data-aware edit's own exit handler is called directly) and comes back.
    void ExecutaOnExit();
    // A title click on a DB grid of a descendant: re-opens the grid's query ordered by the column.
    void CliqueTitulo(ui::DBGridColumn* Column);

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
    // For descendants, which end their own constructor with DoCreate().
    TF_DetailGrid5(ui::Component* AOwner, const QString& className);

private:
    void leDireitos();
};
