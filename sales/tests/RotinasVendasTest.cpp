// The sales module's text routines and its accounting-parameter reader.

#include "sales/RotinasVendas.h"

#include <QDate>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

TEST(RotinasVendas, ReplicaTexto)
{
    // The number counts repetitions, not the final width: "ab" twice is four characters. Zero and
    // negative counts give an empty text.
    const std::tuple<QString, int, QString> casos[] = {
        { "-", 3, "---" },
        { "ab", 2, "abab" },
        { "-", 0, "" },
        { "-", -2, "" },
        { "", 5, "" },
    };
    for (const auto& [texto, vezes, esperado] : casos)
        EXPECT_EQ(ReplicaTexto(texto, vezes), esperado) << texto.toStdString() << " x" << vezes;
}

TEST(RotinasVendas, RetornaNomeMes)
{
    // 0 and 13 sit just outside the valid months and give an empty name, not an error.
    const std::pair<int, QString> casos[]
        = { { 1, "Janeiro" }, { 3, "Março" }, { 12, "Dezembro" }, { 0, "" }, { 13, "" } };
    for (const auto& [mes, nome] : casos)
        EXPECT_EQ(RetornaNomeMes(static_cast<unsigned char>(mes)), nome) << mes;
}

TEST(RotinasVendas, JustificaTextoWidensWithinAWindowOfTheTextsOwnLength)
{
    // "A B C" to 9 lacks four blanks: one for each gap makes 7 characters, and the remaining two
    // both go before the last word. Longer text is cut to the width, and text without a blank is
    // returned unpadded.
    const std::tuple<QString, int, QString> casos[] = {
        { "AB CD", 8, "AB    CD" },
        { "A B C", 9, "A  B    C" },
        // One blank behind each blank, left to right; the one left over goes before the last word.
        { "A BCD E", 10, "A  BCD   E" },
        { "ABCDEF", 4, "ABCD" },
        { "AB CD", 5, "AB CD" },
        { "ABC", 6, "ABC" },
        { "", 3, "" },
    };
    for (const auto& [texto, largura, esperado] : casos)
        EXPECT_EQ(JustificaTexto(texto, largura), esperado) << texto.toStdString() << " to " << largura;
}

TEST(RotinasVendas, BuscaParametroContabilNeverRaises)
{
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    // The reader receives only a name and a type, so the database is set up under the
    // application's own name and must stay attached during the calls.
    db::Database banco { QString::fromLatin1(kDataBase) };
    banco.Attach(conexao);
    const QString sql = QStringLiteral("FROM norva_fis\\.parametro_contabil p WHERE p\\.nome = :nome");
    // The parameter's name picks the answer: a database error, no rows, or one row with a number,
    // a date and a text, so that each type can find its own column.
    server.addHandler(sql, [](db::scripted::Call& c) {
        if (c.value("nome").toString() == QLatin1String("falha"))
            return db::scripted::Answer::failure("ORA-00942: a tabela ou view não existe");
        if (c.value("nome").toString() == QLatin1String("nenhum"))
            return db::scripted::Answer::result({ { "VALOR_N", FieldType::Float } }, {});
        return db::scripted::Answer::result(
            { { "VALOR_N", FieldType::Float }, { "VALOR_D", FieldType::DateTime },
                { "VALOR_C", FieldType::String, 40 } },
            { { 12.5, QDateTime(QDate(2026, 12, 1), QTime()), QStringLiteral("texto") } });
    });
    // The first letter of the type decides, in either case: "numero" reads as N. An empty or
    // unknown type takes the text column. No row and a database error both give null.
    const std::tuple<QString, QString, QVariant> casos[] = {
        { "existe", "N", 12.5 },
        { "existe", "n", 12.5 },
        { "existe", "numero", 12.5 },
        { "existe", "d", QDateTime(QDate(2026, 12, 1), QTime()) },
        { "existe", "C", "texto" },
        { "existe", "", "texto" },
        { "existe", "X", "texto" },
        { "nenhum", "N", QVariant() },
        { "falha", "N", QVariant() },
    };
    for (const auto& [nome, tipo, esperado] : casos) {
        const QVariant valor = BuscaParametroContabil(nome, tipo);
        // Nullness is compared first, because a null value and an empty text would look alike once
        // turned into strings.
        EXPECT_EQ(valor.isNull(), esperado.isNull()) << nome.toStdString() << " " << tipo.toStdString();
        if (!esperado.isNull()) {
            EXPECT_EQ(valor.toString(), esperado.toString())
                << nome.toStdString() << " " << tipo.toStdString();
        }
    }
    const auto enviados = server.statements(QStringLiteral("parametro_contabil"));
    ASSERT_FALSE(enviados.empty());
    // The name has to travel as a bound parameter; the first statement belongs to the first case,
    // "existe".
    EXPECT_EQ(enviados[0].params[0].value.toString(), "existe");
}

} // namespace
