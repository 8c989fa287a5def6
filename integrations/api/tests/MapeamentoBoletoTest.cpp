#include <optional>

#include <QDateTime>
#include <QVariant>

#include "integrations/api/U_FMXUtils.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using enum TJSONTipoCampo;

// An absent column and a null value are separate states: an amount gives 0 for the first and the
// text "0,00" for the second. The last two members are the whole JSON expected, not fragments.
struct Caso {
    const char* nome;
    TJSONTipoCampo tipo;
    std::optional<FieldType> coluna; // none: the query lacks the column
    QVariant valor; // invalid: NULL
    const char* inclusao;
    const char* impressao;
};

// One row of a query holding the column "C" (or none), converted through a one-mapping list.
QByteArray converte(const Caso& c, bool inclusao)
{
    db::MemoryDataset q;
    // A column with no mapping, which must leave no pair in the JSON; it also gives the dataset a
    // field when "C" is left out.
    q.AddField(QStringLiteral("OUTRA"), FieldType::Integer);
    if (c.coluna)
        q.AddField(QStringLiteral("C"), *c.coluna, 60);
    q.CreateDataSet();
    q.Append();
    // Without this call the appended row keeps "C" null. The lower-case "c" finds the column added
    // as "C", so the lookup must ignore case.
    if (c.coluna && c.valor.isValid())
        q.FieldByName(QStringLiteral("c"))->SetValue(c.valor);
    q.Post();
    TListaMapeamento lista;
    // The list takes ownership of the mapping. "F" is the name of the pair written, as each
    // expected text shows.
    lista.Add(QStringLiteral("C"),
        std::make_unique<TDeDadosParaJSON>(QStringLiteral("c"), QStringLiteral("F"), c.tipo));
    return net::json::write(inclusao ? ConverteLinhaInclusao(q, lista) : ConverteLinhaImpressao(q, lista));
}

TEST(MapeamentoBoleto, ConvertsEachKindForTheInclusionAndThePdfRequest)
{
    // Day and month below ten show the zero padding and the day-first order, and the 250
    // milliseconds show the separator that differs between the two requests.
    const QDateTime momento(QDate(2024, 5, 9), QTime(8, 30, 15, 250));
    // The column's type matters as well as the mapping's kind: 12.5 from a float column becomes
    // the text "12,5" in the inclusion but stays a number in the PDF request, while 7 from an
    // integer column is a number in both. "{}" means that the pair is left out, not sent empty.
    const Caso casos[] = {
        { "text folds only the capital A acute in the inclusion", tpString, FieldType::String,
            QStringLiteral("Ágata Ação á"), R"({"F":"Agata Ação á"})", R"({"F":"Ágata Ação á"})" },
        { "text absent", tpString, std::nullopt, {}, R"({"F":""})", R"({"F":""})" },
        { "text null", tpString, FieldType::String, {}, R"({"F":""})", R"({"F":""})" },
        { "numeric of a float column", tpNumeric, FieldType::Float, 12.5, R"({"F":"12,5"})",
            R"({"F":12.5})" },
        { "numeric of an integer column", tpNumeric, FieldType::Integer, 7, R"({"F":7})", R"({"F":7})" },
        { "numeric of a text column gives no pair", tpNumeric, FieldType::String, QStringLiteral("7"), "{}",
            "{}" },
        { "numeric absent", tpNumeric, std::nullopt, {}, R"({"F":0})", R"({"F":0})" },
        { "integer", tpInteger, FieldType::Integer, 3, R"({"F":3})", R"({"F":3})" },
        { "integer absent", tpInteger, std::nullopt, {}, R"({"F":0})", R"({"F":0})" },
        { "boolean", tpBoolean, FieldType::Integer, 1, R"({"F":true})", R"({"F":true})" },
        { "boolean absent", tpBoolean, std::nullopt, {}, R"({"F":false})", R"({"F":false})" },
        { "date", tpDate, FieldType::DateTime, momento, R"({"F":"09-05-2024"})", R"({"F":"09-05-2024"})" },
        { "date null", tpDate, FieldType::DateTime, {}, R"({"F":null})", R"({"F":null})" },
        { "date absent", tpDate, std::nullopt, {}, R"({"F":null})", R"({"F":null})" },
        { "date-time, a colon before the milliseconds in the PDF request", tpDateTime, FieldType::DateTime,
            momento, R"({"F":"09-05-2024T08:30:15.250"})", R"({"F":"09-05-2024T08:30:15:250"})" },
        { "date-time null", tpDateTime, FieldType::DateTime, {}, R"({"F":null})", R"({"F":null})" },
        { "amount of a float column, never in the PDF request", tpMoney, FieldType::Float, 1234.5,
            R"({"F":"1.234,50"})", "{}" },
        { "amount null", tpMoney, FieldType::Float, {}, R"({"F":"0,00"})", "{}" },
        { "amount of an integer column gives no pair", tpMoney, FieldType::Integer, 1234, "{}", "{}" },
        { "amount absent", tpMoney, std::nullopt, {}, R"({"F":0})", "{}" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(converte(c, true), QByteArray(c.inclusao));
        EXPECT_EQ(converte(c, false), QByteArray(c.impressao));
    }
}

// The slip's 59 fields in their order, whatever columns the title query offers; the rows without a
// column always go with their empty value.
TEST(MapeamentoBoleto, SlipListSendsEveryFieldInOrder)
{
    // The reference is good until LiberaMapeamentosBoleto frees the list; the check after that
    // call therefore asks MapeamentoBoleto() again.
    const TListaMapeamento& boleto = MapeamentoBoleto();
    // Asserted, since Objects(58) below needs the last of the 59 positions to exist.
    ASSERT_EQ(boleto.Count(), 59);
    EXPECT_EQ(boleto.Objects(0).NomeColunaAPI(), QStringLiteral("TituloLocalPagamento"));
    EXPECT_EQ(boleto.Objects(58).NomeColunaAPI(), QStringLiteral("hibrido"));
    // Positions count from zero and the search ignores case: "valor" and "VALOR" both reach the
    // amount's mapping.
    EXPECT_EQ(boleto.IndexOf(QStringLiteral("valor")), 22);
    EXPECT_EQ(boleto.Objects(boleto.IndexOf(QStringLiteral("VALOR"))).TipoDoCampoJSON(), tpMoney);

    db::MemoryDataset q;
    q.AddField(QStringLiteral("VALOR"), FieldType::Float);
    q.AddField(QStringLiteral("NOME_CLIENTE"), FieldType::String, 60);
    q.CreateDataSet();
    q.Append();
    q.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1234.5);
    q.FieldByName(QStringLiteral("NOME_CLIENTE"))->SetAsString(QStringLiteral("ÁGUA BOA AÇOUGUE"));
    q.Post();
    const net::json::Value slip = ConverteLinhaInclusao(q, boleto);
    ASSERT_EQ(slip.size(), 59);
    // The pair at position i must bear the name of mapping i, so a skipped field would shift all
    // the names after it.
    for (qsizetype i = 0; i < slip.size(); ++i)
        EXPECT_EQ(slip.nameAt(i), boleto.Objects(i).NomeColunaAPI());
    EXPECT_EQ(slip[QStringLiteral("TituloValor")].text(), QStringLiteral("1.234,50"));
    // Á is folded to A while Ç stays, the same rule as in the table of kinds.
    EXPECT_EQ(slip[QStringLiteral("SacadoNome")].text(), QStringLiteral("AGUA BOA AÇOUGUE"));
    // The kind is checked besides the text, so that a null in place of the empty string would be
    // noticed.
    EXPECT_TRUE(slip[QStringLiteral("SacadoTelefone")].isString());
    EXPECT_EQ(slip[QStringLiteral("SacadoTelefone")].text(), QString());
    EXPECT_EQ(slip[QStringLiteral("TituloCodDesconto")].text(), QString());
    EXPECT_FALSE(slip[QStringLiteral("hibrido")].toBool());

    EXPECT_EQ(MapeamentoImpressao().Count(), 1);
    EXPECT_EQ(MapeamentoCedente().Count(), 11);
    EXPECT_EQ(MapeamentoConta().Count(), 10);
    EXPECT_EQ(MapeamentoConvenio().Count(), 15);
    // An integer mapping is sent as a JSON number, without quotes.
    EXPECT_EQ(
        MapeamentoConvenio().Objects(MapeamentoConvenio().IndexOf(QStringLiteral("conta"))).TipoDoCampoJSON(),
        tpInteger);
    // Freed at the module's exit, built again on the next use.
    LiberaMapeamentosBoleto();
    EXPECT_EQ(MapeamentoBoleto().Count(), 59);
    LiberaMapeamentosBoleto();
}

TEST(FMXUtils, TextRoutines)
{
    // Two digits go out for each character (A is 41, ç is E7, the line feed 0A), whereas
    // HexToString below reads the four digits 00E7 as one character.
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("Aç\n")), QStringLiteral("41E70A"));
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("00E7")), QStringLiteral("ç"));
    // What goes away here is the double quotes; the colon and the braces stay.
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(QStringLiteral(R"({"a":"b"})")), QStringLiteral("{a:b}"));
    // A character with no plain letter behind it, such as the euro sign, becomes a question mark.
    EXPECT_EQ(
        TFMXUtils::RemoveAcento(QStringLiteral("Informação Ñandu €")), QStringLiteral("Informacao Nandu ?"));

    // Raw strings keep the backslashes, so the routine receives the escapes as typed. The pair
    // d83d and de00 joins into the single character U+1F600; a high half with no low half after
    // it, or an escape with fewer than four digits, stays as written.
    const struct {
        const char* escapado;
        QString texto;
    } escapes[] = {
        { R"(Informa\u00e7\u00e3o)", QStringLiteral("Informação") },
        { R"(\u00C1GUA)", QStringLiteral("ÁGUA") },
        // Beyond Latin-1 the character comes back whole, not its low byte.
        { R"(R\u0024 10 \u20ac)", QStringLiteral("R$ 10 €") },
        { R"(\ud83d\ude00!)", QString::fromUtf8("\xF0\x9F\x98\x80!") },
        { R"(a\ud83db)", QStringLiteral(R"(a\ud83db)") },
        { R"(sem escape \u00)", QStringLiteral(R"(sem escape \u00)") },
    };
    for (const auto& e : escapes)
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(QString::fromUtf8(e.escapado)), e.texto) << e.escapado;
}

} // namespace
