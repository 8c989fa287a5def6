/*
 * Gives the tests of this module a world without a real database or fiscal service. Company rows
 * put in by a test are served by a scripted query, and components come from a scripted factory
 * whose log can be read back as short text lines. Settings files are created in a temporary folder
 * that the module is pointed to. Rows and files must be in place before the call under test, since
 * they are looked up when it runs.
 */
#pragma once

#include <map>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

// The module's database on a scripted server, the scripted fiscal components, and a folder that
// stands for the host program's, where the components' settings files are looked up.
class EdocFixture : public ::testing::Test {
protected:
    // The order of these members matters, because they are built as declared: the connection needs
    // the server, the factory needs fiscalServer, and the settings folder needs the path of pasta.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed;
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao;
    // Keyed by double because the company code is read from the query parameter as one.
    std::map<double, QStringList> empresas;

    EdocFixture()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
        , installed(fiscalServer.factory())
        , pastaConfiguracao(edoc::detail::pastaConfiguracaoComponentes(), pasta.path() + u'/')
    {
        database.Attach(connection);
        server.addHandler("FROM NORVA_NFE.PARAMETROS P", [this](db::scripted::Call& call) {
            using db::FieldType;
            // parametrosEmpresa() must list its values in this same order.
            const std::vector<db::Column> colunas
                = { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                      { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                      { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } };
            const auto linha = empresas.find(call.value("P_CODIGO_EMPRESA").toDouble());
            if (linha == empresas.end())
                return db::scripted::Answer::result(colunas, {});
            // The row type holds QVariant, so each string is converted here.
            std::vector<QVariant> valores(linha->second.begin(), linha->second.end());
            return db::scripted::Answer::result(colunas, { valores });
        });
    }
    // Frees the forms the application owns while the scripted servers still exist, since a
    // destructor's body runs before its members go.
    ~EdocFixture() override { ui::application().freeOwned(); }

    QString arquivo(const QString& nome) const { return pasta.path() + u'/' + nome; }
    void criaArquivo(const QString& nome) const
    {
        QFile f(arquivo(nome));
        // On failure this leaves only this method; the test itself goes on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Geral]\n");
    }

    // The company's parameter row; without one the company loads empty values.
    void parametrosEmpresa(double empresa, const QString& mensageiro, const QString& cnpj,
        const QString& logo = QStringLiteral("/srv/logo.png"))
    {
        // A second call for the same company replaces its row, so a test can vary one value in a
        // loop.
        empresas[empresa] = { QStringLiteral("SP"), cnpj, QStringLiteral("/srv/cert.pfx"),
            QStringLiteral("segredo"), mensageiro, logo };
    }

    // "NFe#1.LoadConfig(path)" with the whole path, sets as "NFe#1.CNPJ := value".
    QStringList chamadas() const
    {
        QStringList linhas;
        // Other kinds of call are left out, so an empty result means nothing was set or run, not
        // that the log itself is empty.
        for (const fiscal::scripted::Call& c : fiscalServer.log()) {
            if (c.type == fiscal::scripted::Call::Type::Set)
                linhas << c.instance + u'.' + c.operation + QStringLiteral(" := ") + c.fields.value(0).value;
            else if (c.type == fiscal::scripted::Call::Type::Operation)
                linhas << c.instance + u'.' + c.operation + u'(' + c.field(QStringLiteral("path")) + u')';
        }
        return linhas;
    }
};
