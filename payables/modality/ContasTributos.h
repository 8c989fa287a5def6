#pragma once

// The "Contas e Tributos com Código de Barras" sub-tabs of the modality form, where a bill's or
// tax's collection code is typed as its bar code or as four blocks of its typed line.

#include <span>

#include <QString>

namespace modalidade {

struct ContaTributo {
    int banco = 0; // the paying bank, CODIGO_BANCO_MODALIDADE
    const char* aba = nullptr;
    const char* tipoLeiaute = nullptr; // 0 the bar code is typed, 1 the blocks
    const char* entrada = nullptr; // the bar code, CODIGO_BARRA_BOLETO
    const char* blocos[4] = {};
    const char* vencimento = nullptr;
    const char* valor = nullptr;
    // The amount also goes to VALOR_DOCUMENTO.
    bool valorDocumento = false;
    // After a refused block the focus goes to the bar-code entry (block 1 missing) or to block 1
    // (a wrong digit), not to the block left.
    bool focoPrimeiro = false;
    // The clear buttons of the bar code and of the blocks, where the sub-tab has them.
    const char* limpaCodigo = nullptr;
    const char* limpaBlocos = nullptr;
};

std::span<const ContaTributo> contasTributos();
const ContaTributo* contaTributoDoBanco(int banco);
const ContaTributo* contaTributoDaAba(const char* aba);
// The sub-tab one of whose entries or buttons this is, and which block (1 to 4; 0 for another).
const ContaTributo* contaTributoDoComponente(const QString& nome, int* bloco = nullptr);

} // namespace modalidade
