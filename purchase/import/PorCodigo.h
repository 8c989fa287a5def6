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
        // Lines and items in a row mostly repeat the code of the one before.
        if (m_ultimo && codigo == m_ultimoCodigo)
            return *m_ultimo;
        auto onde = m_vistos.find(codigo);
        if (onde == m_vistos.end())
            onde = m_vistos.emplace(codigo, std::forward<Busca>(busca)(codigo)).first;
        m_ultimoCodigo = codigo;
        m_ultimo = &onde->second;
        return onde->second;
    }

private:
    std::map<QString, Valor> m_vistos;
    QString m_ultimoCodigo;
    const Valor* m_ultimo = nullptr;
};

} // namespace mapeamento
