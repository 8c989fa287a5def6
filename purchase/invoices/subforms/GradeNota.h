#pragma once

// The grids and buttons of the incoming-invoice forms, laid out from tables of their columns.

#include <initializer_list>

#include <QString>

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

namespace nota_entrada {

// A column of a grid view as the layout lists it: its field, caption, display format and band
// (-1: kept out of sight, its value still readable by the handlers).
struct Coluna {
    const char* campo;
    const char* titulo;
    const char* formato = nullptr;
    int banda = 0;
};
// Display formats of the detail form's grids.
inline constexpr const char* kValor = ",0.00;-,0.00";
inline constexpr const char* kTaxa = ",0.0000;-0.0000";

// Lays the view's columns out in the given order, read-only: a column the view already holds under
// the name of the view and the field is reused, any other is created with that name.
void montaColunas(ui::GridDBTableView& view, std::initializer_list<Coluna> colunas);
// A button known by its hint, with the glyph of its action ("novo", "altera", "exclui",
// "pesquisa"); look-up buttons take the search glyph and no hint of their own.
void botao(ui::SpeedButton& b, const QString& hint, const char* acao);
// A field that holds a CNPJ or a CPF shows each value in the mask of the one it holds; none is
// nothing.
void mascaraCnpjCpf(db::Field* campo);

} // namespace nota_entrada
