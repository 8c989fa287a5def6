/*
 * Compares printed output with stored golden files and names the first place where they part. A
 * match function reads the golden through readGoldenFile and hands it, as the expected side, to a
 * difference function together with the actual output. An empty string from there means agreement;
 * anything else follows the golden's path in the failure text. Dumps are compared line by line
 * while pages and lines are counted, byte streams offset by offset, with the bytes around the
 * difference put into words by escapeEscP.
 */
#include "testing/Golden.h"

#include <algorithm>

#include <QFile>
#include <QStringList>

namespace test {

namespace {

bool isPageHead(const QString& line)
{
    return line.startsWith(QStringLiteral("=== página ")) || line.startsWith(QLatin1String("page "));
}

QString shown(const QStringList& lines, qsizetype at)
{
    // An index past the end gives (no line) without quotes, which tells a missing line from an
    // empty one, shown as "".
    return at < lines.size() ? QStringLiteral("\"%1\"").arg(lines[at]) : QStringLiteral("(no line)");
}

// Bytes that each ESC command takes after its letter, for the commands the encoder sends.
int argumentBytes(char command)
{
    // The count keeps the decoding in step: 1b 33 24 reads as ESC 3 n=36, but with no argument
    // counted the 24 would come out as the text "$".
    switch (command) {
    case '3':
    case 'A':
    case 'C':
    case 'J':
    case 'W':
    case '-':
    case 'l':
    case 'Q':
    case 'x':
    case 't':
    case 'R':
    case 'k':
    case '!':
        return 1;
    case '$':
    case '\\':
        return 2;
    default:
        return 0;
    }
}

} // namespace

::testing::AssertionResult readGoldenFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    // Opened without the Text flag, so CR and LF arrive as stored and byte offsets hold.
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden " << path.toStdString();
    bytes = file.readAll();
    return ::testing::AssertionSuccess();
}

QString firstDumpDifference(const QString& expected, const QString& actual)
{
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    int page = 0;
    int line = 0;
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i);
        const QString g = got.value(i);
        const bool head = i < want.size() && isPageHead(w);
        // value(i) is empty past the end, so the sizes are compared too: "a" against "a\n" differs
        // at the second line although both sides read empty there.
        if (i >= want.size() || i >= got.size() || w != g) {
            qsizetype column = 0;
            while (column < w.size() && column < g.size() && w[column] == g[column])
                ++column;
            return QStringLiteral("página %1, linha %2, coluna %3: esperado %4, impresso %5")
                .arg(head ? page + 1 : page)
                .arg(head ? 0 : line + 1)
                .arg(column + 1)
                .arg(shown(want, i), shown(got, i));
        }
        if (head) {
            ++page;
            line = 0;
        } else {
            ++line;
        }
    }
    return QString();
}

QString escapeEscP(const QByteArray& bytes)
{
    QStringList parts;
    QString text;
    const auto flush = [&] {
        if (!text.isEmpty())
            parts << QStringLiteral("\"%1\"").arg(text);
        text.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7f) {
            text += QChar(b);
            continue;
        }
        flush();
        // An ESC that ends the bytes has no letter after it and falls through to the hex branch as
        // 0x1b.
        if (b == 0x1b && i + 1 < bytes.size()) {
            const char command = bytes[++i];
            QString part = QStringLiteral("ESC %1").arg(QChar::fromLatin1(command));
            for (int n = argumentBytes(command); n > 0 && i + 1 < bytes.size(); --n)
                part += QStringLiteral(" n=%1").arg(static_cast<unsigned char>(bytes[++i]));
            parts << part;
        } else if (b == '\r') {
            parts << QStringLiteral("CR");
        } else if (b == '\n') {
            parts << QStringLiteral("LF");
        } else if (b == '\f') {
            parts << QStringLiteral("FF");
        } else if (b == 0x0f) {
            parts << QStringLiteral("SI");
        } else if (b == 0x12) {
            parts << QStringLiteral("DC2");
        } else {
            parts << QStringLiteral("0x%1").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    flush();
    return parts.join(u' ');
}

QString firstBytesDifference(const QByteArray& expected, const QByteArray& actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    if (at == expected.size() && at == actual.size())
        return QString();
    // From a little before the difference, so that the command it falls in shows whole.
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    // Offsets count from 0. For offset 41 the window is bytes 33 to 48, for offset 3 bytes 0 to
    // 10; mid clips it where a stream ends earlier.
    return QStringLiteral("byte %1: esperado %2, impresso %3")
        .arg(at)
        .arg(escapeEscP(expected.mid(from, at - from + 8)), escapeEscP(actual.mid(from, at - from + 8)));
}

::testing::AssertionResult matchesDumpGolden(const QString& actual, const QString& goldenPath)
{
    QByteArray golden;
    if (auto read = readGoldenFile(goldenPath, golden); !read)
        return read;
    const QString difference = firstDumpDifference(QString::fromUtf8(golden), actual);
    if (difference.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << goldenPath.toStdString() << ": " << difference.toStdString();
}

::testing::AssertionResult matchesBytesGolden(const QByteArray& actual, const QString& goldenPath)
{
    QByteArray golden;
    if (auto read = readGoldenFile(goldenPath, golden); !read)
        return read;
    const QString difference = firstBytesDifference(golden, actual);
    if (difference.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << goldenPath.toStdString() << ": " << difference.toStdString();
}

} // namespace test
