#include <QCoreApplication>

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/LocalCertificates.h"
#include "platform/net/tests/FakePeer.h"

#include <gtest/gtest.h>

namespace {

using net::testing::FakePeer;

// A TLS peer on 127.0.0.1 that demands a client certificate issued by the test authority, as the
// tax authority's services do, and answers with the subject of the certificate it received.
class TlsTest : public ::testing::Test {
protected:
    int m_argc = 1;
    char m_name[8] = "net";
    char* m_argv[2] = { m_name, nullptr };
    QCoreApplication m_app { m_argc, m_argv };
    net::LocalCertificates m_certificates;
    FakePeer m_peer { std::make_unique<httplib::SSLServer>(
        m_certificates.serverCertificate.toLocal8Bit().constData(),
        m_certificates.serverKey.toLocal8Bit().constData(),
        m_certificates.caFile.toLocal8Bit().constData()) };

    void SetUp() override
    {
        m_peer.server().Get("/status", [](const httplib::Request& req, httplib::Response& res) {
            X509* client = SSL_get1_peer_certificate(req.ssl);
            char subject[256] = {};
            if (client)
                X509_NAME_get_text_by_NID(
                    X509_get_subject_name(client), NID_commonName, subject, sizeof subject);
            X509_free(client);
            res.set_content(subject, "text/plain");
        });
        m_peer.start();
    }
};

TEST_F(TlsTest, ClientCertificateFromPkcs12OrPemReachesThePeer)
{
    const QList<net::TlsSettings> settings = {
        { m_certificates.caFile, m_certificates.clientP12, {}, m_certificates.password },
        { m_certificates.caFile, m_certificates.clientPem, m_certificates.clientKey,
            m_certificates.password },
    };
    for (const net::TlsSettings& tls : settings) {
        net::Client client(m_peer.url());
        client.setTls(tls);
        EXPECT_EQ(client.send(net::Request::get("/status")).text(), "Empresa de teste")
            << tls.clientCertificate.toStdString();
    }
}

TEST_F(TlsTest, UntrustedServerOrWrongPasswordIsAClearError)
{
    struct Case {
        net::TlsSettings tls;
        net::Error::Kind kind;
        QString text;
    };
    const QList<Case> cases = {
        // The system's authorities do not know the test authority.
        { { {}, m_certificates.clientP12, {}, m_certificates.password }, net::Error::Kind::Tls,
            "Falha na conexão segura (TLS) com " + m_peer.url() + "/status" },
        // A peer that demands a certificate ends the handshake of a client without one.
        { { m_certificates.caFile, {}, {}, {} }, net::Error::Kind::Tls,
            "Falha na conexão segura (TLS) com " + m_peer.url()
                + "/status: o servidor exige um certificado" },
        { { m_certificates.caFile, m_certificates.clientP12, {}, "errada" }, net::Error::Kind::Setup,
            "Não foi possível abrir o certificado digital " + m_certificates.clientP12 },
        { { m_certificates.caFile, m_certificates.clientPem, m_certificates.clientKey, "errada" },
            net::Error::Kind::Setup,
            "Não foi possível abrir a chave privada de " + m_certificates.clientKey },
    };
    for (const Case& c : cases) {
        net::Client client(m_peer.url());
        client.setTls(c.tls);
        try {
            client.send(net::Request::get("/status"));
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith(c.text)) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains(m_certificates.password) || e.text().contains("errada"));
        }
    }
}

} // namespace
