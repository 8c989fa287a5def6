#pragma once

// Confirms the operator before a sensitive action: a database user and password, proved by opening
// a second connection to the same server with them. Callers show it modally and read conectou and
// current_user. The password typed is cleared once checked and is never kept or written anywhere.

#include <QString>

#include "framework/TFilter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Menus.h"

class TF_Login_Confirmacao : public TFilter {
public:
    // True after a successful confirmation; false after cancelling or a failed attempt.
    bool conectou = false;
    // The user that was confirmed.
    QString current_user;

    // Used only to test the typed credentials; runs no session set-up.
    db::Database Database_Login { QStringLiteral("Database_Senha") };
    db::Query Query1;

    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::Edit Usuario { this, QStringLiteral("Usuario") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Edit Senha { this, QStringLiteral("Senha") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem BitBtn1 { this, QStringLiteral("BitBtn1"), &PopupMenu1 };
    ui::MenuItem BitBtn2 { this, QStringLiteral("BitBtn2"), &PopupMenu1 };

    explicit TF_Login_Confirmacao(ui::Component* AOwner);
    ~TF_Login_Confirmacao() override;

    // The current database user in Usuario.
    void FormActivate(ui::Component* Sender);
    // Makes sure the module's database is connected.
    void FormShow(ui::Component* Sender);
    void UsuarioExit(ui::Component* Sender);
    // Esc cancels.
    void UsuarioKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Enter confirms, Esc cancels.
    void SenhaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Enter does not move the focus here.
    void FormKeyPress(ui::Component* Sender, QChar& Key) override;
    // Tests the credentials: closes when they open a connection, otherwise says so and stays open.
    void B_OKClick(ui::Component* Sender) override;
    void B_CancelaClick(ui::Component* Sender) override;
    // The menu item "Cancel".
    void BitBtn2Click(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    // Whether the employee of the typed user may register customer returns on loads.
    bool permiteClienteDevRomaneio();

private:
    void esqueceSenha();
};
