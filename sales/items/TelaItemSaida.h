#pragma once

// The layout helpers of the outgoing invoice's item and taxation forms.

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Keys.h"

namespace tela_item_saida {

inline constexpr int kAltura = 21;

// A caption of the layout, with no name of its own, owned by the form.
inline void rotulo(ui::Component* dono, ui::Control& pai, const char* texto, int left, int top, int width)
{
    auto* l = new ui::Label(dono, QString(), &pai);
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(left, top + 3, width, kAltura - 4);
}

inline void liga(ui::DataBinding& controle, db::DataSource& fonte, const char* campo)
{
    controle.SetDataSource(&fonte);
    controle.SetDataField(QString::fromLatin1(campo));
}

// F3 in the edit asks its look-up, while the look-up's button is enabled.
inline void f3(ui::DBEdit& edit, ui::SpeedButton& botao)
{
    edit.OnKeyDown = [&botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3 && botao.Enabled())
            botao.Click();
    };
}

} // namespace tela_item_saida
