#pragma once

// Values under the texts a document's lines ask for: each line asks for one of a few texts (its
// CFOP, its tax situations), found by comparing them, with no hash computed; past those few, the
// texts are hashed. A value found stays where it is as more are added.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

namespace mapeamento {

template<class V> class PorTexto {
public:
    // The value under the text; a value-initialized one added where there is none.
    V& operator[](const QString& chave)
    {
        // A line's codes are mostly the very texts kept here (a document's codes are shared): the
        // same characters at the same place are the same text, as the kept copy holds them (no key
        // is a view over characters that may go, QString::fromRawData).
        for (auto& [texto, valor] : m_poucos)
            if (texto.constData() == chave.constData() && texto.size() == chave.size())
                return valor;
        for (auto& [texto, valor] : m_poucos)
            if (texto == chave)
                return valor;
        if (m_poucos.size() == kPoucos)
            return m_demais[chave];
        if (m_poucos.empty())
            m_poucos.reserve(kPoucos); // never moved once given out
        return m_poucos.emplace_back(chave, V {}).second;
    }

private:
    static constexpr std::size_t kPoucos = 8;
    std::vector<std::pair<QString, V>> m_poucos;
    std::unordered_map<QString, V> m_demais;
};

} // namespace mapeamento
