#pragma once

#include <stdexcept>

#include <QString>

namespace core {

// A failure of the module's own: a value the code refuses, a call made without what it needs. Unlike
// db::Error it carries no text of the database server, so the error form shows it as it is instead
// of handing it to the server's translation.
class ModuleError : public std::runtime_error {
public:
    explicit ModuleError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace core
