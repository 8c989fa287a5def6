#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest finds the printers by the Qt types, also inside containers; without them it would print
// the values' bytes.
TEST(Printers, QtValuesReadAsAPersonWritesThem)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Frigorífico")), "\"Frigorífico\"");
    EXPECT_EQ(
        ::testing::PrintToString(QStringList { QStringLiteral("a"), QStringLiteral("b") }), "{\"a\", \"b\"}");
    EXPECT_EQ(::testing::PrintToString(std::vector<QString> { QStringLiteral("c") }), "{ \"c\" }");
    EXPECT_EQ(::testing::PrintToString(QDate(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(::testing::PrintToString(QDate()), "(invalid date)");
    EXPECT_EQ(::testing::PrintToString(QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15, 250))),
        "2024-03-05T08:30:15.250");
    EXPECT_EQ(::testing::PrintToString(QVariant(5)), "QVariant(int, 5)");
    EXPECT_EQ(::testing::PrintToString(QVariant(QStringLiteral("x"))), "QVariant(QString, \"x\")");
    EXPECT_EQ(::testing::PrintToString(QVariant()), "QVariant(Invalid)");
}

} // namespace
