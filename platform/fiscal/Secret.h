#pragma once

#include <utility>

#include <QString>

class QDebug;

namespace fiscal {

// A password or client secret. It has no conversion to text and no stream operator, so it cannot
// reach a log, a message or a transcript by accident; masked() is what those show. Move-only: a
// copy is made on purpose with clone(). The characters are overwritten when the value goes.
class Secret {
private:
    QString m_value;

public:
    Secret() = default;
    explicit Secret(QString value)
        : m_value(std::move(value))
    {
    }
    ~Secret() { wipe(); }
    Secret(Secret&& other) noexcept
        : m_value(std::exchange(other.m_value, QString()))
    {
    }
    Secret& operator=(Secret&& other) noexcept
    {
        if (this != &other) {
            wipe();
            m_value = std::exchange(other.m_value, QString());
        }
        return *this;
    }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    Secret clone() const { return Secret(QString(m_value.constData(), m_value.size())); }
    bool isEmpty() const { return m_value.isEmpty(); }
    // What every log shows in place of the value, set or not.
    static QString masked() { return QStringLiteral("***"); }
    // The value itself, for the code that hands it to the certificate store or the mail server.
    const QString& reveal() const { return m_value; }

private:
    void wipe()
    {
        if (!m_value.isEmpty() && !m_value.isDetached())
            m_value.clear(); // shared with another holder: leave its characters alone
        else if (!m_value.isEmpty())
            m_value.fill(QChar(u'\0'));
        m_value.clear();
    }
};

QDebug operator<<(QDebug, const Secret&) = delete;

} // namespace fiscal
