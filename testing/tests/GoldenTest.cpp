/*
 * Checks the helpers that compare text dumps and printer bytes with stored golden files. A golden
 * is first matched against itself, then a copy with one known change must be refused, and the
 * difference text must begin at the exact place of the change. A golden that does not exist must
 * give a failure that names it.
 */
#include "testing/Golden.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray golden(const char* name)
{
    // EXPECT_TRUE because the ASSERT macros need a void function: an unreadable file is recorded
    // as a failure and the caller still runs on.
    QByteArray bytes;
    EXPECT_TRUE(test::readGoldenFile(QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(name), bytes));
    return bytes;
}

// Each change of the golden dump is named at its page, line (from 1, 0 for the page's head) and
// first differing column.
TEST(Golden, DumpDifferenceNamesPageLineAndColumn)
{
    const QString expected = QString::fromUtf8(golden("golden-dump.txt"));
    EXPECT_TRUE(test::matchesDumpGolden(expected, NORVA_GOLDEN("golden-dump.txt")));
    struct Case {
        QString from;
        QString to;
        QString where;
    };
    const std::vector<Case> cases = {
        { "NOTA 48213", "NOTA 48218", "página 1, linha 1, coluna 10:" },
        { "{N10|Total}  1.044,00", "{N10|Total}  1.044,0", "página 1, linha 3, coluna 25:" },
        { "Observação", "Observacao", "página 2, linha 2, coluna 8:" },
        { "=== página 2 ===\n", "", "página 2, linha 0, coluna 1:" },
        { "Observação\n", "Observação\nsobra\n", "página 2, linha 3, coluna 1:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        QString actual = expected;
        actual.replace(c.from, c.to);
        const QString difference = test::firstDumpDifference(expected, actual);
        EXPECT_TRUE(difference.startsWith(c.where)) << difference.toStdString();
        EXPECT_FALSE(test::matchesDumpGolden(actual, NORVA_GOLDEN("golden-dump.txt")));
    }
}

// A report's dump counts its pages by their "page N of M" heads.
TEST(Golden, ReportDumpDifferenceNamesItsPage)
{
    // In the second text line the 0 of "280" is character 21, so turning it into 281 differs first
    // there.
    const QString expected = QStringLiteral("page 1 of 2\ntext L_Titulo 10 10 120 8 \"Recibo\"\n"
                                            "page 2 of 2\ntext L_Pagina 170 280 30 6 \"Página 2 de 2\"\n");
    QString actual = expected;
    actual.replace(QStringLiteral("170 280"), QStringLiteral("170 281"));
    EXPECT_TRUE(test::firstDumpDifference(expected, actual).startsWith("página 2, linha 1, coluna 21:"));
}

TEST(Golden, BytesDifferenceNamesTheOffsetAndTheCommandsAround)
{
    const QByteArray expected = golden("golden-escp.prn");
    EXPECT_TRUE(test::matchesBytesGolden(expected, NORVA_GOLDEN("golden-escp.prn")));
    EXPECT_EQ(test::escapeEscP(expected),
        QStringLiteral("ESC @ ESC 2 ESC C n=66 \"NOTA\" ESC $ n=10 n=0 \"{TOTAL}\" CR LF FF"));

    // Offsets count from 0: ESC @, ESC 2 and ESC C n take bytes 0 to 6, "NOTA" 7 to 10 and ESC $
    // 11 and 12, so byte 13 is the position's first argument, 10 turned into 11.
    QByteArray moved = expected;
    moved[13] = '\x0b'; // the low byte of the absolute position
    const QString difference = test::firstBytesDifference(expected, moved);
    EXPECT_TRUE(difference.startsWith("byte 13:")) << difference.toStdString();
    EXPECT_TRUE(difference.contains("ESC $ n=11 n=0")) << difference.toStdString();
    EXPECT_FALSE(test::matchesBytesGolden(moved, NORVA_GOLDEN("golden-escp.prn")));

    // A missing tail is a difference at the first absent byte, which is the length of the shorter
    // text.
    const QString shorter = test::firstBytesDifference(expected, expected.left(expected.size() - 1));
    EXPECT_TRUE(shorter.startsWith(QStringLiteral("byte %1:").arg(expected.size() - 1)))
        << shorter.toStdString();
}

TEST(Golden, MissingGoldenIsAFailureNamingIt)
{
    const auto result = test::matchesDumpGolden(QString(), NORVA_GOLDEN("nao-existe.txt"));
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("nao-existe.txt"), std::string::npos);
}

} // namespace
