#pragma once

#include <exception>

namespace ui {

// The silent abort: ends the current operation without any message. Handlers throw it after they
// have told the user what is wrong; the application's exception handling swallows it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace ui
