#pragma once

// Peers that fail below HTTP: one that drops every connection, one whose certificate nobody trusts.

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/net/LocalCertificates.h"
#include "testing/LacoServidor.h"
#include "testing/PeerFalso.h"

namespace monitoramento_teste {

// A peer that drops every connection as soon as it is made.
class PeerQueFecha {
public:
    PeerQueFecha()
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                s->abort();
                s->deleteLater();
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_servidor.serverPort()); }

private:
    QTcpServer m_servidor;
};

// An https peer whose certificate no trusted authority issued.
class PeerTlsNaoConfiavel {
public:
    PeerTlsNaoConfiavel()
        : m_tls(m_certificados.serverCertificate.toLocal8Bit().constData(),
            m_certificados.serverKey.toLocal8Bit().constData())
        , m_porta(m_tls.bind_to_any_port("127.0.0.1"))
        , m_servindo(m_tls)
    {
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/api/").arg(m_porta); }

private:
    net::LocalCertificates m_certificados;
    httplib::SSLServer m_tls;
    int m_porta;
    test::LacoServidor m_servindo;
};

} // namespace monitoramento_teste
