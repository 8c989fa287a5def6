#pragma once

#include <QImage>
#include <QString>

namespace ui {

class Form;

// A picture of the form as it would be on the screen, also for a form that was never shown.
QImage renderImage(Form& form);
// Writes the picture as a PNG file; false when the file cannot be written.
bool renderToPng(Form& form, const QString& path);

} // namespace ui
