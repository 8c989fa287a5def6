#pragma once

// The sales module's own text and parameter routines, beside the shared ones of frame/: the
// certificate and guide layouts and the standalone-item form use them.

#include <QString>
#include <QVariant>

// The text repeated `count` times; empty for a count of 0 or less.
QString ReplicaTexto(const QString& texto, int count);
// "Janeiro" to "Dezembro" for the months 1 to 12; empty for any other number.
QString RetornaNomeMes(unsigned char mes);
// The text widened to `largura` by inserted blanks: one after each blank, left to right, one per
// round, inside a window of the text's own length that moves past each blank inserted; when the
// window holds no blank the rest go before its last word. A text at least that long is cut to it;
// a text without blanks comes back as it is.
QString JustificaTexto(const QString& texto, int largura);
// The accounting parameter's value by the type's first letter, in any case: "D" its date, "N" its
// number, anything else (an empty type too) its text. Null when there is no such parameter or it
// cannot be read: it never raises.
QVariant BuscaParametroContabil(const QString& nome, const QString& tipo);
