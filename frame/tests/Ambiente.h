#pragma once

#include <optional>

#include <QByteArray>
#include <QtGlobal>

// Gives an environment variable a value (or removes it, with no value) for the life of the object
// and puts the old state back after, also when a failed assertion leaves the scope early.
class Ambiente {
private:
    const char* m_nome;
    std::optional<QByteArray> m_anterior;

public:
    Ambiente(const char* nome, const std::optional<QByteArray>& valor)
        : m_nome(nome)
    {
        if (qEnvironmentVariableIsSet(nome))
            m_anterior = qgetenv(nome);
        if (valor)
            qputenv(nome, *valor);
        else
            qunsetenv(nome);
    }
    ~Ambiente()
    {
        if (m_anterior)
            qputenv(m_nome, *m_anterior);
        else
            qunsetenv(m_nome);
    }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;
};
