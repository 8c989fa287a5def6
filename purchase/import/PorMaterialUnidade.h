#pragma once

// Values under a material and one of its units, kept in one vector ordered by material: a look-up
// is a binary search over numbers and a few comparisons of the material's short unit texts, and
// filling it allocates no node per value.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include <QString>
#include <QStringView>

namespace mapeamento {

template<class V> class PorMaterialUnidade {
public:
    // Adds a value; fecha() must run before the values are looked up.
    template<class... Args> void insere(double material, const QString& unidade, Args&&... valor)
    {
        m_valores.push_back(Valor { material, unidade, V(std::forward<Args>(valor)...) });
        m_fechado = false;
    }

    // Orders the values by material; of those under the same material and unit the first added stays.
    void fecha()
    {
        // The values usually come as one or two runs already in order (the answers, then the
        // pairs found in none): those are merged, not sorted again.
        const auto antes = [](const Valor& a, const Valor& b) { return a.material < b.material; };
        const auto meio = std::is_sorted_until(m_valores.begin(), m_valores.end(), antes);
        if (meio != m_valores.end()) {
            if (std::is_sorted(meio, m_valores.end(), antes))
                std::inplace_merge(m_valores.begin(), meio, m_valores.end(), antes);
            else
                std::stable_sort(m_valores.begin(), m_valores.end(), antes);
        }
        std::size_t fim = 0;
        for (std::size_t i = 0, inicio = 0; i < m_valores.size(); ++i) {
            if (i > 0 && m_valores[i].material != m_valores[i - 1].material)
                inicio = fim;
            const bool repetido = std::any_of(m_valores.begin() + std::ptrdiff_t(inicio),
                m_valores.begin() + std::ptrdiff_t(fim),
                [&](const Valor& v) { return v.unidade == m_valores[i].unidade; });
            if (!repetido) {
                if (fim != i)
                    m_valores[fim] = std::move(m_valores[i]);
                ++fim;
            }
        }
        m_valores.erase(m_valores.begin() + std::ptrdiff_t(fim), m_valores.end());
        m_fechado = true;
    }

    // The value under the material and unit, or null.
    const V* procura(double material, QStringView unidade) const
    {
        assert(m_fechado);
        auto v = std::lower_bound(m_valores.begin(), m_valores.end(), material,
            [](const Valor& a, double m) { return a.material < m; });
        for (; v != m_valores.end() && v->material == material; ++v)
            if (v->unidade == unidade)
                return &v->valor;
        return nullptr;
    }

private:
    struct Valor {
        double material;
        QString unidade;
        V valor;
    };
    std::vector<Valor> m_valores;
    bool m_fechado = true;
};

} // namespace mapeamento
