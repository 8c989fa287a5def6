#pragma once

// The amounts and dates a title's net value depends on, read from the current row of a dataset
// that holds the title's columns.

#include "payables/titles/RegrasCampoTitulo.h"
#include "platform/db/Dataset.h"

namespace titulos {

ValoresTitulo valoresTitulo(const db::Dataset& t);

} // namespace titulos
