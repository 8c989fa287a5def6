/*
 * Checks the program paths, the folders taken from the environment and the library probe of sys;
 * the folder results must end in a slash.
 */
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and gives the old value back after.
class EnvGuard {
    const char* m_name;
    // Kept apart from m_old because qgetenv gives an empty array both for an unset variable and
    // for an empty one, and the destructor must restore the right state.
    bool m_had;
    QByteArray m_old;

public:
    EnvGuard(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
};

TEST(Paths, ProgramAndModuleAreThisTestProgram)
{
    const QString folder = sys::hostProgramFolder();
    ASSERT_TRUE(folder.endsWith(u'/'));
    // this code is linked into the test program itself, so the module is the program
    EXPECT_EQ(sys::moduleFilePath(), folder + QStringLiteral("platform_sys_tests"));
    EXPECT_TRUE(QFileInfo(sys::moduleFilePath()).isExecutable());
}

TEST(Paths, FoldersFollowTheEnvironment)
{
    QTemporaryDir dir;
    // TMPDIR already ends in a slash here, and the result must still end in just one.
    const EnvGuard tmp("TMPDIR", dir.path().toLocal8Bit() + "/");
    EXPECT_EQ(sys::tempFolder(), dir.path() + u'/');

    // Only the first folder of the colon-separated list is used, with a slash added.
    const EnvGuard data("XDG_DATA_DIRS", "/opt/norva/share:/usr/share");
    EXPECT_EQ(sys::commonAppDataFolder(), QStringLiteral("/opt/norva/share/"));
}

TEST(Paths, LibraryAvailability)
{
    QTemporaryDir dir;
    // It exists and has a library's name but cannot be loaded, so neither of those is enough to
    // count as available.
    const QString notALibrary = dir.filePath("PDFSplitMerge.DLL");
    sys::writeTextFile(notALibrary, QStringLiteral("MZ"));
    EXPECT_TRUE(sys::libraryAvailable(QStringLiteral("libz.so.1")));
    EXPECT_FALSE(sys::libraryAvailable(notALibrary));
    EXPECT_FALSE(sys::libraryAvailable(dir.filePath("missing.so")));
    EXPECT_FALSE(sys::libraryAvailable(QString()));
}

} // namespace
