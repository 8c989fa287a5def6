/*
 * Holds the fixed table of bank tabs and finds a paying bank's tab by scanning it. The first row
 * with the bank's number wins, so Bradesco, listed twice, is settled beforehand by its layout
 * name.
 */
#include "payables/modality/BancoModalidade.h"

#include <array>

namespace modalidade {

namespace {

constexpr int kBradesco = 237;

constexpr std::array<AbaBanco, 14> kAbas { {
    { 1, "TabBrasil", "Banco do Brasil" },
    { 33, "TabSantander", "Santander" },
    { 41, "tabBanrisul", "Banrisul" },
    { kBradesco, "TabBradesco", "Bradesco" },
    { kBradesco, "TabBradescoCNAB240", "Bradesco" },
    { 341, "TabItau", "Itaú" },
    { 356, "TabReal", "Banco Real" },
    { 399, "TabHSBC", "HSBC" },
    { 409, "TabUnibanco", "Unibanco" },
    { 422, "tabSafra", "Safra" },
    { 637, "tabSofisa", "Sofisa" },
    { 745, "TabCitibank", "CitiBank" },
    { 748, "TabSicredi", "Sicredi" },
    { 756, "TbSSicoob", "SICOOB" },
} };

} // namespace

std::span<const AbaBanco> abasBanco()
{
    return kAbas;
}

std::optional<AbaBanco> abaDoBanco(int banco, const QString& leiautePagfor)
{
    if (banco == kBradesco) {
        const bool cnab240 = leiautePagfor == QLatin1String(kLeiauteCnab240);
        // Picks by position: 3 and 4 are the Bradesco rows of kAbas, so adding or moving a row
        // above them breaks this. Any layout name but the exact "CNAB 240" gets 3.
        return kAbas[cnab240 ? 4 : 3];
    }
    for (const AbaBanco& a : kAbas)
        if (a.banco == banco)
            return a;
    return std::nullopt;
}

} // namespace modalidade
