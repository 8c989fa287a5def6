#pragma once

#include <stdexcept>

#include <QString>

namespace sys {

// A failure of a file, archive, document or settings operation. what() and text() carry a message
// fit for the error form, naming the file concerned.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace sys
