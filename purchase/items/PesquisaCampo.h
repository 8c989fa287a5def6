#pragma once

// The word-search look-up behind the button of a coded field of the item form and its dialogs.

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/ui/DbControls.h"

// The focus goes to the field; a chosen row writes its column `coluna` (from 1) into the field's
// column, the row put into edit when it is not. `padrao` is the search column offered first. False
// when the person cancelled, which changes nothing.
bool PesquisaCampo(ui::DBEdit& campo, db::Dataset& linha, const QString& sql, int coluna, int padrao);
