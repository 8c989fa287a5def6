#include "platform/fiscal/SlipCode.h"

#include <map>

#include <QFile>
#include <QStringList>

#include "platform/fiscal/Component.h"
#include "platform/fiscal/tests/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal::slipcode;
using fiscal::ComponentError;
using fiscal::SlipAmount;

// Each row worked from the national rules: the general digit by modulus 11 over the other 43
// digits, the typed line's three modulus-10 digits, the due factor counted from 1997-10-07 and
// restarted at 1000 on 2025-02-22, the amount in cents rounded half up from ten-thousandths. The
// last row is the standard's own published example.
TEST(SlipCode, BarcodeAndTypedLineOfFixtures)
{
    struct Case {
        const char* bank;
        QDate due;
        SlipAmount amount;
        const char* freeField;
        const char* barcode;
        const char* typedLine;
    };
    const std::vector<Case> cases = {
        // the last day before the restart: factor 9999
        { "237", QDate(2025, 2, 21), 12345600, "0000000000000000000012345",
            "23791999900001234560000000000000000000012345",
            "23790.00009 00000.000000 00000.123455 1 99990000123456" },
        // the restart: factor 1000 again; 0,0050 rounds up to one cent
        { "341", QDate(2025, 2, 22), 50, "1234567890123456789012345",
            "34191100000000000011234567890123456789012345",
            "34191.23454 67890.123457 67890.123457 1 10000000000001" },
        // 0,0001 rounds down to nothing
        { "001", QDate(2026, 12, 27), 1, "0000000000000000000000001",
            "00196167300000000000000000000000000000000001",
            "00190.00009 00000.000000 00000.000018 6 16730000000000" },
        // the first factor of the old count, and the largest amount ten digits hold
        { "104", QDate(2000, 7, 3), 999999999900, "9999999999999999999999999",
            "10495100099999999999999999999999999999999999",
            "10499.99996 99999.999990 99999.999990 5 10009999999999" },
        // no due date: factor 0000
        { "033", QDate(), 1500000, "0000000000000004711000042",
            "03396000000000150000000000000000004711000042",
            "03390.00002 00000.000000 47110.000420 6 00000000015000" },
        { "001", QDate(2007, 12, 31), 10000, "0500940144816060680935031",
            "00193373700000001000500940144816060680935031",
            "00190.50095 40144.816069 06809.350314 3 37370000000100" },
    };
    for (const Case& c : cases) {
        const Barcode code
            = build(QString::fromLatin1(c.bank), c.due, c.amount, QString::fromLatin1(c.freeField));
        EXPECT_EQ(code.digits, QString::fromLatin1(c.barcode)) << c.bank << " " << c.freeField;
        EXPECT_EQ(code.typedLine, QString::fromLatin1(c.typedLine)) << c.bank << " " << c.freeField;
    }
}

TEST(SlipCode, WhatCannotMakeABarcodeIsRefusedNamingIt)
{
    struct Case {
        const char* bank;
        QDate due;
        SlipAmount amount;
        const char* freeField;
        const char* named;
    };
    const std::vector<Case> cases = {
        { "23", QDate(2025, 3, 10), 100, "0000000000000000000004711", "código do banco" },
        { "2a7", QDate(2025, 3, 10), 100, "0000000000000000000004711", "código do banco" },
        { "237", QDate(2025, 3, 10), 100, "000000000000000000004711", "campo livre" },
        { "237", QDate(2025, 3, 10), -1, "0000000000000000000004711", "negativo" },
        { "237", QDate(2025, 3, 10), 1'000'000'000'000, "0000000000000000000004711", "99.999.999,99" },
        { "237", QDate(2000, 7, 2), 100, "0000000000000000000004711", "03/07/2000" },
    };
    for (const Case& c : cases) {
        try {
            build(QString::fromLatin1(c.bank), c.due, c.amount, QString::fromLatin1(c.freeField));
            ADD_FAILURE() << "accepted " << c.bank << " " << c.freeField << " " << c.amount;
        } catch (const ComponentError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.named))) << e.what();
        }
    }
}

// The digits printed beside the bank codes on every slip.
TEST(SlipCode, BankDigits)
{
    const std::map<QString, int> banks = { { "001", 9 }, { "033", 7 }, { "104", 0 }, { "237", 2 },
        { "341", 7 }, { "399", 9 }, { "756", 0 } };
    for (const auto& [bank, digit] : banks)
        EXPECT_EQ(bankDigit(bank), digit) << bank.toStdString();
}

// Layouts are tables of segments; the fixture layouts here are our own, not any bank's.
TEST(SlipCode, FreeFieldsByLayoutMatchTheGoldenFile)
{
    using S = Source;
    const std::map<QString, FreeFieldLayout> layouts = {
        { "simulado", standInLayout() },
        { "agencia-carteira",
            { "agencia-carteira",
                { { S::Agency, 1, 4 }, { S::Wallet, 5, 2 }, { S::SlipNumber, 7, 11 }, { S::Account, 18, 7 },
                    { S::Constant, 25, 1, 'K', "0" } } } },
        { "convenio",
            { "convenio",
                { { S::Agreement, 1, 7 }, { S::SlipNumber, 8, 10 }, { S::Wallet, 18, 2 },
                    { S::Constant, 20, 6, 'K', "000000" } } } },
    };
    const QStringList rows = fiscaltest::readData("slip-free-fields.txt").split(u'\n', Qt::SkipEmptyParts);
    int checked = 0;
    for (const QString& row : rows) {
        if (row.startsWith(u'#'))
            continue;
        const QStringList f = row.split(u'|');
        ASSERT_EQ(f.size(), 7) << row.toStdString();
        fiscal::SlipTitle title;
        title.slipNumber = f[1].trimmed();
        title.issuer.agency = f[2].trimmed();
        title.wallet = f[3].trimmed();
        title.issuer.account.number = f[4].trimmed();
        title.issuer.agreement = f[5].trimmed();
        EXPECT_EQ(freeField(layouts.at(f[0].trimmed()), title), f[6].trimmed()) << row.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(&layoutFor(QStringLiteral("237")), &standInLayout());
}

TEST(SlipCode, FreeFieldRefusesValuesThatDoNotFitAndBrokenLayouts)
{
    fiscal::SlipTitle title;
    title.slipNumber = QStringLiteral("12345678901234567890123456"); // 26 digits
    EXPECT_THROW(freeField(standInLayout(), title), ComponentError);
    title.slipNumber = QStringLiteral("4711-X");
    EXPECT_THROW(freeField(standInLayout(), title), ComponentError);
    title.slipNumber = QStringLiteral("4711");
    const FreeFieldLayout gap { "gap", { { Source::SlipNumber, 1, 10 }, { Source::Agency, 12, 14 } } };
    EXPECT_THROW(freeField(gap, title), ComponentError);
    const FreeFieldLayout short24 { "short", { { Source::SlipNumber, 1, 24 } } };
    EXPECT_THROW(freeField(short24, title), ComponentError);
}

// Start (narrow bar, space, bar, space), each pair interleaved (first digit in the bars, second in
// the spaces; "1" is wnnnw and "2" nwnnw), stop (wide bar, narrow space, narrow bar).
TEST(SlipCode, Interleaved2of5)
{
    EXPECT_EQ(interleaved2of5(QStringLiteral("12")),
        (std::vector<int> { 1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 1, 1 }));
    const std::vector<int> bars
        = interleaved2of5(QStringLiteral("23791101600001234560000000000000000000004711"));
    EXPECT_EQ(bars.size(), 4u + 44u * 5u + 3u);
    EXPECT_THROW(interleaved2of5(QStringLiteral("123")), ComponentError);
    EXPECT_THROW(interleaved2of5(QStringLiteral("1a")), ComponentError);
}

} // namespace
