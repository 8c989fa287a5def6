#include "framework/BarraFerramentas.h"

#include <algorithm>

#include <QWidget>

void AcomodaBotoesGlifoAcima(
    ui::Panel& painel, const ui::Panel& faixaSuperior, ui::ToolBar& barra, const ui::SpeedButton& modelo)
{
    const int altura = std::max(barra.ButtonHeight(), modelo.widget()->sizeHint().height());
    barra.SetButtonHeight(altura);
    // A bar aligned to the panel's client area takes its height from the panel.
    painel.SetHeight(faixaSuperior.Height() + altura + 6);
    barra.SetHeight(altura + 3);
}
