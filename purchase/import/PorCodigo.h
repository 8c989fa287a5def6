#pragma once

// What a look-up or a conversion gave for each code met in one save, so that a code shared by many
// lines or items is worked out once.

#include <map>
#include <utility>

#include <QString>

namespace mapeamento {

template<class Valor> class PorCodigo {
public:
    template<class Busca> const Valor& operator()(const QString& codigo, Busca&& busca)
    {
        auto onde = m_vistos.find(codigo);
        if (onde == m_vistos.end())
            onde = m_vistos.emplace(codigo, std::forward<Busca>(busca)(codigo)).first;
        return onde->second;
    }

private:
    std::map<QString, Valor> m_vistos;
};

} // namespace mapeamento
