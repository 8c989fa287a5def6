/*
 * Creates three P-256 key pairs with their X.509 certificates on construction, writes them to
 * files and frees the OpenSSL objects, so that only paths and the password remain. The authority
 * comes first because its key signs the other two. The folder is removed with the object, which
 * must therefore live as long as its files are in use.
 */
#pragma once

#include <cstdio>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>

#include <QString>
#include <QTemporaryDir>

namespace net {

// Certificates made for one run (of the tests, or of the stand-in host's TLS peers) in a temporary
// folder: an authority, a server certificate for 127.0.0.1 and a client certificate, both issued
// by it, with the client's key as PKCS#12 and as an encrypted PEM file. Header-only: its users
// link OpenSSL, the library does not.
class LocalCertificates {
    QTemporaryDir m_dir;
    // Goes up with each certificate, since serial numbers of one issuer must differ: authority 1,
    // server 2, client 3.
    long m_serial = 1;

public:
    QString caFile, serverCertificate, serverKey, clientP12, clientPem, clientKey;
    QString password = QStringLiteral("s3gr3d0-do-teste");

    LocalCertificates()
    {
        EVP_PKEY* caKey = EVP_EC_gen("P-256");
        // No issuer and its own key as the signing key make this certificate self-signed; CA:TRUE
        // entitles it to issue the others.
        X509* ca = certificate(caKey, "Autoridade de teste", nullptr, caKey, "critical,CA:TRUE", nullptr);
        EVP_PKEY* serverKeyPair = EVP_EC_gen("P-256");
        // The address is also given as an alternative name of type IP, which is where verification
        // looks for an IP address.
        X509* server = certificate(serverKeyPair, "127.0.0.1", ca, caKey, "CA:FALSE", "IP:127.0.0.1");
        EVP_PKEY* clientKeyPair = EVP_EC_gen("P-256");
        X509* client = certificate(clientKeyPair, "Empresa de teste", ca, caKey, "CA:FALSE", nullptr);

        caFile = path("ca.pem");
        write(caFile, [&](FILE* f) { return PEM_write_X509(f, ca); });
        serverCertificate = path("server.pem");
        write(serverCertificate, [&](FILE* f) { return PEM_write_X509(f, server); });
        serverKey = path("server.key");
        write(serverKey, [&](FILE* f) {
            // No cipher is given, so the server's key is stored unencrypted and loads without a
            // password.
            return PEM_write_PrivateKey(f, serverKeyPair, nullptr, nullptr, 0, nullptr, nullptr);
        });
        clientPem = path("client.pem");
        write(clientPem, [&](FILE* f) { return PEM_write_X509(f, client); });
        clientKey = path("client.key");
        const std::string pass = password.toStdString();
        write(clientKey, [&](FILE* f) {
            // With a null callback OpenSSL takes the last argument as a null-terminated
            // passphrase.
            return PEM_write_PrivateKey(
                f, clientKeyPair, EVP_aes_256_cbc(), nullptr, 0, nullptr, const_cast<char*>(pass.c_str()));
        });
        // The zeros choose OpenSSL's default algorithms and iteration counts. The null stack means
        // that the authority's certificate is not included.
        PKCS12* p12 = PKCS12_create(pass.c_str(), "cliente", clientKeyPair, client, nullptr, 0, 0, 0, 0, 0);
        clientP12 = path("client.p12");
        write(clientP12, [&](FILE* f) { return i2d_PKCS12_fp(f, p12); });

        PKCS12_free(p12);
        X509_free(client);
        X509_free(server);
        X509_free(ca);
        EVP_PKEY_free(clientKeyPair);
        EVP_PKEY_free(serverKeyPair);
        EVP_PKEY_free(caKey);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    // Returns a signed certificate that the caller must free. A null issuer means self-signed, and
    // a null san leaves the alternative name out.
    X509* certificate(EVP_PKEY* key, const char* name, X509* issuer, EVP_PKEY* issuerKey,
        const char* constraints, const char* san)
    {
        X509* x = X509_new();
        // The field counts from zero: 2 stands for X.509 version 3, which extensions require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), m_serial++);
        // Valid from one hour ago until one day ahead, both in seconds.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, key);
        X509_NAME* subject = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(
            subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
        X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : subject);
        X509V3_CTX context;
        X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
        extend(x, &context, NID_basic_constraints, constraints);
        // "hash" derives the identifier from the public key, which must therefore be set by now.
        extend(x, &context, NID_subject_key_identifier, "hash");
        if (san)
            extend(x, &context, NID_subject_alt_name, san);
        // Signed last, because the signature covers all the fields and extensions set above.
        X509_sign(x, issuerKey, EVP_sha256());
        return x;
    }

    static void extend(X509* x, X509V3_CTX* context, int nid, const char* value)
    {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
        if (!extension)
            throw std::runtime_error("extension");
        // Adds a copy, so the extension is still freed here.
        X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
    }

    template<typename Writer> static void write(const QString& file, Writer writer)
    {
        // Binary mode, as PKCS#12 is not text. The writer returns OpenSSL's result, where 0 means
        // failure.
        FILE* f = std::fopen(file.toLocal8Bit().constData(), "wb");
        if (!f || !writer(f))
            throw std::runtime_error("cannot write " + file.toStdString());
        std::fclose(f);
    }
};

} // namespace net
