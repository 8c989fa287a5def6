#pragma once

// The single-record dialog base both generations (TF_Single_Form over TF_Global_Form,
// TF_Single_Form5 over TF_Global_Form5) are: an exit button, Esc to close, Enter as Tab, the form
// recorded as the current one when shown. What sets them apart is a singleform::Geracao.
//
// Descendants pass their class name, add their controls as members and override the handlers by
// name (calling the base handler first where they keep its behaviour). FormCreate runs through
// DoCreate, which the most derived constructor calls last. FormDestroy is not wired to OnDestroy,
// because that runs after the members of the descendants are gone: a descendant calls it from its
// own destructor.

#include <QChar>
#include <QString>

#include "framework/TeclaEnter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

namespace singleform {

struct Geracao {
    QString dicaSair;
    QString legendaSair1;
    // The caption of B_Sair under its glyph.
    bool glifoAcima = false;
    TRegraEnter regraEnter = TRegraEnter::Single_Form;
};

} // namespace singleform

// Global is TF_Global_Form or TF_Global_Form5 (instantiated for those two only).
template<class Global> class TSingleFormBase : public Global {
private:
    const singleform::Geracao m_geracao;

public:
    ui::SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &this->ToolBar1 };
    ui::PopupMenu PopupMenu3 { this, QStringLiteral("PopupMenu3") };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu3 };

    // Lets the application process its pending messages, so that the screen is repainted before a
    // slow creation goes on.
    virtual void FormCreate(ui::Component* Sender);
    // Records the form as the current one.
    virtual void FormShow(ui::Component* Sender);
    virtual void FormDestroy(ui::Component* Sender);
    // Enter moves to the next control, but where the generation's rule leaves it to the control.
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key);
    // Esc: clicks B_Sair.
    virtual void Sair1Click(ui::Component* Sender);

protected:
    TSingleFormBase(
        ui::Component* AOwner, const QString& className, const QString& name, singleform::Geracao geracao);
};
