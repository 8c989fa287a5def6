/*
 * Checks that decimal amounts of up to 38 digits pass through fields, params and a cached row edit
 * without being squeezed through a double. The fixture attaches a named Database to a scripted
 * server whose handlers run SELECT and UPDATE against an in-memory table, so a test can read
 * values, post them and then inspect both the stored row and the statement that was sent. Refused
 * text is tested with canned rows, and Param is tested alone with no server.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

using namespace db;
namespace sc = db::scripted;
using text::Decimal;

namespace {

// The text must parse, because the result is dereferenced unchecked. It takes a dot as the decimal
// mark, unlike the comma that fields and params show.
Decimal dec(const char* plain)
{
    return *Decimal::fromPlainText(QString::fromLatin1(plain));
}

// 38 significant digits: no double holds them.
const char* const kLong = "1234567890123456789012345678.9012345678";

// Decimal amounts against the scripted server: a table holds them as text::Decimal values.
struct ScriptedDecimals : ::testing::Test {
    // Declaration order matters: the session is built from the server, and the database is
    // attached to the session, so they are destroyed in the reverse order.
    sc::Server server;
    sc::Connection session { server };
    Database database { "Data_Base" };

    void SetUp() override
    {
        database.Attach(session);
        // Row 1 holds an exact decimal, while row 2 holds a plain double and a null NOME, so one
        // query covers the three kinds of stored value.
        server.addTable(sc::Table("ITEM",
            { { "CODIGO", FieldType::Integer }, { "VALOR", FieldType::Float }, { "QTDE", FieldType::Integer },
                { "NOME", FieldType::String } },
            { { 1, dec(kLong).toVariant(), 1, QStringLiteral("Alcatra") }, { 2, 2.675, 2, QVariant() } }));
        server.addHandler(
            "^SELECT .* FROM ITEM", [](sc::Call& call) { return call.table("ITEM").selectAll(); });
        server.addHandler("^UPDATE ITEM", [](sc::Call& call) {
            // The row is looked up by the key's old value, and only the other three columns are
            // written.
            return sc::Answer::affected(call.table("ITEM").update("CODIGO", call.value("OLD_CODIGO"),
                { { "VALOR", call.value("VALOR") }, { "QTDE", call.value("QTDE") },
                    { "NOME", call.value("NOME") } }));
        });
    }
};

TEST_F(ScriptedDecimals, FieldsReadWriteAndPostDecimalsExactly)
{
    Query q("Data_Base");
    q.SetName("Q_Item");
    q.SQL().Add("SELECT CODIGO, VALOR, QTDE, NOME FROM ITEM ORDER BY CODIGO");
    UpdateSQL upd;
    upd.ModifySQL().Add(
        "UPDATE ITEM SET VALOR = :VALOR, QTDE = :QTDE, NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    q.SetUpdateObject(&upd);
    q.Open();
    Field* valor = q.FieldByName("VALOR");
    // The format affects DisplayText only: it groups and rounds to ,90, while AsString keeps all
    // ten decimals.
    valor->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(valor->AsDecimal(), dec(kLong));
    EXPECT_EQ(valor->AsString(), QStringLiteral("1234567890123456789012345678,9012345678"));
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("1.234.567.890.123.456.789.012.345.678,90"));
    EXPECT_DOUBLE_EQ(valor->AsFloat(), 1234567890123456789012345678.9012345678);
    EXPECT_EQ(q.FieldByName("QTDE")->AsDecimal(), Decimal(1));
    q.Next();
    // A double is read by its shortest text: 2.675 stays 2.675 and shows as 2,68.
    EXPECT_EQ(valor->AsDecimal(), dec("2.675"));
    // The double nearest 2.675 lies slightly below it, so rounding its binary value would give
    // 2,67.
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("2,68"));
    EXPECT_EQ(q.FieldByName("NOME")->AsDecimal(), Decimal());

    q.Edit();
    valor->SetAsDecimal(dec(kLong) * Decimal(-1));
    q.FieldByName("QTDE")->SetAsDecimal(dec("2.5"));
    q.FieldByName("NOME")->SetAsDecimal(dec("0.10"));
    EXPECT_EQ(valor->AsDecimal(), -dec(kLong));
    EXPECT_EQ(q.FieldByName("QTDE")->AsInteger(), 3); // halves away from zero
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), QStringLiteral("0,1"));
    q.Post();

    // Params follow their order in the SQL, so index 0 is VALOR and the fourth is OLD_CODIGO. The
    // size is asserted first because indexing a shorter list would be invalid.
    const auto sent = server.statements("^UPDATE ITEM").back().params;
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].type, ParamType::Float);
    EXPECT_EQ(Decimal::fromVariant(sent[0].value), -dec(kLong));
    // Table rows count from zero, so row 1 is the item with CODIGO 2.
    EXPECT_EQ(server.table("ITEM").value(1, "QTDE"), QVariant(3));
    EXPECT_EQ(Decimal::fromVariant(server.table("ITEM").value(1, "VALOR")), -dec(kLong));
    EXPECT_NE(server.transcript().back().indexOf("-1234567890123456789012345678.9012345678"), -1)
        << server.transcript().back().toStdString();

    // The table finds the row by the exact value, not by a double near it.
    EXPECT_EQ(server.table("ITEM").find("VALOR", (-dec(kLong)).toVariant()), std::vector<int> { 1 });
    EXPECT_TRUE(server.table("ITEM").find("VALOR", (-dec(kLong) + dec("0.0000000001")).toVariant()).empty());
    // Row 0 still holds the positive amount. Doubles of this size are about 1.4e11 apart, so the
    // nearest one must not match it.
    EXPECT_EQ(
        server.table("ITEM").find("VALOR", QVariant(1234567890123456789012345678.9)), std::vector<int> {});
}

TEST_F(ScriptedDecimals, TextAndOutOfRangeValuesAreRefusedNamingTheField)
{
    // The rows are text in local format, text that is no number, and a 40-digit integer, two
    // digits longer than kLong.
    server.addResult("FROM RUIM", { { "VALOR", FieldType::String } },
        { { QStringLiteral("1.234,56") }, { QStringLiteral("abc") },
            { QStringLiteral("1234567890123456789012345678901234567890") } });
    Query q("Data_Base");
    q.SQL().Add("SELECT VALOR FROM RUIM");
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR")->AsDecimal(), dec("1234.56"));
    q.Next();
    // A try block is used because the message is checked too; FAIL is reached only if the read
    // returns.
    try {
        q.FieldByName("VALOR")->AsDecimal();
        FAIL() << "no error";
    } catch (const DatasetError& e) {
        EXPECT_TRUE(e.text().contains("'VALOR'")) << e.text().toStdString();
    }
    q.Next();
    EXPECT_THROW(q.FieldByName("VALOR")->AsDecimal(), DatasetError);
}

TEST(DecimalParam, KeepsTheDecimalAndReadsOtherValuesExactly)
{
    Param p("VALOR");
    p.SetAsDecimal(dec(kLong));
    EXPECT_EQ(p.DataType(), ParamType::Float);
    EXPECT_EQ(p.AsDecimal(), dec(kLong));
    EXPECT_EQ(p.AsString(), QStringLiteral("1234567890123456789012345678,9012345678"));
    EXPECT_DOUBLE_EQ(p.AsFloat(), 1234567890123456789012345678.9012345678);

    // A decimal a double holds travels as that double, which every reader of doubles understands.
    p.SetAsDecimal(dec("0.1") + dec("0.2"));
    // The decimal sum is exactly 0.3, whereas adding the doubles 0.1 and 0.2 gives
    // 0.30000000000000004.
    EXPECT_EQ(p.Value(), QVariant(0.3));
    // Over the double it holds, and past 15 digits where a double still gives the decimal back.
    p.SetAsDecimal(dec("-2.5"));
    EXPECT_EQ(p.Value(), QVariant(-2.5));
    p.SetAsDecimal(dec("1234567890123456.0"));
    EXPECT_EQ(p.Value(), QVariant(1234567890123456.0));
    p.SetAsDecimal(dec(kLong));
    EXPECT_EQ(p.AsDecimal(), dec(kLong));

    Param q("OUTRO");
    q.SetValue(dec("-0.5").toVariant());
    EXPECT_EQ(q.DataType(), ParamType::Float);
    q.SetAsFloat(1.005);
    EXPECT_EQ(q.AsDecimal(), dec("1.005"));
    q.SetAsString("7,25");
    EXPECT_EQ(q.AsDecimal(), dec("7.25"));
    q.Clear();
    EXPECT_EQ(q.AsDecimal(), Decimal());
    // Setting the text raises nothing here; the error comes when it is read as a decimal.
    q.SetAsString("sete");
    EXPECT_THROW(q.AsDecimal(), DatasetError);
}

} // namespace
