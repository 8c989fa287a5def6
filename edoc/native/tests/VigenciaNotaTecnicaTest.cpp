/*
 * Runs the vigencia_nativo functions against scripted database answers, then checks both what they
 * return and which statements they sent. The fixture attaches the module's database and installs
 * handlers that read its fields when a statement arrives, so a test changes a field and calls
 * again. The MDF-e look-up supplies the company and model that the validity query then binds, so
 * without a manifest row that query is not sent. The last test attaches a second database under
 * the point of sale's name and checks that its query lands there and not on the module's server.
 */
#include "edoc/native/VigenciaNotaTecnica.h"

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// The module's database and the point of sale's, each over its own scripted server; the server's
// clock is 28/12/2026 10:00:00.
class VigenciaNotaTecnica : public ::testing::Test {
protected:
    db::scripted::Server server;
    // Built over the server, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    const QDateTime agora { QDate(2026, 12, 28), QTime(10, 0) };
    QVariant vigencia; // what the function answers
    bool existeMdfe = true;
    bool falhaVigencia = false;

    VigenciaNotaTecnica()
    {
        database.Attach(connection);
        server.addResult(QStringLiteral("SELECT SYSDATE FROM DUAL"), { { "SYSDATE", FieldType::DateTime } },
            { { agora } });
        // The handler captures this and looks at falhaVigencia and vigencia on each call, so a
        // test can change the answer between two calls without scripting again.
        server.addHandler(QStringLiteral("datavigencianotatecnica"), [this](db::scripted::Call&) {
            if (falhaVigencia)
                return Answer::failure(QStringLiteral(
                    "ORA-00904: \"NORVA_PDV\".\"DATAVIGENCIANOTATECNICA\": invalid identifier"));
            return Answer::result({ { "DATA_VIGENCIA", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { vigencia } });
        });
        // One manifest row, company 3 and model 58, or an empty result when existeMdfe is false.
        // These two values are expected again as parameters of the validity query.
        server.addHandler(QStringLiteral("FROM NORVA_FIS.MDFE"), [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            if (existeMdfe)
                linhas.push_back({ 3.0, QStringLiteral("58") });
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "MODELO", FieldType::String } }, linhas);
        });
    }
};

TEST_F(VigenciaNotaTecnica, MdfeInForceUpToTheServersMoment)
{
    // The limit is inclusive: a date equal to the server's 10:00:00 is in force, one second later
    // is not. A null date is not in force, and neither is 01/01/2021 although it is long past,
    // because that is the value returned when nothing is found.
    struct Caso {
        QVariant data;
        bool vigente;
    } casos[] = {
        { agora, true },
        { agora.addSecs(1), false },
        { QDateTime(QDate(2021, 1, 1), QTime(0, 0)), false },
        { QVariant(), false },
    };
    for (const Caso& c : casos) {
        vigencia = c.data;
        EXPECT_EQ(
            vigencia_nativo::notaTecnica2021001VigenteMDFe(77, QStringLiteral("Homologação")), c.vigente)
            << c.data.toString().toStdString();
    }
    // Every case of the loop sent the same arguments, so looking at the last recorded call is
    // enough. The assertion stops the test before back() is used on an empty list.
    const auto chamadas = server.statements(QStringLiteral("datavigencianotatecnica"));
    ASSERT_FALSE(chamadas.empty());
    // Finds a bound parameter by name. A name that was not bound gives a null value, which turns
    // into an empty text or 0 and fails the comparisons below.
    const auto valor = [&](const char* nome) {
        for (const auto& p : chamadas.back().params)
            if (p.name == QLatin1String(nome))
                return p.value;
        return QVariant();
    };
    EXPECT_EQ(valor("CODTECNICO").toString(), QStringLiteral("2021.001"));
    EXPECT_EQ(valor("EMPRESA").toDouble(), 3.0);
    EXPECT_EQ(valor("MODELO_DOCUMENTO").toString(), QStringLiteral("58"));
    EXPECT_EQ(valor("AMBIENTE").toString(), QStringLiteral("H"));
    // An empty environment is sent as "P", where "Homologação" above was sent as "H". The check
    // reads the last parameter, so it depends on the environment being bound last.
    vigencia_nativo::retornaVigenciaNotaTecnicaMDFe(QStringLiteral("2021.001"), 1.01, 77, QString());
    const auto ultima = server.statements(QStringLiteral("datavigencianotatecnica")).back();
    EXPECT_EQ(ultima.params.back().value.toString(), QStringLiteral("P"));
}

TEST_F(VigenciaNotaTecnica, AMissingMdfeIsNotInForce)
{
    existeMdfe = false;
    // With no manifest the answer is the fixed date 01/01/2021, not a null one, so a caller
    // comparing dates must treat that exact value as not in force.
    EXPECT_EQ(
        vigencia_nativo::retornaVigenciaNotaTecnicaMDFe(QStringLiteral("2021.001"), 1.01, 404, QString()),
        QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(vigencia_nativo::notaTecnica2021001VigenteMDFe(404, QString()));
    EXPECT_TRUE(server.statements(QStringLiteral("datavigencianotatecnica")).empty());
}

TEST_F(VigenciaNotaTecnica, PointOfSaleConnectionAndCategories)
{
    // Without the point of sale's connection the look-up says so.
    EXPECT_ANY_THROW(vigencia_nativo::retornaVigenciaNotaTecnicaPDV(
        QStringLiteral("2020.006"), QStringLiteral("65"), QStringLiteral("P"), 1.0, 1));
    // These live only in this test, so the call above ran with no database attached under the
    // point of sale's name.
    db::scripted::Server pdv;
    db::scripted::Connection conexaoPdv { pdv };
    db::Database databasePdv { QString::fromLatin1(vigencia_nativo::kDataBasePDV) };
    databasePdv.Attach(conexaoPdv);
    pdv.addResult(QStringLiteral("datavigencianotatecnica"), { { "DATA_VIGENCIA", FieldType::DateTime } },
        { { QDateTime(QDate(2021, 4, 5), QTime(0, 0)) } });
    EXPECT_EQ(vigencia_nativo::retornaVigenciaNotaTecnicaPDV(
                  QStringLiteral("2020.006"), QStringLiteral("65"), QStringLiteral("P"), 1.0, 1),
        QDateTime(QDate(2021, 4, 5), QTime(0, 0)));
    // Nothing reached the module's server, so the answer came through the point of sale's
    // connection.
    EXPECT_TRUE(server.statements(QStringLiteral("datavigencianotatecnica")).empty());

    server.addResult(QStringLiteral("NORVA_PDV.CUPOM"),
        { { "SEQUENCIAL_CATEGORIA_PEDIDO", FieldType::Float } }, { { 12.0 } });
    // This row serves the two look-ups of category 12, the CNPJ and the profile. The empty result
    // scripted after it is for category 13, so the order of the two scripts and of the calls
    // matters.
    server.addResult(QStringLiteral("NORVA_PDV.CATEGORIA_PEDIDO"),
        { { "CNPJ_INTERMEDIADOR", FieldType::String }, { "IDENTIFICACAO_PERFIL", FieldType::String } },
        { { "99888777000166", "LOJA-7" } }, 2);
    server.addResult(QStringLiteral("NORVA_PDV.CATEGORIA_PEDIDO"),
        { { "CNPJ_INTERMEDIADOR", FieldType::String }, { "IDENTIFICACAO_PERFIL", FieldType::String } }, {});
    EXPECT_EQ(vigencia_nativo::retornaCategoriaCupom(5), 12.0);
    EXPECT_EQ(vigencia_nativo::retornaCNPJIntermediadorCategoria(12), QStringLiteral("99888777000166"));
    EXPECT_EQ(vigencia_nativo::retornaPerfilIntermediadorCategoria(12), QStringLiteral("LOJA-7"));
    EXPECT_EQ(vigencia_nativo::retornaPerfilIntermediadorCategoria(13), QString());

    // A database error reaches the caller.
    falhaVigencia = true;
    // With the flag set the handler answers ORA-00904. The error must come out as an exception and
    // not be turned into the 01/01/2021 answer, which would read as a note not in force.
    EXPECT_ANY_THROW(vigencia_nativo::retornaVigenciaNotaTecnica(
        QStringLiteral("2020.006"), QStringLiteral("55"), QStringLiteral("P"), 1.0, 1));
}

} // namespace
