#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/qtsql/QtSqlConnection.h"

#include <gtest/gtest.h>

using namespace db;
using text::Decimal;

namespace {

Decimal dec(const char* plain)
{
    return *Decimal::fromPlainText(QString::fromLatin1(plain));
}

const char* const kLong = "-1234567890123456789012345678.9012345678";

// Decimals through the Qt SQL driver over SQLite in memory. VALOR is a NUMERIC column, which SQLite
// keeps as doubles. EXATO is declared with a type SQLite stores as text and the driver reports as
// numeric: the way QOCI and QODBC hand numbers over with high precision.
struct SqliteDecimals : ::testing::Test {
    std::unique_ptr<qtsql::QtSqlConnection> conn
        = qtsql::QtSqlConnection::open("QSQLITE", ":memory:", "teste", "");
    Database database { "Data_Base" };

    void SetUp() override
    {
        database.Attach(*conn);
        database.execute(
            "CREATE TABLE ITEM (CODIGO INTEGER PRIMARY KEY, VALOR NUMERIC(15,2), EXATO NUMTEXT(38,10))");
    }

    void insert(int code, const Decimal& valor, const Decimal& exato)
    {
        Query ins("Data_Base");
        ins.SQL().Add("INSERT INTO ITEM (CODIGO, VALOR, EXATO) VALUES (:CODIGO, :VALOR, :EXATO)");
        ins.ParamByName("CODIGO")->SetAsInteger(code);
        ins.ParamByName("VALOR")->SetAsDecimal(valor);
        ins.ParamByName("EXATO")->SetAsDecimal(exato);
        ins.ExecSQL();
    }
};

TEST_F(SqliteDecimals, ParamsAndFieldsRoundTripExactly)
{
    insert(1, dec("2.675"), dec(kLong));
    insert(2, dec("1.005"), dec("0.1"));
    insert(3, dec("-0.0000000001"), dec("99999999999999999999999999999999999999"));

    Query q("Data_Base");
    q.SQL().Add("SELECT CODIGO, VALOR, EXATO FROM ITEM ORDER BY CODIGO");
    q.Open();
    Field* valor = q.FieldByName("VALOR");
    Field* exato = q.FieldByName("EXATO");
    EXPECT_EQ(exato->DataType(), FieldType::Float);
    EXPECT_EQ(valor->AsDecimal(), dec("2.675"));
    EXPECT_EQ(exato->AsDecimal(), dec(kLong));
    exato->SetDisplayFormat("#,##0.000");
    EXPECT_EQ(exato->DisplayText(), QStringLiteral("-1.234.567.890.123.456.789.012.345.678,901"));
    q.Next();
    EXPECT_EQ(valor->AsDecimal(), dec("1.005"));
    // A number a double holds exactly arrives as a double, as readers of doubles expect.
    EXPECT_EQ(exato->Value().typeId(), QMetaType::Double);
    EXPECT_EQ(exato->AsDecimal(), dec("0.1"));
    q.Next();
    EXPECT_EQ(valor->AsDecimal(), dec("-0.0000000001"));
    EXPECT_EQ(exato->AsDecimal(), dec("99999999999999999999999999999999999999"));
    EXPECT_DOUBLE_EQ(exato->AsFloat(), 1e38);
}

TEST_F(SqliteDecimals, CachedUpdatesWriteTheEditedDecimal)
{
    insert(1, dec("10.5"), dec("1"));
    Query q("Data_Base");
    q.SetName("Q_Item");
    q.SQL().Add("SELECT CODIGO, VALOR, EXATO FROM ITEM");
    UpdateSQL upd;
    upd.ModifySQL().Add("UPDATE ITEM SET VALOR = :VALOR, EXATO = :EXATO WHERE CODIGO = :OLD_CODIGO");
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    q.Open();
    q.Edit();
    // Products and sums of the kind the tax rules chain, kept exact to the last digit.
    const Decimal base = dec("1234.56") * dec("0.18");
    q.FieldByName("VALOR")->SetAsDecimal(base.roundDatabase(2));
    q.FieldByName("EXATO")->SetAsDecimal(dec(kLong) + base);
    q.Post();
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();

    Query check("Data_Base");
    check.SQL().Add("SELECT VALOR, EXATO FROM ITEM WHERE CODIGO = 1");
    check.Open();
    EXPECT_EQ(check.FieldByName("VALOR")->AsDecimal(), dec("222.22"));
    EXPECT_EQ(check.FieldByName("EXATO")->AsDecimal(), dec("-1234567890123456789012345456.6804345678"));
}

} // namespace
