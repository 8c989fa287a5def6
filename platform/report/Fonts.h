#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/report/Report.h"

namespace report {

// The installed family that stands in for a family named by a definition: the Liberation fonts
// share the metrics of the fonts the layouts were drawn with.
QString mappedFamily(const QString& family);

// The Qt font for a report font, sized in points, without hinting so that measures do not depend on
// the device.
QFont qtFont(const Font& font);

// Measures in millimetres.
double textWidthMm(const Font& font, const QString& text);
double lineHeightMm(const Font& font);
double ascentMm(const Font& font);

// Breaks a text into the lines that fit widthMm, at blanks where possible; keeps its own line breaks.
QStringList wrapText(const Font& font, const QString& text, double widthMm);

} // namespace report
