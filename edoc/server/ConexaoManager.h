#pragma once

// The manager server's HTTP API as every caller of it speaks it: the address and the login line
// built from a company's parameters, the requests (GET with a query, POST with field lines) and the
// exception test of its replies. No window: the manager forms show what these give.

#include <exception>
#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/fiscal/Secret.h"

namespace net {
class Client;
}

// The login values of a company as NORVA_NFE.PARAMETROS holds them; null where a value is missing.
// The password is a secret from the query on.
struct TLoginManager {
    QVariant host;
    QVariant porta;
    QVariant grupo;
    QVariant usuario;
    fiscal::Secret senha;
    bool senhaNula = true;
    QVariant delimitador;
    QString cnpj;
};

class TConexaoManager {
public:
    TConexaoManager();
    ~TConexaoManager();
    TConexaoManager(const TConexaoManager&) = delete;
    TConexaoManager& operator=(const TConexaoManager&) = delete;

    // Checks the six values in order ("Atenção! Host não configurado!" ... "Atenção! Delimitador
    // não configurado!") and a line break in any of them, then sets the address, the one login line
    // and the delimiter. A refusal (core::ModuleError) leaves the previous address and login.
    void configura(const TLoginManager& login);

    bool configurada() const { return !m_serverUrl.isEmpty(); }
    // "http://" + host + ":" + port, no trailing "/".
    const QString& ServerURL() const { return m_serverUrl; }
    const QString& delimitador() const { return m_delimitador; }
    // The login line with the password masked, for logs and tests.
    QString linhaLoginMascarada() const;

    // GET ServerURL + path (+ "?" + query when there is one); the reply's text. A path that is not
    // under the address is refused. Throws net::Error when the manager cannot be reached.
    QString consulta(const QString& caminho, const QString& query = {});
    // POST ServerURL + path with the field lines as a form body (names and values as given).
    QString posta(const QString& caminho, const QStringList& linhas);
    // Downloads the PDF at the address the manager answered into the file: only an address on the
    // manager's own scheme, host and port, and only a body that is a PDF (net::Error otherwise).
    void baixaPdf(const QString& endereco, const QString& arquivo);
    // The same for a file of any kind, its bytes written as they came (an exported XML).
    void baixaArquivo(const QString& endereco, const QString& arquivo);

    // Raises the manager's error when the reply reports one: the first part (between the first
    // and the second delimiter), one blank and the rest. Without a delimiter, a blank and the whole
    // reply.
    static void validaException(const QString& retorno, const QString& delimitador);
    static bool validaExceptionSemRetornarExcecao(const QString& retorno);

    // The text an error shows: the module's or the transport's own, else what it says.
    static QString textoErro(const std::exception& e);

    // Seconds the manager may take to answer: NORVA_EDOC_TIMEOUT or EdocTimeout, 30 unless set to
    // a whole number above 0.
    static int timeoutSegundos();

private:
    std::unique_ptr<net::Client> m_client;
    QString m_serverUrl;
    QString m_delimitador;
    QString m_linhaLogin;
    fiscal::Secret m_senha;
    QString m_senhaCodificada;

    QString envia(bool post, const QString& caminho, const QString& query, const QStringList& linhas);
};
