#include "purchase/import/CamposMapeamento.h"

#include <cstring>
#include <functional>
#include <unordered_map>

#include <QLatin1StringView>

namespace mapeamento {

namespace {

// A list of fields is told apart by its version, which no other dataset nor later list takes.
struct Chave {
    quint64 versao;
    const char* nome;
    bool operator==(const Chave&) const = default;
};

struct HashChave {
    std::size_t operator()(const Chave& c) const noexcept
    {
        return std::hash<quint64>()(c.versao) * 31 + std::hash<const char*>()(c.nome);
    }
};

} // namespace

db::Field* campo(const db::Dataset& tabela, const char* nome)
{
    thread_local std::unordered_map<Chave, db::Field*, HashChave> vistos;
    const Chave chave { tabela.fieldsVersion(), nome };
    if (const auto achado = vistos.find(chave); achado != vistos.end()) {
        // The name is checked too, should the text at that address have changed.
        if (achado->second->FieldName() == QLatin1StringView(nome))
            return achado->second;
    }
    db::Field* const f = tabela.FieldByName(QString::fromLatin1(nome));
    // The versions of datasets that are gone are never met again.
    if (vistos.size() >= 4096)
        vistos.clear();
    vistos[chave] = f;
    return f;
}

void limpa(db::Field* f)
{
    if (!f->IsNull())
        f->Clear();
}

} // namespace mapeamento
