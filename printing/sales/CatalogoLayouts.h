#pragma once

// The layouts this build carries, by the name of the layout routine; every other one raises
// LayoutIndisponivel with its name.

#include <QString>

#include "printing/sales/ChamadaCertificado.h"

void ExecutaLayout(const QString& nome, ChamadaCertificado& chamada);
