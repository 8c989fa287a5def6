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

inline constexpr int kRotulo = 150;
inline constexpr int kEdit = 120;

// A caption and its edit in one of the page's two columns.
inline void par(ui::Component* dono, ui::Control& pai, const char* titulo, int coluna, int top,
    ui::DBEdit& edit, db::DataSource& fonte, const char* campo, ui::Label* legenda = nullptr)
{
    const int left = 8 + coluna * 300;
    if (legenda) {
        legenda->SetCaption(QString::fromUtf8(titulo));
        legenda->SetBounds(left, top + 3, kRotulo, kAltura - 4);
    } else {
        rotulo(dono, pai, titulo, left, top, kRotulo);
    }
    edit.SetBounds(left + kRotulo + 2, top, kEdit, kAltura);
    liga(edit, fonte, campo);
}

// A coded edit with its look-up button (F3) and the description beside it.
inline void codigo(ui::Component* dono, ui::Control& pai, const char* titulo, int top, ui::DBEdit& edit,
    ui::SpeedButton& botao, ui::DBText& descricao, db::DataSource& fonte, const char* campo,
    const char* campoDescricao, int largura = 60)
{
    rotulo(dono, pai, titulo, 8, top, kRotulo);
    edit.SetBounds(8 + kRotulo + 2, top, largura, kAltura);
    liga(edit, fonte, campo);
    const int botaoLeft = 8 + kRotulo + 4 + largura;
    botao.SetCaption(QStringLiteral("..."));
    botao.SetHint(QStringLiteral("Pesquisa (F3)"));
    botao.SetBounds(botaoLeft, top, 22, kAltura);
    descricao.SetBounds(botaoLeft + 28, top + 3, 690 - botaoLeft - 28, kAltura - 4);
    liga(descricao, fonte, campoDescricao);
    f3(edit, botao);
}

inline void somenteLeitura(std::initializer_list<ui::Control*> controles)
{
    for (ui::Control* c : controles)
        c->SetEnabled(false);
}

} // namespace tela_item_saida
