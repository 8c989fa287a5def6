#pragma once

// The look-up behind the button of a coded field of the outgoing invoice's item and taxation forms.

#include <QString>

#include "framework/PesquisaComum.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbControls.h"

// The focus goes to the field; TF_PesquisaGlobal5 lists the statement ("Iniciado" on the first
// column) and the chosen row's column `coluna` (from 1) goes into the field's column, the row put
// into edit when it is not. False when the person cancelled, which changes nothing.
bool PesquisaItemSaida(ui::DBEdit& campo, db::Dataset& linha, const QString& sql, int coluna, pgStyle estilo);

// A description read for a code, written only when it differs, so that leaving a field unchanged
// marks nothing as altered.
void PoeDescricaoItemSaida(db::Dataset& linha, const QString& campo, const QVariant& valor);
