#pragma once

// A module-wide form that is built on first use. While a module context lives it knows how to build
// the form: reading the global (through ->, * or as a pointer) builds it the first time, and every
// caller after gets the same form. A test may set the global to a form of its own. It reads as null
// when no context lives and no form was set.
//
// Constant-initialised and trivially destroyed, so a global of this type runs no code at load.
template<typename T> class GlobalForm {
private:
    mutable T* m_form = nullptr;
    T* (*m_build)() = nullptr;

public:
    constexpr GlobalForm() = default;
    constexpr GlobalForm(T* form)
        : m_form(form)
    {
    }
    // Sets the form every caller gets; the builder, if any, stays for when the form is cleared.
    GlobalForm& operator=(T* form)
    {
        m_form = form;
        return *this;
    }

    // From now on the form is built by `build` on first use; `build` gives null when there is no
    // form to be had.
    void buildOnFirstUse(T* (*build)())
    {
        m_form = nullptr;
        m_build = build;
    }
    // Forgets the builder; the global reads as `form` from now on.
    void reset(T* form = nullptr)
    {
        m_form = form;
        m_build = nullptr;
    }

    // The form, built on first use; null when there is none to be had.
    T* get() const
    {
        if (!m_form && m_build)
            m_form = m_build();
        return m_form;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
};
