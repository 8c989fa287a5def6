#include "purchase/import/CamposMapeamento.h"

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "platform/text/Decimal.h"
#include "purchase/import/DocumentoMapeamento.h"

namespace mapeamento {

namespace {

// A field found by (list of fields, address of the name). A list of fields is told apart by its
// version, which no other dataset nor later list takes, and a literal's address by its text, so
// an entry whose two keys match is the field asked for; an empty entry has no name.
struct Visto {
    quint64 versao = 0;
    const char* nome = nullptr;
    db::Field* campo = nullptr;
};

// Open addressing over a short run of entries from the pair's position: the forms' tables hold a
// few hundred names, well under the size, so a look-up almost always stops at the first entry. When
// every entry of the run is taken (by lists of fields long gone, mostly), the first is reused.
constexpr std::size_t kVistos = 2048;
constexpr std::size_t kSondas = 8;

// Multiplicative hashing: the top bits of the product depend on every bit of the address and of
// the version.
std::size_t posicao(quint64 versao, const char* nome)
{
    const auto h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(nome))
                       ^ (versao * 0xbf58476d1ce4e5b9ull))
        * 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(h >> 53); // 11 bits: kVistos entries
}
static_assert(kVistos == std::size_t(1) << 11);

// The fields found by name, and apart from them the fields looked for where they may be missing
// (a missing one is remembered as none, which must not stand for a failure of campo()).
template<bool kSeHouver> std::array<Visto, kVistos>& vistosDe()
{
    thread_local std::array<Visto, kVistos> vistos;
    return vistos;
}

// The look-up behind a miss, kept out of the way of the hit.
template<bool kSeHouver>
[[gnu::noinline]] db::Field* procura(const db::Dataset& tabela, const char* nome, std::size_t inicio)
{
    std::array<Visto, kVistos>& vistos = vistosDe<kSeHouver>();
    const quint64 versao = tabela.fieldsVersion();
    Visto* livre = nullptr;
    for (std::size_t k = 0; k < kSondas; ++k) {
        Visto& v = vistos[(inicio + k) & (kVistos - 1)];
        if (v.nome == nome && v.versao == versao)
            return v.campo;
        if (!v.nome) {
            livre = &v;
            break;
        }
    }
    const QString texto = QString::fromLatin1(nome);
    db::Field* const f = kSeHouver ? tabela.FindField(texto) : tabela.FieldByName(texto);
    *(livre ? livre : &vistos[inicio & (kVistos - 1)]) = { versao, nome, f };
    return f;
}

template<bool kSeHouver> db::Field* achaCampo(const db::Dataset& tabela, const char* nome)
{
    // Two names of the same position sit side by side: both are found here.
    const std::array<Visto, kVistos>& vistos = vistosDe<kSeHouver>();
    const quint64 versao = tabela.fieldsVersion();
    const std::size_t inicio = posicao(versao, nome);
    for (std::size_t k = 0; k < 2; ++k) {
        const Visto& v = vistos[(inicio + k) & (kVistos - 1)];
        if (v.nome == nome && v.versao == versao)
            return v.campo;
    }
    return procura<kSeHouver>(tabela, nome, inicio);
}

} // namespace

db::Field* campo(const db::Dataset& tabela, const char* nome)
{
    return achaCampo<false>(tabela, nome);
}

db::Field* campoSeHouver(const db::Dataset& tabela, const char* nome)
{
    return achaCampo<true>(tabela, nome);
}

void escreveTexto(db::Field* campo, const QString& valor)
{
    if (valor.isEmpty())
        campo->Clear();
    else
        campo->SetAsString(valor);
}

void escreveNumero(db::Field* campo, const NumeroDocumento& numero)
{
    if (const std::optional<text::Decimal> valor = numero.valorSeHouver())
        campo->SetAsDecimal(*valor);
}

void limpa(db::Field* f)
{
    if (!f->IsNull())
        f->Clear();
}

} // namespace mapeamento
