#pragma once

// The INSS payment-code entries of the modality form's tax sub-tabs: the entry, the text that shows
// the code's description, and the lookup button beside the entry.

#include <span>

#include <QString>

#include "payables/modality/ColetaBoleto.h"

namespace modalidade {

struct CodigoInss {
    const char* aba;
    const char* entrada;
    const char* descricao;
    const char* pesquisa;
    CondicaoF3 f3 = CondicaoF3::BotaoAtivo;
    // A code not found clears the parameter without a word (HSBC).
    bool semMensagem = false;
    // A database failure of the look-up reaches the clerk (else the fields stay as they were).
    bool mostraErro = false;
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
    Estrita, // an unknown bank refused with the tab's message, the clerk kept in the entry
    Nenhuma, // the entry has no exit of its own
};

struct BancoFornecedor {
    const char* entrada;
    const char* pesquisa;
    FormaBancoFornecedor forma = FormaBancoFornecedor::Leniente;
    // Banco do Brasil: a blank code keeps the name, and a credit inside the bank (code 1) needs no
    // clearing house.
    bool bancoDoBrasil = false;
    CondicaoF3 f3 = CondicaoF3::Sempre;
    // The strict exits' refusal.
    const char* mensagem = nullptr;
    // A database failure of the name's look-up is passed over (the name as it was).
    bool ignoraErro = false;
    // HSBC: a bank 0 is no bank, and a blank or 0 bank leaves the name as it is.
    bool somenteComBanco = false;
    // Bradesco PAGFOR's DDA: the slip data panel follows the bank.
    bool painelDda = false;
    // An entry without an exit: its lookup runs this entry's exit, for a bank that is not blank.
    const char* saidaDe = nullptr;
};

std::span<const BancoFornecedor> bancosFornecedor();
const BancoFornecedor* bancoFornecedorDoComponente(const QString& nome);

} // namespace modalidade
