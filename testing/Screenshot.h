#pragma once

#include <memory>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QTemporaryDir;
class QWidget;

namespace ui {
class Form;
}

namespace test {

// A picture of a form as a person would see it, written as a PNG file into a temporary folder that
// goes with the last copy of the Screenshot. With NORVA_KEEP_PNG set the folder stays, and
// the file's path is printed, for a person to look at the picture.
struct Screenshot {
    QImage image;
    QString path;
    std::shared_ptr<QTemporaryDir> folder;
    const QWidget* top = nullptr; // the form's widget, whose corner is the picture's origin

    // Where a widget of the form is in the picture; a part of it when `part` (in the widget's own
    // coordinates, for example a cell of a grid's viewport) is given.
    QRect areaOf(const QWidget& widget, const QRect& part = {}) const;
    // The smallest rectangle holding what is painted over the area's background (the most common
    // colour of each row, so that a style's shading is background), such as the text of a caption or
    // a cell; empty when the area is plain.
    QRect ink(const QRect& area) const;
    // How many pixels of the area have exactly this colour.
    int count(const QRect& area, const QColor& color) const;
};

// Renders the form, also one that was never shown, into <temporary folder>/<name>.png.
Screenshot screenshot(ui::Form& form, const QString& name);

} // namespace test
