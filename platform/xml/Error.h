#pragma once

#include <stdexcept>

#include <QString>

namespace xml {

// A document that cannot be read (malformed, truncated, over a limit, declaring entities), an XPath
// expression that cannot be evaluated, or a document that cannot be built as asked. line() is the
// line of the document where reading stopped, 0 when no line applies; reason() says what is wrong.
class Error : public std::runtime_error {
    int m_line = 0;
    QString m_reason;
    QString m_text;

public:
    Error(int line, const QString& reason);

    int line() const { return m_line; }
    const QString& reason() const { return m_reason; }
    // The message for the error form: "XML inválido na linha 3: <reason>".
    const QString& text() const { return m_text; }
};

} // namespace xml
