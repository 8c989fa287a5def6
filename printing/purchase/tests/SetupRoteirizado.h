#pragma once

// The printer's set-up dialog answered by the test, counting how often it was asked.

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

} // namespace layout_teste
