#pragma once

// The white tool bar at the top of the base forms.

#include "platform/ui/Controls.h"

// A tool bar whose buttons show their glyph above the caption: as tall as such a button needs in
// its own font (never below the bar's classic height), and the panel holding it as tall as the bar
// with the strip above it, so that no caption is cropped.
void AcomodaBotoesGlifoAcima(
    ui::Panel& painel, const ui::Panel& faixaSuperior, ui::ToolBar& barra, const ui::SpeedButton& modelo);
