#pragma once

// A walk of a table's rows that does not run its scroll handler on every row. The save reads every
// line several times; what the handler sets up for the line reached (the grid's locked columns, the
// distribution box) matters only for the line the walk leaves current, so it runs once, at the end,
// for that line: also when the walk stops on a refusal, so the clerk sees the line it stopped on.

#include <exception>
#include <utility>

#include "platform/db/Dataset.h"

namespace mapeamento {

class RolagemSuspensa {
public:
    explicit RolagemSuspensa(db::Dataset& tabela)
        : m_tabela(tabela)
        , m_aoRolar(std::exchange(tabela.AfterScroll, nullptr))
        , m_excecoes(std::uncaught_exceptions())
    {
    }
    RolagemSuspensa(const RolagemSuspensa&) = delete;
    RolagemSuspensa& operator=(const RolagemSuspensa&) = delete;

    ~RolagemSuspensa() noexcept(false)
    {
        m_tabela.AfterScroll = std::move(m_aoRolar);
        if (!m_tabela.AfterScroll || !m_tabela.Active() || m_tabela.IsEmpty())
            return;
        if (std::uncaught_exceptions() == m_excecoes) {
            m_tabela.AfterScroll(m_tabela);
            return;
        }
        // Unwinding from the walk's own error: that error is the one the clerk is told.
        try {
            m_tabela.AfterScroll(m_tabela);
        } catch (...) {
        }
    }

private:
    db::Dataset& m_tabela;
    db::Dataset::Notify m_aoRolar;
    int m_excecoes;
};

} // namespace mapeamento
