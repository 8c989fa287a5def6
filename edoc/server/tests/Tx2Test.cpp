/*
 * Checks how the current row of a query becomes TX2 "field=value" lines, and the text of the lines
 * that open and save a part. A scripted server returns one row for a case, and adicionarCamposTX2
 * appends its fields to a list that already has a line.
 */
#include "edoc/server/Tx2.h"

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

TEST(Tx2, FieldWriterWritesEveryColumnButTheKey)
{
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    database.Attach(connection);
    struct Caso {
        const char* nome;
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        QStringList campos;
    };
    // The key is the last column in these rows, and its value never shows up. In the joined text
    // only line ends and the blanks around them collapse: the three blanks inside "entrega   Rua
    // A" stay.
    const Caso casos[] = {
        { "only the key", { { "ID_ITEM", FieldType::Float } }, { 7.0 }, {} },
        { "key never written",
            { { "cProd_I02", FieldType::String }, { "vProd_I11", FieldType::String },
                { "ID_ITEM", FieldType::Float } },
            { QStringLiteral("1050"), QStringLiteral("125.50"), 7.0 },
            { QStringLiteral("cProd_I02=1050"), QStringLiteral("vProd_I11=125.50") } },
        { "null left out, blank written empty",
            { { "cEAN_I03", FieldType::String }, { "xPed_I60", FieldType::String },
                { "ID_ITEM", FieldType::Float } },
            { QStringLiteral(" "), QVariant(), 7.0 }, { QStringLiteral("cEAN_I03=") } },
        { "lines joined by single blanks and trimmed",
            { { "infCpl_Z03", FieldType::String }, { "ID", FieldType::Float } },
            { QStringLiteral("  Pedido 12 \r\n  entrega   Rua A\nfim  "), 1.0 },
            { QStringLiteral("infCpl_Z03=Pedido 12 entrega   Rua A fim") } },
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString padrao = QStringLiteral("FROM TX2_CASO_%1").arg(++n);
        // The handler refers to the case instead of copying it; that holds because the Open below
        // runs while casos is alive.
        server.addHandler(padrao, [&c](db::scripted::Call&) {
            return db::scripted::Answer::result(c.colunas, std::vector<std::vector<QVariant>> { c.linha });
        });
        db::Query q { QString::fromLatin1(kDataBase) };
        q.SQL().Add(QStringLiteral("SELECT * ") + padrao);
        q.Open();
        // Starting with a line shows that the fields are added after it and the list is not
        // cleared.
        QStringList linhas { QStringLiteral("INCLUIR") };
        tx2::adicionarCamposTX2(linhas, q);
        EXPECT_EQ(linhas, QStringList { QStringLiteral("INCLUIR") } + c.campos) << c.nome;
    }
    EXPECT_EQ(tx2::IncluirParte(QStringLiteral("DI")), QStringLiteral("INCLUIRPARTE=DI"));
    EXPECT_EQ(tx2::SalvarParte(QStringLiteral("ADI")), QStringLiteral("SALVARPARTE=ADI"));
}

} // namespace
