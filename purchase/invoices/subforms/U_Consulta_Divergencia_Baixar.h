#pragma once

// The justification asked when the warnings of an incoming invoice are settled. Created for one
// use by its opener, which reads Memo1's text when the dialog ends with OK.

#include "framework/TFilter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

class TF_Consulta_Divergencia_Baixar : public TFilter {
public:
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Cancela1 { this, QStringLiteral("Cancela1"), &PopupMenu1 };

    explicit TF_Consulta_Divergencia_Baixar(ui::Component* AOwner);

    // An empty justification is refused and the memo takes the focus again; blanks are accepted.
    void B_OKClick(ui::Component* Sender) override;
    void B_CancelaClick(ui::Component* Sender) override;
};
