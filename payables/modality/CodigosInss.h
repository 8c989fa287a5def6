#pragma once

// The INSS payment-code entries of the modality form's tax sub-tabs: the entry, the text that shows
// the code's description, and the lookup button beside the entry.

#include <span>

#include <QString>

namespace modalidade {

struct CodigoInss {
    const char* aba;
    const char* entrada;
    const char* descricao;
    const char* pesquisa;
};

std::span<const CodigoInss> codigosInss();
const CodigoInss* codigoInssDaAba(const char* aba);
// The entry whose entry or lookup button this is.
const CodigoInss* codigoInssDoComponente(const QString& nome);

} // namespace modalidade

namespace modalidade {

// How leaving a supplier-bank entry of a credit sub-tab names the bank.
enum class FormaBancoFornecedor {
    Leniente, // the name, empty for an unknown bank, without a word
    Aviso, // as lenient, and an unknown bank warned of (the exit goes on)
};

struct BancoFornecedor {
    const char* entrada;
    const char* pesquisa;
    FormaBancoFornecedor forma = FormaBancoFornecedor::Leniente;
    // Banco do Brasil: a blank code keeps the name, and a credit inside the bank (code 1) needs no
    // clearing house.
    bool bancoDoBrasil = false;
    // F3 only while the lookup button is enabled (else always).
    bool f3BotaoHabilitado = false;
};

std::span<const BancoFornecedor> bancosFornecedor();
const BancoFornecedor* bancoFornecedorDoComponente(const QString& nome);

} // namespace modalidade
