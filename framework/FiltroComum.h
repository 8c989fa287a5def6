#pragma once

// What the two filter dialogs of the list forms (TF_FiltroGlobal, TF_FiltroGlobal2) share: the
// white tool bar with OK and Cancela at the top, centred on screen, Cancela ending the modal
// showing. Each dialog composes its criterion in its own way and gives OK its own handler.

#include <QString>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace filtro {

struct Geracao {
    ui::TFormBorderStyle borda = ui::bsSingle;
    int largura = 0;
    int altura = 0;
};

} // namespace filtro

class TFiltroBase : public ui::Form {
public:
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::SpeedButton B_OK { this, QStringLiteral("B_OK"), &ToolBar1 };
    ui::SpeedButton B_Cancela { this, QStringLiteral("B_Cancela"), &ToolBar1 };

    void B_CancelaClick(ui::Component* Sender);

protected:
    TFiltroBase(ui::Component* AOwner, const QString& className, const filtro::Geracao& geracao);
};
