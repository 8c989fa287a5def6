/*
 * Checks text and byte files down to the exact bytes: splitting into lines, encodings, line ends,
 * failures and symbolic links. Most tests write through one function and read the raw bytes back
 * through another, so that an error made the same way in writing and reading cannot cancel itself
 * out. The files lie in a temporary folder that the fixture creates for each test.
 */
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/Error.h"

#include <gtest/gtest.h>

namespace {

using sys::LineEnd;
using sys::TextEncoding;

class TextFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(SplitLines, BreaksAtCrLfLfAndLoneCr)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    // CR LF is one break, as in the first case, which gives four lines. A break ends a line rather
    // than starting another, so "a\r\n" is one line, "\r\r" is two empty ones and an empty text
    // has none.
    const Case cases[] = {
        { "a\r\nb\rc\nd", { "a", "b", "c", "d" } },
        { "a\r\n", { "a" } },
        { "a\n\nb", { "a", "", "b" } },
        { "\r\r", { "", "" } },
        { "\n\r", { "", "" } }, // LF then CR are two breaks, not one
        { "", {} },
        { "sem quebra", { "sem quebra" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::splitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST_F(TextFileTest, WritesEachEncodingAsItsBytes)
{
    // The accented letters take two bytes each in UTF-8 and the euro sign three. In Windows-1252
    // each is one byte, the euro at 0x80, a position where Latin-1 has no euro.
    const QString text = QString::fromUtf8("Ação €");
    struct Case {
        TextEncoding encoding;
        QByteArray bytes;
    };
    // The literal is broken after the byte order mark because the A that follows is a hex digit
    // and would be drawn into the \xBF escape.
    const Case cases[] = {
        { TextEncoding::Utf8, QByteArray("A\xC3\xA7\xC3\xA3o \xE2\x82\xAC") },
        { TextEncoding::Utf8WithBom,
            QByteArray("\xEF\xBB\xBF"
                       "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC") },
        { TextEncoding::Windows1252, QByteArray("A\xE7\xE3o \x80") },
    };
    for (const Case& c : cases) {
        sys::writeTextFile(path("t.txt"), text, c.encoding);
        EXPECT_EQ(sys::readFileBytes(path("t.txt")), c.bytes);
        // For the encoding with a mark, equality here also means that the mark does not turn up as
        // a character of the text.
        EXPECT_EQ(sys::readTextFile(path("t.txt"), c.encoding), text);
    }
}

TEST_F(TextFileTest, Utf8ReadingSkipsTheByteOrderMark)
{
    sys::writeFileBytes(path("bom.txt"),
        QByteArray("\xEF\xBB\xBF"
                   "linha 1\r\nlinha 2\r\n"));
    EXPECT_EQ(sys::readTextLines(path("bom.txt")), (QStringList { "linha 1", "linha 2" }));
}

TEST_F(TextFileTest, WritesLinesWithTheChosenEnd)
{
    const QStringList lines { QString::fromUtf8("Nota: 123"), QString::fromUtf8("Emissão") };
    sys::writeTextLines(path("crlf.txt"), lines, TextEncoding::Windows1252, LineEnd::CrLf);
    // Every line gets the ending, the last included; reading back therefore must not yield an
    // extra empty line, as the CR file shows below.
    EXPECT_EQ(sys::readFileBytes(path("crlf.txt")), QByteArray("Nota: 123\r\nEmiss\xE3o\r\n"));
    sys::writeTextLines(path("cr.txt"), lines, TextEncoding::Utf8, LineEnd::Cr);
    EXPECT_EQ(sys::readFileBytes(path("cr.txt")), QByteArray("Nota: 123\rEmiss\xC3\xA3o\r"));
    EXPECT_EQ(sys::readTextLines(path("cr.txt")), lines);
}

TEST_F(TextFileTest, ReadAndWriteFailuresThrow)
{
    EXPECT_THROW(sys::readTextFile(path("missing.txt")), sys::Error);
    // Missing parent folders are an error: a write does not create them.
    EXPECT_THROW(sys::writeTextFile(path("no/such/folder/x.txt"), QStringLiteral("x")), sys::Error);
}

// A link planted at the target, dangling or pointing at a file elsewhere, is refused: nothing is
// created or overwritten where it points, and the link stays as it was.
TEST_F(TextFileTest, AWriteRefusesASymbolicLinkAtTheTarget)
{
    QTemporaryDir fora;
    const QString alvoExistente = fora.filePath(QStringLiteral("existente.txt"));
    sys::writeFileBytes(alvoExistente, "original");
    const QString alvoAusente = fora.filePath(QStringLiteral("ausente.txt"));
    // The first target exists and could be overwritten; the second does not, and a write following
    // the link would create it.
    for (const QString& alvo : { alvoExistente, alvoAusente }) {
        SCOPED_TRACE(alvo.toStdString());
        const QString link = path("NF.xml");
        // Clears the link of the round before, since QFile::link() fails when the name is taken.
        // Removing a link leaves its target alone.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(alvo, link));
        // A try block instead of EXPECT_THROW, because the message is checked too: it must name
        // the symbolic link as the reason.
        try {
            sys::writeFileBytes(link, "plantado");
            ADD_FAILURE() << "written through the link";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("link simbólico"))) << e.what();
        }
        EXPECT_THROW(sys::refuseSymbolicLink(link), sys::Error);
        // The link must still be there and point where it did, so the refusal has not replaced it
        // with a plain file.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), alvo);
    }
    EXPECT_EQ(sys::readFileBytes(alvoExistente), QByteArray("original"));
    EXPECT_FALSE(QFileInfo::exists(alvoAusente));
    // A plain file is replaced whole, as before.
    const QString simples = path("simples.txt");
    sys::writeFileBytes(simples, "um");
    sys::writeFileBytes(simples, "dois");
    EXPECT_EQ(sys::readFileBytes(simples), QByteArray("dois"));
    EXPECT_NO_THROW(sys::refuseSymbolicLink(simples));
}

} // namespace
