#pragma once

#include <QStringList>

namespace ui {
class Control;
}

namespace test {

// The edits and drop-down lists shown under `page` (its own, its panels' and its group boxes') that
// carry no caption: a label beside or above them, or a label that names them as its focus control.
// A captioned group box stands for the caption of the one edit it holds, a page's tab for the
// caption of the edit that fills it. Each by its name.
QStringList uncaptionedEdits(const ui::Control& page);

// The pairs of controls shown side by side under `page` (children of one parent) that cover each
// other, as "first/second".
QStringList overlappingControls(const ui::Control& page);

// The labels, check boxes and edits shown under `page` whose text does not fit their width, and the
// controls that reach past their parent's edge: what a clerk sees cut. Each as "name \"text\"".
QStringList cutTexts(const ui::Control& page);

} // namespace test
