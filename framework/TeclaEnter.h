#pragma once

// What the Enter key does on the single-record dialogs and the parameter dialogs: it moves the
// focus to the next control like Tab, except where the control needs the key itself.

#include <QChar>

#include "platform/ui/Form.h"

enum class TRegraEnter {
    // Every control but a plain data grid takes Enter as Tab.
    Single_Form,
    // Memos and the cells of the grid view keep their Enter.
    Single_Form5,
    // Memos keep their Enter.
    Filter,
    // Every control takes Enter as Tab; a failure while moving the focus is ignored.
    Filter5,
};

// The form's key press handler: Enter (Key '\r') is consumed (set to 0) when it moves the focus or
// the column of a plain data grid (the next column, after the last the first); any other key, and Enter that
// a control keeps, pass unchanged.
void TrataTeclaEnter(ui::Form& form, QChar& Key, TRegraEnter regra);
