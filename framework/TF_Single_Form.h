#pragma once

// The single-record dialog base of the older forms (see TSingleFormBase): Enter as Tab in every
// control but a plain data grid.

#include <QString>

#include "framework/SingleFormComum.h"
#include "framework/TF_Global_Form.h"

class TF_Single_Form : public TSingleFormBase<TF_Global_Form> {
public:
    explicit TF_Single_Form(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Single_Form"), const QString& name = QString());
};
