/*
 * Checks the handling of SQL as plain text, with no database behind it: finding named parameters,
 * rewriting them to question marks and pairing them with bound values. Scanner cases run through
 * one parameterised test, and the tests after it cover offsets, blank statements, white space and
 * the comparing of names. The steps meet in the long-list test, where the names toPositional
 * returns go on to matchParameters.
 */
#include "platform/db/SqlText.h"

#include "testing/Printers.h"

#include <gtest/gtest.h>

using namespace db::sqltext;

namespace {

// One statement with the text and names expected from it. Names follow the placeholders and repeat
// with them, so :1, :2, :1 expects three entries, not two.
struct ScanCase {
    const char* sql;
    const char* positional;
    QStringList names;
};

// A case shows as its statement, in failure messages and in the test's name.
void PrintTo(const ScanCase& c, std::ostream* os)
{
    PrintTo(QString::fromUtf8(c.sql).replace(QLatin1Char('\n'), QLatin1String("\\n")), os);
}

class ScanTest : public testing::TestWithParam<ScanCase> { };

TEST_P(ScanTest, RewritesToPositionalPlaceholders)
{
    const ScanCase& c = GetParam();
    const PositionalSql result = toPositional(QString::fromUtf8(c.sql));
    EXPECT_EQ(result.sql, QString::fromUtf8(c.positional));
    EXPECT_EQ(result.names, c.names);
}

// Colons inside literals, quoted identifiers and comments start no parameter, and an unclosed
// literal or comment runs to the end of the text. A doubled colon outside quotes yields a single
// one, so 5::text becomes 5:text, while '10::20' stays whole. In the last case :A ends at the
// second colon.
INSTANTIATE_TEST_SUITE_P(SqlText, ScanTest,
    testing::Values(ScanCase { "select * from t where a = :A and b = :b_2",
                        "select * from t where a = ? and b = ?", { "A", "b_2" } },
        ScanCase { "where x = :1 or y = :2 or z = :1", "where x = ? or y = ? or z = ?", { "1", "2", "1" } },
        ScanCase { "select '10::20' a, 'x :no' b, \"col:no\" from dual where c = :YES",
            "select '10::20' a, 'x :no' b, \"col:no\" from dual where c = ?", { "YES" } },
        ScanCase { "select 'it''s :no' from dual where d = :D", "select 'it''s :no' from dual where d = ?",
            { "D" } },
        ScanCase { "select q'[it's :no]' , nq'{:no}' from dual where e = :E",
            "select q'[it's :no]' , nq'{:no}' from dual where e = ?", { "E" } },
        ScanCase { "select /*PRG#1234*/ x -- :no here\n from t where f = :F /* :no */",
            "select /*PRG#1234*/ x -- :no here\n from t where f = ? /* :no */", { "F" } },
        ScanCase { "begin v := :IN_A; :OUT_B := v; end;", "begin v := ?; ? := v; end;", { "IN_A", "OUT_B" } },
        ScanCase { "select to_char(sysdate, 'HH24:MI:SS') h, 5::text, a:=b from dual",
            "select to_char(sysdate, 'HH24:MI:SS') h, 5:text, a:=b from dual", {} },
        ScanCase { "where nome = :NOME_AÇÃO", "where nome = ?", { "NOME_AÇÃO" } },
        ScanCase { "where a = 'unterminated :no", "where a = 'unterminated :no", {} },
        ScanCase { "where a = :A /* unterminated :no", "where a = ? /* unterminated :no", { "A" } },
        ScanCase { "where :A: = :", "where ?: = :", { "A" } }));

TEST(SqlText, BlanksMarkersInsideCommentsOnRequest)
{
    // Within comments the colon, question mark and apostrophe each become one space, so the text
    // keeps its length there; the literal ':B ?' is left alone.
    const PositionalSql result
        = toPositional(QStringLiteral("select /*PRG#1234 :A ?*/ ':B ?' -- it's :C?\n from t where x = :X"),
            CommentText::Blank);
    EXPECT_EQ(result.sql, QStringLiteral("select /*PRG#1234  A  */ ':B ?' -- it s  C \n from t where x = ?"));
    EXPECT_EQ(result.names, QStringList { "X" });
}

TEST(SqlText, OccurrencesCarryOffsetAndLength)
{
    const QString sql = QStringLiteral("x = :AB and /*:C*/ y = :ab");
    const auto found = findParameters(sql);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "AB");
    // The offset is that of the colon, and the length counts it: :AB starts at 4 and is 3 long.
    EXPECT_EQ(found[0].offset, 4);
    EXPECT_EQ(found[0].length, 3);
    EXPECT_EQ(found[1].name, "ab");
    EXPECT_EQ(sql.mid(found[1].offset, found[1].length), ":ab");
    EXPECT_EQ(parameterNames(sql), QStringList { "AB" });
}

TEST(SqlText, BlankStatementsHoldOnlyWhiteSpaceAndComments)
{
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("  \n\t"));
    EXPECT_TRUE(isBlank("/*PRG#1753*/\n-- nothing to do\n  /* more */"));
    EXPECT_FALSE(isBlank("/*PRG#1753*/ update t set a = 1"));
    EXPECT_FALSE(isBlank("-- comment\nbegin null; end;"));
}

TEST(SqlText, FoldsWhiteSpace)
{
    EXPECT_EQ(foldWhiteSpace("  select a,\n\t  b\r\n from   t  "), "select a, b from t");
}

TEST(SqlText, MatchesParametersByNameThenByPosition)
{
    using db::BoundParam;
    // Results hold one index into the bound values per entry here, or -1 for none. The distinct
    // names are A, B and C, so in the unnamed case C takes value 2, not 3.
    const QStringList names { "A", "B", "a", "C" };
    // By name, without regard to case; one value serves both uses of A.
    EXPECT_EQ(matchParameters(
                  names, { BoundParam { "c", {}, 3 }, BoundParam { "b", {}, 2 }, BoundParam { "A", {}, 1 } }),
        (std::vector<int> { 2, 1, 2, 0 }));
    // Unnamed values go by the position among the distinct names.
    EXPECT_EQ(matchParameters(
                  names, { BoundParam { "", {}, 1 }, BoundParam { "", {}, 2 }, BoundParam { "", {}, 3 } }),
        (std::vector<int> { 0, 1, 0, 2 }));
    // A missing value is reported, a named value never fills another name's place.
    EXPECT_EQ(matchParameters(names, { BoundParam { "A", {}, 1 }, BoundParam { "X", {}, 2 } }),
        (std::vector<int> { 0, -1, 0, -1 }));
}

// Names are one when their case folds alike: ASCII letters, and the letters Unicode folds to
// them (long s, Kelvin sign) or to each other; the first value given to a name stays.
TEST(SqlText, NameIndexTellsNamesApartAsCaseFoldingDoes)
{
    const QStringList held { "CODIGO", "NOME_AÇÃO", "sum", "K1", "P_1" };
    NameIndex index;
    for (qsizetype i = 0; i < held.size(); ++i)
        EXPECT_TRUE(index.insert(held[i], int(i)).added);
    // A value of -1 means not found: accents and trailing spaces tell names apart, and the prefix
    // P_ does not match P_1.
    const struct {
        const char* name;
        int value;
    } cases[] = { { "codigo", 0 }, { "CODIGO", 0 }, { "nome_ação", 1 }, { "NOME_ACAO", -1 }, { "ſUM", 2 },
        { "\u212A1", 3 }, { "p_1", 4 }, { "P_", -1 }, { "CODIGO ", -1 }, { "", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(index.value(QString::fromUtf8(c.name)), c.value) << c.name;
    // A refused insert hands back the value already held, 0, not the 9 offered.
    const NameIndex::Inserted again = index.insert(QStringLiteral("Codigo"), 9);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.value, 0);
    EXPECT_EQ(index.size(), held.size());
}

// A long list of bound values: every name found once, the first spelling kept, and values matched
// by name whatever their order.
TEST(SqlText, LongListsOfParametersAreReadWhole)
{
    constexpr int kCount = 1200;
    QString sql = QStringLiteral("select * from t where c in (");
    QStringList expected;
    for (int i = 1; i <= kCount; ++i) {
        sql += QStringLiteral(":P%1, ").arg(i);
        expected.append(QStringLiteral("P%1").arg(i));
    }
    // Adds two repeats, :p1 in the other case and :P1200, plus :P0 inside a comment; none of them
    // may add to the distinct names.
    sql += QStringLiteral(":p1, :P%1) /* :P0 */").arg(kCount);
    EXPECT_EQ(parameterNames(sql), expected);

    std::vector<db::BoundParam> reversed;
    // Name number i sits at index 1200 - i, in lower case, so neither position nor exact spelling
    // can produce the match.
    for (int i = kCount; i >= 1; --i)
        reversed.push_back({ QStringLiteral("p%1").arg(i), db::ParamType::Integer, i });
    const std::vector<int> match = matchParameters(toPositional(sql).names, reversed);
    ASSERT_EQ(match.size(), std::size_t(kCount + 2));
    // Entry i is the name numbered i + 1, found at 1199 - i: P1 at 1199, P1200 at 0. The two
    // repeats checked after the loop give the same pair.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(match[std::size_t(i)], kCount - 1 - i) << i;
    EXPECT_EQ(match[kCount], kCount - 1);
    EXPECT_EQ(match[kCount + 1], 0);
}

} // namespace
