#pragma once

// What the small record forms of the incoming-invoice detail form share: the key F3 that clicks the
// look-up button beside an edit, a number written into a look-up's text, and the reading of a typed
// number.

#include <optional>

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"

namespace subformulario {

// F3 in the edit clicks the button beside it while the button is enabled.
void ligaF3(ui::Control& edit, ui::Control& botao);
// A key or code for the text of a look-up: a number written as digits only, never a typed text.
QString numero(double valor);
// A column of the dataset's current row; null when the dataset lacks it.
QVariant valor(const db::Dataset& d, const char* campo);
// A column as a number; 0 when null or missing.
double numeroDe(const db::Dataset& d, const char* campo);
// Sets a column of the dataset's current row, putting it into edit state when it is browsing.
void grava(db::Dataset& d, const char* campo, const QVariant& v);
// A value that is neither null nor blank.
bool temValor(const QVariant& v);
// A typed key or number: a whole number, or nothing when the text is none.
std::optional<double> numeroDigitado(const QString& texto);
// Enables or disables a control, with the colour of an editable or a closed box.
void habilita(ui::Control& c, bool sim);

} // namespace subformulario
