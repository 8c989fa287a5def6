/*
 * Runs the sys file helpers against a real temporary folder: nested folder creation, a filtered
 * and sorted listing, and removal.
 */
#include "platform/sys/Files.h"

#include <QTemporaryDir>

#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

TEST(Files, FoldersAndFiles)
{
    QTemporaryDir dir;
    const QString backup = dir.filePath("xml/backup/2024");
    EXPECT_FALSE(sys::folderExists(backup));
    ASSERT_TRUE(sys::makeFolders(backup));
    EXPECT_TRUE(sys::folderExists(backup));
    EXPECT_FALSE(sys::fileExists(backup));

    // The names are out of order, with one upper-case extension and one hidden file, so the
    // listing below shows that the filter ignores case, takes dot files and sorts by name.
    for (const char* name : { "b-cte.XML", "a-cte.xml", "nota.pdf", ".oculto.xml" })
        sys::writeTextFile(dir.filePath(QString::fromUtf8(name)), QStringLiteral("<x/>"));
    EXPECT_EQ(sys::filesInFolder(dir.path(), { "*.xml" }),
        (QStringList { ".oculto.xml", "a-cte.xml", "b-cte.XML" }));
    EXPECT_TRUE(sys::filesInFolder(dir.filePath("missing"), { "*.xml" }).isEmpty());

    EXPECT_TRUE(sys::fileExists(dir.filePath("nota.pdf")));
    EXPECT_TRUE(sys::removeFile(dir.filePath("nota.pdf")));
    EXPECT_FALSE(sys::fileExists(dir.filePath("nota.pdf")));
    // Removing a file that is already gone still counts as success.
    EXPECT_TRUE(sys::removeFile(dir.filePath("nota.pdf")));
    EXPECT_FALSE(sys::removeFile(backup)); // a folder is not removed as a file
}

} // namespace
