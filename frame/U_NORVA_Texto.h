#pragma once

// Text helpers of the shared unit: replacing, joining and splitting text, choosing a value, month names.

#include <QString>
#include <QStringList>
#include <QVariant>

// Every occurrence of `procurado` (case-sensitive, left to right, non-overlapping; the replacement is
// never searched again) replaced by `substituto`; an empty sought text leaves the text unchanged.
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);

// Each line without leading and trailing blanks and followed by one blank, all joined, then the
// whole without leading and trailing blanks. Lines end with CR LF, LF or a lone CR.
QString JuntaLinhas(const QString& texto);

// Carriage returns and line feeds removed, then the text split at every character of `delimitadores`;
// two delimiters in a row give an empty element, an empty text an empty list.
QStringList DivideTexto(const QString& texto, const QString& delimitadores);

// "Janeiro" to "Dezembro" for 1 to 12; empty for any other number.
QString RetornaMesPorExtenso(int mes);

// The value unless it is null (QVariant::isNull: no value, as a database null reads), else the default.
QVariant RetornaValorNaoNulo(const QVariant& valor, const QVariant& padrao);

// `seVerdadeiro` or `seFalso` by the condition converted to a Boolean: a Boolean as it is, a number
// non-zero, a text "True"/"False" (any case) or a number. A null condition, or any other value, raises
// text::ConvertError.
QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
