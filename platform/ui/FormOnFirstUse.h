#pragma once

#include <memory>

namespace ui {

// A form without an owner that a window opens now and then: made on first use, not with the window
// that holds it, so that a window never opening it does not build it.
template<class T> class FormOnFirstUse {
public:
    T* operator->() { return &operator*(); }
    T& operator*()
    {
        if (!m_form)
            m_form = std::make_unique<T>(nullptr);
        return *m_form;
    }

private:
    std::unique_ptr<T> m_form;
};

} // namespace ui
