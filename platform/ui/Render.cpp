#include "platform/ui/Render.h"

#include <QPixmap>
#include <QWidget>

#include "platform/ui/Form.h"

namespace ui {

QImage renderImage(Form& form)
{
    form.layoutAll();
    return form.widget()->grab().toImage();
}

bool renderToPng(Form& form, const QString& path)
{
    return renderImage(form).save(path, "PNG");
}

} // namespace ui
