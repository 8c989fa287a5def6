#pragma once

#include <utility>

namespace core {

// Runs its action when the scope ends, also when an exception leaves it.
template<typename F> class ScopeExit {
public:
    explicit ScopeExit(F action)
        : m_action(std::move(action))
    {
    }
    ~ScopeExit() { m_action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_action;
};

} // namespace core
