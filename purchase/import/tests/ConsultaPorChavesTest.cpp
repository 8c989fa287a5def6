// The placeholders of a look-up by keys.

#include "purchase/import/ConsultaPorChaves.h"

#include <gtest/gtest.h>

namespace {

// The placeholders of a block are numbered in order, a key of several values in parentheses.
TEST(MarcadoresChaves, NumberThePlaceholdersInOrderForKeysOfOneOrSeveralValues)
{
    EXPECT_EQ(mapeamento::marcadoresChaves(3, 1), QStringLiteral(":P1, :P2, :P3"));
    EXPECT_EQ(mapeamento::marcadoresChaves(2, 2), QStringLiteral("(:P1, :P2), (:P3, :P4)"));
    EXPECT_EQ(mapeamento::marcadoresChaves(0, 2), QString());
    const QString bloco = mapeamento::marcadoresChaves(mapeamento::kChavesPorBloco, 3);
    EXPECT_TRUE(bloco.startsWith(QStringLiteral("(:P1, :P2, :P3), (:P4,"))) << bloco.left(30).toStdString();
    EXPECT_TRUE(bloco.endsWith(QStringLiteral("), (:P148, :P149, :P150)"))) << bloco.right(30).toStdString();
    EXPECT_EQ(mapeamento::marcadorChave(0, 0, 1), QStringLiteral(":P1"));
    EXPECT_EQ(mapeamento::marcadorChave(49, 1, 2), QStringLiteral(":P100"));
}

} // namespace
