#pragma once

// The printer's set-up dialog and preview answered by the test, counting how often they were shown.

#include "platform/dotmatrix/Output.h"

namespace layout_teste {

class SetupRoteirizado : public dotmatrix::SetupHost {
public:
    explicit SetupRoteirizado(bool resposta = true)
        : resposta(resposta)
    {
    }
    bool setup(dotmatrix::Printer&) override
    {
        ++perguntas;
        return resposta;
    }
    bool resposta;
    int perguntas = 0;
};

// The preview answered by the test: it prints (or declines) and counts the jobs shown.
class PreviewRoteirizado : public dotmatrix::PreviewHost {
public:
    bool preview(const dotmatrix::Document&) override
    {
        ++vezes;
        return imprime;
    }
    bool imprime = true;
    int vezes = 0;
};

} // namespace layout_teste
