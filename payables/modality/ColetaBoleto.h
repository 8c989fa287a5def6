#pragma once

// The collection-title sub-tabs of the modality form, where a bank slip's bar code or typed line is
// typed, scanned or read: for each paying bank its controls, the payment kinds whose code is checked
// when the entry is left, and the bank entry that must be filled first.

#include <span>

#include <QString>

namespace modalidade {

struct ColetaBoleto {
    double banco; // the paying bank, CODIGO_BANCO_MODALIDADE
    bool cnab240; // Bradesco: the "CNAB 240" layout (else PAGFOR)
    const char* aba;
    const char* subAba;
    const char* entrada; // the bar-code entry
    const char* tipoLeiaute; // the layout radio group: 0 bar code, 1 typed line
    const char* grade; // the field grid
    const char* valorCampo; // the grid's value entry
    // The payment kinds whose code is checked on leaving the entry, blank-separated.
    const char* tiposVerificados;
    // The bank entry that must be filled before a code is taken; none where not asked.
    const char* bancoExigido = nullptr;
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
// The sub-tab whose bar-code entry, grid value entry or clear button this is.
const ColetaBoleto* coletaDoComponente(const QString& nome);
// Whether the payment kind is one of the sub-tab's checked kinds (exact membership; an empty kind
// is none of them).
bool tipoVerificado(const ColetaBoleto& coleta, const QString& tipo);

} // namespace modalidade
