#pragma once

#include <vector>

#include <QString>

#include "platform/ui/Dialogs.h"

namespace ui {

// The one check box of a confirmation box: its caption, place and width in pixels, and its state
// (the initial one going in, the person's choice coming out).
struct DialogCheckBox {
    QString caption;
    int top = 0;
    int left = 0;
    int width = 0;
    bool checked = false;
};

struct CheckedAnswer {
    int result = mrNo; // mrYes or mrNo
    bool checked = false; // the box's state when the box closed
};

// A box with Yes and No, a caption, a height in pixels and one check box: the button pressed and
// the box's state.
CheckedAnswer MessageDlgWithCheckBox(
    const QString& caption, const QString& text, int height, const DialogCheckBox& checkBox);

// A dialog host that draws the box with a check box. A host that is not one answers the box as a
// custom message, and the check box keeps its initial state.
class CheckBoxDialogHost {
public:
    // One of the results given; the box's state left in checkBox.checked.
    virtual int messageWithCheckBox(const QString& caption, const QString& text, int height,
        const std::vector<int>& results, DialogCheckBox& checkBox)
        = 0;

protected:
    ~CheckBoxDialogHost() = default;
};

} // namespace ui
