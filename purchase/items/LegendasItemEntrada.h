#pragma once

// The captions of the item form's tax and lower pages, and the line layout that puts each edit
// under its caption: a page reads as lines of captioned values, a lookup button and its description
// beside their edit.

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/Controls.h"

namespace item_entrada {

// One place of a line: a control, the caption over it (none for a lookup button, a description, a
// box or a caption of its own) and its width; a height only where the control's kind gives none.
struct Celula {
    ui::Control* controle;
    const char* legenda = nullptr;
    int largura = 0;
    int altura = 0;
};
using Linha = std::initializer_list<Celula>;

// The captions it creates, owned for the form's life.
class Legendas {
public:
    explicit Legendas(ui::Component& dono)
        : m_dono(dono)
    {
    }

    // Lays out `linhas` on `pai` from `topo`, each line under the one before; answers the top of
    // the line that would follow.
    int dispoe(ui::Control& pai, int topo, std::initializer_list<Linha> linhas);

private:
    ui::Component& m_dono;
    std::vector<std::unique_ptr<ui::Label>> m_rotulos;

    int linha(ui::Control& pai, int topo, Linha celulas);
};

} // namespace item_entrada
