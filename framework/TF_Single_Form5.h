#pragma once

// The single-record dialog base of the newer forms (see TSingleFormBase): Enter as Tab, but memos
// and the cells of the grid view keep their Enter.

#include <QString>

#include "framework/SingleFormComum.h"
#include "framework/TF_Global_Form5.h"

class TF_Single_Form5 : public TSingleFormBase<TF_Global_Form5> {
public:
    explicit TF_Single_Form5(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Single_Form5"), const QString& name = QString());
};
