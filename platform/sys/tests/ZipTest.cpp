/*
 * Builds archives from files on disk or from data in memory and reads them back to compare names,
 * content and compression. A writer takes entries one by one, and the archive appears under its
 * final name only after close(); createZip() does the whole sequence for a list of files. The
 * tests also cover what happens to an earlier archive, which entry names are refused, and an
 * archive with no entries.
 */
#include "platform/sys/Zip.h"

#include <zip.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"
#include "testing/ZipReader.h"

#include <gtest/gtest.h>

namespace {

class ZipTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString archive = dir.filePath(QStringLiteral("ArquivosCompactados - .zip"));

    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        // Creates the parent folders first, since a name such as pdf/x.pdf may lie in one that
        // does not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        sys::writeFileBytes(path, content);
        return path;
    }
};

TEST_F(ZipTest, ArchiveOfFilesHoldsTheirDeflatedContent)
{
    const QByteArray xml = QByteArray("<nfeProc>") + QByteArray(4000, 'x') + "</nfeProc>";
    const QString a = file("35240112345678000199550010000001231000001234-nfe.xml", xml);
    const QString b = file("pdf/35240112345678000199550010000001231000001234-NFE.pdf", "%PDF-1.4 tiny");
    // Entries are named by the bare file name: the file in the pdf folder is looked up below
    // without "pdf/".
    sys::createZip(archive, { a, b });

    const auto entries = test::readZip(archive);
    ASSERT_EQ(entries.size(), 2u);
    const auto& xmlEntry = entries.at("35240112345678000199550010000001231000001234-nfe.xml");
    EXPECT_EQ(xmlEntry.data, xml);
    EXPECT_EQ(xmlEntry.compression, ZIP_CM_DEFLATE);
    const auto& pdfEntry = entries.at("35240112345678000199550010000001231000001234-NFE.pdf");
    EXPECT_EQ(pdfEntry.data, QByteArray("%PDF-1.4 tiny"));
    // Even these 13 bytes are stored deflated, although compression gains nothing at that size.
    EXPECT_EQ(pdfEntry.compression, ZIP_CM_DEFLATE);
}

TEST_F(ZipTest, ReplacesAnEarlierArchiveOnlyWhenTheNewOneIsComplete)
{
    sys::createZip(archive, { file("old.txt", "antigo") });

    {
        sys::ZipWriter unfinished(archive);
        unfinished.addData("never.txt", "x");
    } // given up without close(): the earlier archive stays
    ASSERT_EQ(test::readZip(archive).count("old.txt"), 1u);

    // The first file can be read and the second is missing: one good file is not enough to replace
    // the archive.
    EXPECT_THROW(
        sys::createZip(archive, { file("new.txt", "novo"), dir.filePath("missing.pdf") }), sys::Error);
    ASSERT_EQ(test::readZip(archive).count("old.txt"), 1u);

    sys::ZipWriter writer(archive);
    writer.addData(QString::fromUtf8("relatório/ação.txt"), "novo");
    writer.close();
    const auto entries = test::readZip(archive);
    // The new archive takes the place of the old one and is not merged with it, so old.txt is
    // gone.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(QString::fromUtf8("relatório/ação.txt")).data, QByteArray("novo"));
    EXPECT_EQ(entries.begin()->second.compression, ZIP_CM_DEFLATE);
}

TEST_F(ZipTest, RefusesUnsafeAndDuplicateEntryNames)
{
    sys::ZipWriter writer(archive);
    writer.addData("a.txt", "1");
    // "pasta/../../fora.txt" enters one folder and climbs two, ending outside. A backslash is
    // refused as well, and the last name is already in the archive.
    for (const char* name :
        { "", "/etc/passwd", "../fora.txt", "pasta/../../fora.txt", "pasta\\a.txt", "a.txt" })
        EXPECT_THROW(writer.addData(QString::fromUtf8(name), "x"), sys::Error) << name;
    writer.close();
    // A refused name does not spoil the writer: it can still be closed and holds just the first
    // entry.
    EXPECT_EQ(test::readZip(archive).size(), 1u);
}

TEST_F(ZipTest, AnArchiveWithoutEntriesIsStillAnArchive)
{
    // An archive with an entry is put there first, so the empty result can only come from the
    // second call replacing it.
    sys::createZip(archive, { file("old.txt", "antigo") });
    sys::createZip(archive, {});
    EXPECT_TRUE(test::readZip(archive).empty());
}

} // namespace
