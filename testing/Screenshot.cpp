/*
 * Renders a form to an image, saves it as a PNG and measures what is painted in it. screenshot()
 * fills the image, the folder and the top widget that the other methods rely on; areaOf turns a
 * widget's place into picture coordinates, which ink and count then take as their area. The top
 * widget is a plain pointer, so areaOf needs the form to be still alive, while ink and count need
 * the image alone.
 */
#include "testing/Screenshot.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/ui/Form.h"
#include "platform/ui/Render.h"

namespace test {

namespace {

// How far (the sum over red, green and blue) a pixel is from its row's background to count as
// painted: text and lines are, a style's shading and gradients are not.
constexpr int kInkDistance = 60;

} // namespace

QRect Screenshot::areaOf(const QWidget& widget, const QRect& part) const
{
    const QRect local = part.isNull() ? widget.rect() : part;
    return QRect(widget.mapTo(top, local.topLeft()), local.size());
}

QRect Screenshot::ink(const QRect& area) const
{
    // Clipping keeps pixel() within the image; an area wholly outside leaves the loops with
    // nothing to do and the result empty.
    const QRect inside = area.intersected(image.rect());
    QRect painted;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QHash<QRgb, int> colours;
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++colours[image.pixel(x, y)];
        // The background is found afresh for each row, so a vertical gradient does not count as
        // paint.
        QRgb background = 0;
        int most = 0;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        }
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background))
                + std::abs(qGreen(pixel) - qGreen(background)) + std::abs(qBlue(pixel) - qBlue(background));
            // The comparison is strict: on white, a grey of 235 is 60 away and still background,
            // while 234 is 63 away and counts as ink.
            if (distance > kInkDistance)
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

int Screenshot::count(const QRect& area, const QColor& color) const
{
    const QRect inside = area.intersected(image.rect());
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == color.rgb() ? 1 : 0;
    // color.rgb() is fully opaque whatever the colour's alpha, so a pixel matches only if it is
    // opaque as well.
    return n;
}

Screenshot screenshot(ui::Form& form, const QString& name)
{
    Screenshot shot;
    shot.folder = std::make_shared<QTemporaryDir>();
    if (!shot.folder->isValid())
        throw std::runtime_error("cannot create a temporary folder for " + name.toStdString());
    shot.path = shot.folder->filePath(name + QStringLiteral(".png"));
    shot.top = form.widget();
    shot.image = ui::renderImage(form);
    if (!shot.image.save(shot.path, "PNG"))
        throw std::runtime_error("cannot write " + shot.path.toStdString());
    if (qEnvironmentVariableIsSet("NORVA_KEEP_PNG")) {
        shot.folder->setAutoRemove(false);
        std::cerr << "screenshot: " << shot.path.toStdString() << '\n';
    }
    return shot;
}

} // namespace test
