#pragma once

// The collection-title sub-tabs of the modality form, where a bank slip's bar code or typed line is
// typed, scanned or read: for each paying bank its controls, the payment kinds whose code is checked
// when the entry is left, and the members of the slip's bank and bar-code type.

#include <span>

#include <QString>

namespace modalidade {

// When F3 in an entry clicks its lookup button.
enum class CondicaoF3 {
    Nenhuma, // the entry has no F3
    Sempre,
    EntradaHabilitada,
    BotaoHabilitado,
    BotaoVisivel,
    BotaoAtivo, // the button exists, is enabled and visible
};

struct ColetaBoleto {
    double banco = 0; // the paying bank, CODIGO_BANCO_MODALIDADE
    bool cnab240 = false; // Bradesco: the "CNAB 240" layout (else PAGFOR)
    const char* aba = nullptr;
    const char* subAba = nullptr;
    const char* entrada = nullptr; // the bar-code entry
    const char* tipoLeiaute = nullptr; // the layout radio group: 0 bar code, 1 typed line
    const char* grade = nullptr; // the field grid
    const char* valorCampo = nullptr; // the grid's value entry
    // The payment kinds whose code is checked on leaving the entry, blank-separated.
    const char* tiposVerificados = "";
    // The slip's bank: its entry, the label with its name, its lookup button and F3, the button of
    // the bank registry.
    const char* bancoEntrada = nullptr;
    const char* rotuloBanco = nullptr;
    const char* pesquisaBanco = nullptr;
    CondicaoF3 f3Banco = CondicaoF3::Sempre;
    const char* cadastroBanco = nullptr;
    // The bar-code type: its entry, the label with its description, its lookup button and F3.
    const char* tipoEntrada = nullptr;
    const char* rotuloTipo = nullptr;
    const char* pesquisaTipo = nullptr;
    CondicaoF3 f3Tipo = CondicaoF3::BotaoHabilitado;
    // The cooperatives' slips are read for the supplier's bank: a code is taken only once the bank
    // entry is filled, and a database error of the bank and type look-ups reaches the clerk (the
    // other tabs go on with the label as it was).
    bool cooperativa = false;
    // An unknown slip bank is warned of (the exit goes on).
    bool avisaBancoDesconhecido = false;
    // A bank without a default type clears a type whose description was shown.
    bool limpaTipoSemPadrao = false;
    // The sub-tab also keeps the whole bar code in CODIGO_BARRA_BOLETO.
    bool guardaCodigoBarra = false;
    // The entry's text is trimmed before it is tested.
    bool apara = false;
    // The clear button beside the entry, if the sub-tab has one.
    const char* limpa = nullptr;
};

std::span<const ColetaBoleto> coletasBoleto();
// The sub-tab of the paying bank (Bradesco by its layout name); none for a bank without one.
const ColetaBoleto* coletaDoBanco(double banco, const QString& leiautePagfor);
// The sub-tab one of whose members this is.
const ColetaBoleto* coletaDoComponente(const QString& nome);
// Whether the payment kind is one of the sub-tab's checked kinds (exact membership; an empty kind
// is none of them).
bool tipoVerificado(const ColetaBoleto& coleta, const QString& tipo);

} // namespace modalidade
