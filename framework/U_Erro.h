#pragma once

// The error form: every error that escapes a handler of the module's forms is shown here, in the
// database server's translation, with the raw text kept for support. Errors of the accounting
// posting ("CTB_ONLINE" in their text) list the inconsistencies the database recorded instead.
//
// The module context owns it and installs it as the application's exception handler. The module's
// own failures (core::ModuleError) are shown as they are, without the server's translation.

#include <exception>

#include <QString>

#include "framework/GlobalForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class TF_Erro : public ui::Form {
public:
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    // The background filling the form and the error icon.
    ui::Image Image1 { this, QStringLiteral("Image1") };
    ui::Image Image2 { this, QStringLiteral("Image2") };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1") };
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Copiarinformaestcnicas1 { this, QStringLiteral("Copiarinformaestcnicas1"), &PopupMenu1 };
    ui::MenuItem Fechar1 { this, QStringLiteral("Fechar1"), &PopupMenu1 };

    explicit TF_Erro(ui::Component* AOwner);

    // The application's exception handler. Never throws: when the server cannot translate the
    // message, the raw message is shown.
    void Translate(ui::Component* Sender, const std::exception& E);
    // OK and the menu item "Fechar": closes with the OK result.
    void SpeedButton1Click(ui::Component* Sender);
    // Puts the message shown and the raw message on the clipboard.
    void Copiarinformaestcnicas1Click(ui::Component* Sender);

private:
    // The raw message and the text shown for it.
    void mostraMensagem(const QString& mensagem, const QString& texto);
    // The server's translation of a message; the message itself when there is none or it fails.
    static QString traduz(const QString& mensagem);
    void processaContabilizacao();
    // Sizes the form to the text (up to the screen, where the memo scrolls) and places its parts.
    void ajustaLayout();
};

// The error form of the module context, built on first use; null while no context exists.
extern GlobalForm<TF_Erro> F_Erro;

// The text of an error as the server or the code wrote it.
QString TextoErro(const std::exception& E);
