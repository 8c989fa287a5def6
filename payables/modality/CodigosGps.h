#pragma once

// The fixed lists of the modality form's code look-ups: the GPS payment codes of the Unibanco tax
// sub-tab with the identifier each requires, and the CitiBank branches.

#include <span>

#include <QString>

namespace modalidade {

struct CodigoGps {
    int codigo; // the four-digit payment code
    const char* descricao;
    // The identifier the code requires: 1 DEBCAD, 2 reference number, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP,
    // 8 NB, 9 collection title number.
    char tipoDocumento;
};

// The GPS codes in the order the list shows them, by identifier.
std::span<const CodigoGps> codigosGps();

// The GPS codes as one SELECT of constants per code, columns "Código", "Descrição" and
// "Tipo documento", ordered by "Tipo documento".
QString sqlTipoDocUnb();

// The CitiBank branches, columns "Código" (three-digit text) and "Filial".
QString sqlFilialCitiBank();

// The branch look-up of the CitiBank entry: the list wrapped, its code bound as :codigo_filial.
QString sqlBuscaFilialCitiBank();

} // namespace modalidade
