#include "platform/ui/Render.h"

#include <QPixmap>
#include <QWidget>

#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

namespace ui {

namespace {

// A grid view makes its table when it is first shown: a picture of a form that is not on screen
// shows the tables of its grids too.
void makeGridTables(const Component& owner)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        Component* c = owner.Components(i);
        if (auto* view = dynamic_cast<GridDBTableView*>(c); view && view->Grid())
            view->view();
        makeGridTables(*c);
    }
}

} // namespace

QImage renderImage(Form& form)
{
    makeGridTables(form);
    form.layoutAll();
    return form.widget()->grab().toImage();
}

bool renderToPng(Form& form, const QString& path)
{
    return renderImage(form).save(path, "PNG");
}

} // namespace ui
