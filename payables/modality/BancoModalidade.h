#pragma once

// The bank layouts a payment modality is edited in: one tab of the modality form per paying bank,
// Bradesco with two (PAGFOR and "CNAB 240", told apart by the bank's layout name).

#include <optional>
#include <span>

#include <QString>

namespace modalidade {

struct AbaBanco {
    int banco;
    // The tab's component name and caption.
    const char* aba;
    const char* caption;
};

// The fourteen tabs in the order the form holds them.
std::span<const AbaBanco> abasBanco();

// The tab of the paying bank; none for a bank without a layout here.
std::optional<AbaBanco> abaDoBanco(int banco, const QString& leiautePagfor);

inline constexpr auto kLeiauteCnab240 = "CNAB 240";

} // namespace modalidade
