#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include "platform/db/qtsql/QtSqlConnection.h"
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

using db::BoundParam;
using db::ParamType;
using db::qtsql::QtSqlConnection;
using text::Decimal;

namespace {

// What the server stored of the last statement, and its session's decimal and group characters.
struct OracleSession {
    QString numericCharacters = QStringLiteral(",.");
    QStringList statements;
    std::vector<std::optional<Decimal>> stored;
    std::vector<QVariantList> batches; // each batch's rows, as lists of the values bound
};

OracleSession& session()
{
    static OracleSession s;
    return s;
}

// A text a NUMBER column takes, read as Oracle's implicit conversion reads it: digits, the
// session's decimal character, an exponent; anything else is ORA-01722.
std::optional<Decimal> oracleNumber(const QString& text)
{
    const QString point = QRegularExpression::escape(session().numericCharacters.left(1));
    const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(point));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.replace(session().numericCharacters.left(1), QStringLiteral("."));
    return Decimal::fromPlainText(plain);
}

// The Qt driver of an Oracle session, in the driver's place: it stores what each bound value is
// once the server has read it.
class OracleSessionResult : public QSqlResult {
public:
    explicit OracleSessionResult(const QSqlDriver* driver)
        : QSqlResult(driver)
    {
    }

protected:
    bool prepare(const QString& sql) override
    {
        setQuery(sql);
        return true;
    }
    bool exec() override
    {
        session().statements << lastQuery();
        session().stored.clear();
        for (int i = 0; i < boundValueCount(); ++i) {
            const QVariant v = boundValue(i);
            if (v.isNull())
                session().stored.push_back(std::nullopt);
            else if (v.typeId() == QMetaType::QString) {
                const std::optional<Decimal> read = oracleNumber(v.toString());
                if (!read) {
                    setLastError(QSqlError(
                        QString(), QStringLiteral("ORA-01722: número inválido"), QSqlError::StatementError));
                    return false;
                }
                session().stored.push_back(read);
            } else
                session().stored.push_back(Decimal::fromVariant(v));
        }
        setSelect(false);
        setActive(true);
        return true;
    }
    bool reset(const QString& sql) override { return prepare(sql) && exec(); }
    // Array binding: one list of values per placeholder, each entry a row's (Qt's "values as
    // rows"), stored row by row.
    bool execBatch(bool) override
    {
        session().statements << lastQuery();
        session().batches.push_back({});
        const qsizetype rows = boundValueCount() > 0 ? boundValue(0).toList().size() : 0;
        for (qsizetype r = 0; r < rows; ++r) {
            QVariantList row;
            for (int i = 0; i < boundValueCount(); ++i)
                row << boundValue(i).toList().value(r);
            session().batches.back() << QVariant(row);
        }
        m_rows = int(rows);
        setSelect(false);
        setActive(true);
        return true;
    }
    int m_rows = 1;
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return m_rows; }
};

class OracleSessionDriver : public QSqlDriver {
public:
    bool hasFeature(DriverFeature feature) const override
    {
        return feature == PreparedQueries || feature == PositionalPlaceholders || feature == Unicode
            || feature == BatchOperations;
    }
    bool open(const QString&, const QString&, const QString&, const QString&, int, const QString&) override
    {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult* createResult() const override { return new OracleSessionResult(this); }
};

Decimal dec(const char* plain)
{
    return *Decimal::fromPlainText(QString::fromLatin1(plain));
}

// A decimal no double holds reaches an Oracle session (QOCI, or Oracle's ODBC driver) exact whatever
// the session's numeric characters, and the connection sets none of them itself.
TEST(OracleDecimalBinding, ArrivesExactWhateverTheSessionsDecimalCharacter)
{
    const char* const values[] = {
        "-1234567890123456789012345678.9012345678", "0.10000000000000000001", "12345678901234567.5",
        "-0.00000000000000000000000000000000000001", "123456789012345678901234567890",
        "2.675", // a double holds it: bound as that double
    };
    for (const char* driver : { "QOCI", "QODBC" }) {
        QSqlDatabase::registerSqlDriver(
            QString::fromLatin1(driver), new QSqlDriverCreator<OracleSessionDriver>());
        auto conn = QtSqlConnection::open(QString::fromLatin1(driver), QStringLiteral("ORCL"),
            QStringLiteral("NORVA"), QStringLiteral("x"));
        const auto unregister = qScopeGuard([&] {
            conn.reset();
            QSqlDatabase::registerSqlDriver(QString::fromLatin1(driver), nullptr);
        });
        for (const char* characters : { ",.", ".," }) {
            session() = OracleSession { QString::fromLatin1(characters), {}, {}, {} };
            for (const char* value : values) {
                SCOPED_TRACE(std::string(driver) + " " + characters + " " + value);
                conn->execute(QStringLiteral("INSERT INTO ITEM (VALOR) VALUES (:VALOR)"),
                    { { "VALOR", ParamType::Float, dec(value).toVariant() } });
                ASSERT_EQ(session().stored.size(), 1u);
                EXPECT_EQ(session().stored[0], dec(value));
            }
            EXPECT_EQ(session().statements.filter(QStringLiteral("ALTER SESSION"), Qt::CaseInsensitive),
                QStringList());
        }
    }
}

// A connection through a driver that binds arrays (QOCI), on a fresh session.
struct OracleArrayBinding : ::testing::Test {
    std::unique_ptr<QtSqlConnection> conn;
    void SetUp() override
    {
        QSqlDatabase::registerSqlDriver(QStringLiteral("QOCI"), new QSqlDriverCreator<OracleSessionDriver>());
        conn = QtSqlConnection::open(
            QStringLiteral("QOCI"), QStringLiteral("ORCL"), QStringLiteral("NORVA"), QStringLiteral("x"));
        session() = OracleSession {};
    }
    void TearDown() override
    {
        conn.reset();
        QSqlDatabase::registerSqlDriver(QStringLiteral("QOCI"), nullptr);
    }
};

// A driver that binds arrays (QOCI) gets a batch as one list of values per placeholder, a name
// used twice in both of its places, in one execBatch.
TEST_F(OracleArrayBinding, ABatchIsOneStatementWithAListPerPlaceholder)
{
    auto insert = conn->prepare(
        QStringLiteral("INSERT INTO ITEM (CODIGO, VALOR, CODIGO_ORIGEM) VALUES (:CODIGO, :VALOR, :CODIGO)"));
    std::vector<std::vector<BoundParam>> rows;
    for (int codigo : { 7, 8, 9 })
        rows.push_back({ { "CODIGO", ParamType::Integer, codigo },
            { "VALOR", ParamType::Float, codigo == 8 ? QVariant() : QVariant(codigo * 1.5) } });
    EXPECT_EQ(insert->executeBatch(rows), 3);
    ASSERT_EQ(session().batches.size(), 1u);
    const QVariantList& sent = session().batches[0];
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].toList(), (QVariantList { 7, 10.5, 7 }));
    EXPECT_TRUE(sent[1].toList()[1].isNull());
    EXPECT_EQ(sent[2].toList()[2].toInt(), 9);
    EXPECT_EQ(session().statements,
        QStringList { QStringLiteral("INSERT INTO ITEM (CODIGO, VALOR, CODIGO_ORIGEM) VALUES (?, ?, ?)") });
}

// Each row of a batch is matched by its own names: rows that give them in another order or case
// still fill every placeholder's list in row order.
TEST_F(OracleArrayBinding, EachRowOfABatchIsMatchedByItsOwnNames)
{
    auto insert = conn->prepare(QStringLiteral("INSERT INTO ITEM (CODIGO, NOME) VALUES (:CODIGO, :NOME)"));
    const std::vector<std::vector<BoundParam>> rows {
        { { "CODIGO", ParamType::Integer, 1 }, { "NOME", ParamType::String, "um" } },
        { { "NOME", ParamType::String, "dois" }, { "CODIGO", ParamType::Integer, 2 } },
        { { "codigo", ParamType::Integer, 3 }, { "nome", ParamType::String, "três" } },
        { { "CODIGO", ParamType::Integer, 4 }, { "NOME", ParamType::String, "quatro" } },
    };
    EXPECT_EQ(insert->executeBatch(rows), 4);
    ASSERT_EQ(session().batches.size(), 1u);
    const QVariantList& sent = session().batches[0];
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[1].toList(), (QVariantList { 2, QStringLiteral("dois") }));
    EXPECT_EQ(sent[2].toList(), (QVariantList { 3, QStringLiteral("três") }));

    EXPECT_THROW(insert->executeBatch({ rows[0], { { "CODIGO", ParamType::Integer, 5 } } }), db::Error);
    EXPECT_EQ(session().batches.size(), 1u) << "a row without a value sends nothing";
}

} // namespace
