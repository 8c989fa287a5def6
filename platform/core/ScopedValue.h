#pragma once

#include <utility>

namespace core {

// Gives a variable a value while alive and puts the previous one back when it goes, also when the
// scope is left by an exception (a failed test assertion returns early). For the seams a test
// overrides: a shared dialog, a flag of the module, a handler.
template<typename T> class ScopedValue {
public:
    template<typename U>
    ScopedValue(T& variable, U&& value)
        : m_variable(variable)
        , m_previous(std::exchange(variable, std::forward<U>(value)))
    {
    }
    ~ScopedValue() { m_variable = std::move(m_previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    const T& previous() const { return m_previous; }

private:
    T& m_variable;
    T m_previous;
};

template<typename T, typename U> ScopedValue(T&, U&&) -> ScopedValue<T>;

} // namespace core
