/*
 * Places the controls of a form page in lines, creating a caption label above each control that
 * asks for one. dispoe feeds the lines to linha, and each line's returned bottom becomes the top
 * of the next. Positions are in pixels relative to the parent control.
 */
#include "purchase/items/LegendasItemEntrada.h"

#include <algorithm>

#include <QFontMetrics>
#include <QWidget>

namespace item_entrada {

namespace {

constexpr int kMargem = 8;
constexpr int kEspaco = 6;
constexpr int kAlturaRotulo = 13;
// A caption sits this far above the top of its edit.
constexpr int kSobre = 14;

int larguraTexto(const ui::Control& c, const QString& texto)
{
    const QWidget* w = c.widget();
    return QFontMetrics(w ? w->font() : QFont()).horizontalAdvance(texto) + 2;
}

// Where a control of each kind sits on a line whose top is 0, and its height.
std::pair<int, int> vertical(const ui::Control& c, int altura)
{
    // An explicit height starts the control at the line's top, in the space a caption would take.
    if (altura > 0)
        return { 0, altura };
    // The offsets centre each kind on a plain edit, which spans 14 to 35: a check box spans 16 to
    // 33, so both have their middle at 24.5.
    if (dynamic_cast<const ui::CheckBox*>(&c))
        return { kSobre + 2, 17 };
    if (dynamic_cast<const ui::SpeedButton*>(&c))
        return { kSobre - 1, 22 };
    if (dynamic_cast<const ui::Button*>(&c))
        return { kSobre - 2, 25 };
    if (dynamic_cast<const ui::Label*>(&c))
        return { kSobre + 4, kAlturaRotulo };
    return { kSobre, 21 };
}

} // namespace

int Legendas::dispoe(ui::Control& pai, int topo, std::initializer_list<Linha> linhas)
{
    for (const Linha& celulas : linhas)
        topo = linha(pai, topo, celulas);
    return topo;
}

int Legendas::linha(ui::Control& pai, int topo, Linha celulas)
{
    int esquerda = kMargem;
    int fundo = topo;
    for (const Celula& c : celulas) {
        ui::Control& controle = *c.controle;
        int largura = c.largura;
        // The "&" marks a shortcut key and is not drawn, so it is left out of the measure; the 20
        // makes room for the box itself.
        if (dynamic_cast<const ui::CheckBox*>(&controle))
            largura = std::max(largura, larguraTexto(controle, controle.Caption().remove(u'&')) + 20);
        // A caption wider than its control pushes the next cell along, but the control keeps its
        // own width.
        int ocupa = largura;
        if (c.legenda) {
            const QString texto = QString::fromUtf8(c.legenda);
            auto rotulo
                = std::make_unique<ui::Label>(&m_dono, controle.Name() + QStringLiteral("Legenda"), &pai);
            rotulo->SetCaption(texto);
            rotulo->SetFocusControl(&controle);
            const int larguraRotulo = std::max(largura, larguraTexto(*rotulo, texto));
            rotulo->SetBounds(esquerda, topo, larguraRotulo, kAlturaRotulo);
            ocupa = std::max(ocupa, larguraRotulo);
            m_rotulos.push_back(std::move(rotulo));
        }
        const auto [desce, altura] = vertical(controle, c.altura);
        controle.SetBounds(esquerda, topo + desce, largura, altura);
        fundo = std::max(fundo, topo + desce + altura);
        // A lookup button is followed by a narrower gap, which keeps its description close.
        esquerda += ocupa + (dynamic_cast<const ui::SpeedButton*>(&controle) ? 2 : kEspaco);
    }
    // A line of captioned edits from top 8 ends at 8 + 14 + 21 = 43, so the next starts at 47.
    return fundo + 4;
}

} // namespace item_entrada
