#pragma once

#include "framework/ListagemComum.h"

// The newer base report: prints an empty report when its dataset is empty.
class TF_Relatorio_Default5 : public TRelatorioBase {
public:
    TF_Relatorio_Default5()
        : TRelatorioBase(QStringLiteral("F_Relatorio_Default5"), true)
    {
    }
};
