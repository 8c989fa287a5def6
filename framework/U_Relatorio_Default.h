#pragma once

#include "framework/ListagemComum.h"

// The older base report: prints nothing when its dataset is empty.
class TF_Relatorio_Default : public TRelatorioBase {
public:
    TF_Relatorio_Default()
        : TRelatorioBase(QStringLiteral("F_Relatorio_Default"), false)
    {
    }
};
