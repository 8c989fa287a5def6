#pragma once

// The first generation of single-record dialog bases: the layout of TF_Global_FormBase.

#include <QString>

#include "framework/GlobalFormComum.h"

class TF_Global_Form : public TF_Global_FormBase {
public:
    explicit TF_Global_Form(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Global_Form"), const QString& name = QString());
};

// The name of the form shown last by a single-record or list form (its FormShow records it).
const QString& FormularioAtual();
void RegistraFormularioAtual(const QString& nome);
