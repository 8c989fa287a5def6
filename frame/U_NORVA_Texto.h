#pragma once

// Text helpers of the shared unit: replacing, joining and splitting text.

#include <QString>

// Every occurrence of `procurado` (case-sensitive, left to right, non-overlapping; the replacement is
// never searched again) replaced by `substituto`; an empty sought text leaves the text unchanged.
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);
