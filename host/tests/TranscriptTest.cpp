// The transcript's masking of secrets and escaping of control characters, line by line.

#include "host/Transcript.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using db::BoundParam;
using db::ParamType;
using db::scripted::LogEntry;

// The one string serves as both sql and text. An empty error leaves the written line without the "
// -> " tail that the third statement of the first test expects.
LogEntry statement(const QString& sql, std::vector<BoundParam> params = {}, const QString& error = {})
{
    LogEntry entry;
    entry.sql = sql;
    entry.text = sql;
    entry.params = std::move(params);
    entry.error = error;
    return entry;
}

BoundParam text(const QString& name, const QString& value)
{
    BoundParam p;
    p.name = name;
    p.type = ParamType::String;
    p.value = value;
    return p;
}

TEST(Transcript, ASecretNeverAppearsInAnyFormItMayTake)
{
    // The secret holds one quote of each kind, so an SQL literal doubles its apostrophe and a
    // quoted identifier doubles its double quote.
    const QString senha = QStringLiteral("Pw'1:x\"Y");
    host::Transcript transcript(nullptr);
    transcript.addSecret(senha);

    transcript.write(QStringLiteral("error: login 'PW''1:X\"Y' refused; pw'1:x\"\"y; PW'1:X\"Y"));
    // Only the secret is masked: the literal keeps its enclosing apostrophes, and the suffix
    // "-copia" in B survives.
    transcript.write(statement(QStringLiteral("SELECT 1 FROM DUAL WHERE A = 'pw''1:x\"y'"),
        { text("A", senha), text("B", senha.toUpper() + QStringLiteral("-copia")) }));
    // Here the enclosing double quotes go with the secret, so the expected text is a bare ***
    // after IDENTIFIED BY.
    transcript.write(statement(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"Pw'1:x\"\"Y\""), {},
        QStringLiteral("ORA-01979: senha inválida: Pw'1:x\"Y")));
    // A line break splits the secret. If it were dropped instead of escaped, the halves would join
    // into "1:x", which the loop below rejects.
    transcript.write(QStringLiteral("dialog: Pw'1\n:x\"Y"));

    const QStringList& lines = transcript.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("error: login '***' refused; ***; ***"));
    EXPECT_EQ(lines[1],
        QStringLiteral("SQL: SELECT 1 FROM DUAL WHERE A = '***' [A=String '***', B=String '***-copia']"));
    EXPECT_EQ(lines[2],
        QStringLiteral("SQL: SET ROLE NORVA_USER IDENTIFIED BY *** -> ORA-01979: senha inválida: ***"));
    // "1:x" lies between the secret's two quotes, so it reads the same however they are doubled.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("1:x"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("1:X"), Qt::CaseInsensitive)) << line.toStdString();
    }
}

// A line is searched for a secret unless it holds only ASCII characters and lacks, in any letter
// case, the secret's longest run without quotes: letters that match other letters without regard to
// case (the Kelvin sign, the long s) are found on either side.
TEST(Transcript, ASecretIsFoundInEveryLetterCaseItsCharactersHave)
{
    struct Case {
        QString secret;
        QString line;
        QString shown;
    };
    // The secret made only of quotes has no run to search for, yet its eight-character quoted form
    // must shrink to one ***. In "senhas" the letter after the match stays.
    const Case cases[] = {
        { "kelvin", QStringLiteral("T=\u212Aelvin; KELVIN"), "T=***; ***" },
        { QStringLiteral("\u212Aey"), "key KEY kez", "*** *** kez" },
        { QStringLiteral("\u017Fenha"), "SENHA senhas", "*** ***s" },
        { "'\"'", "x '''\"\"''' y", "x *** y" },
        { "abc", "no secret here, ab c", "no secret here, ab c" },
    };
    for (const Case& c : cases) {
        // A new transcript for each case keeps earlier secrets from masking this line.
        host::Transcript transcript(nullptr);
        transcript.addSecret(c.secret);
        transcript.write(c.line);
        EXPECT_EQ(transcript.lines().value(0), c.shown) << c.line.toStdString();
    }
}

TEST(Transcript, ControlCharactersInAValueCannotStartOrCutALine)
{
    QByteArray printed(4096, '\0');
    std::FILE* out = fmemopen(printed.data(), printed.size(), "w");
    ASSERT_NE(out, nullptr);
    {
        // The transcript leaves scope before the stream it was given is closed.
        host::Transcript transcript(out);
        transcript.write(statement(QStringLiteral("UPDATE T SET A = :A"),
            { text("A", QStringLiteral("x\nCOMMIT\r\ncalled LibExit")) }));
        // An unescaped null would end the text read back from the buffer and hide the rest.
        transcript.write(QStringLiteral("dialog: a") + QChar(u'\0') + QStringLiteral("b\tc") + QChar(0x2028)
            + QStringLiteral("d") + QChar(0x1b));
    }
    // Closing flushes the stream, so the buffer is read only afterwards.
    std::fclose(out);
    const QStringList lines = QString::fromUtf8(printed.constData()).split(u'\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line break
    // Left raw, the breaks would put COMMIT and "called LibExit" on lines of their own, like real
    // entries.
    EXPECT_EQ(
        lines[0], QStringLiteral("SQL: UPDATE T SET A = :A [A=String 'x\\nCOMMIT\\r\\ncalled LibExit']"));
    // Tab has a short escape; the others show their code in hex with at least two digits, so 0
    // becomes \x{00}.
    EXPECT_EQ(lines[1], QStringLiteral("dialog: a\\x{00}b\\tc\\x{2028}d\\x{1b}"));
}

} // namespace
