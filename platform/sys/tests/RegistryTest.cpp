/*
 * Checks how registry-style key paths turn into settings files, and that values written through
 * one key object come back through a later one. The fixture redirects the registry to a temporary
 * folder, so each test starts without stored values. One test looks only at how a path is taken
 * apart or refused; the other writes values, looks for the file on disk and reads them again.
 */
#include "platform/sys/Registry.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/sys/Error.h"

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Declaration order matters: the folder must exist before the registry root takes its path,
    // and the redirection ends before the folder is deleted.
    QTemporaryDir root;
    sys::ScopedRegistryRoot registry { root.path() };
};

TEST_F(RegistryTest, MapsKeyPathsToOrganisationApplicationAndGroup)
{
    struct Case {
        const char* path;
        const char* organisation;
        const char* application;
        const char* group;
    };
    const Case cases[] = {
        { "Software\\Velmarto\\preferencias\\NotaEntradaImportacaoXML", "Velmarto", "preferencias",
            "NotaEntradaImportacaoXML" },
        { "SOFTWARE\\Velmarto\\preferencias", "Velmarto", "preferencias", "" },
        { "\\Software\\Velmarto\\preferencias\\a\\b\\", "Velmarto", "preferencias", "a/b" },
        { "Velmarto\\modulo", "Velmarto", "modulo", "" },
    };
    for (const Case& c : cases) {
        const sys::RegistryKey key(QString::fromUtf8(c.path));
        EXPECT_EQ(key.organisation(), QString::fromUtf8(c.organisation)) << c.path;
        EXPECT_EQ(key.application(), QString::fromUtf8(c.application)) << c.path;
        EXPECT_EQ(key.group(), QString::fromUtf8(c.group)) << c.path;
    }
    // Two parts must remain after Software, so Software\Velmarto is one short; a path with a ".."
    // part is refused even when it has enough parts.
    for (const char* bad :
        { "", "Software", "Software\\Velmarto", "Software\\..\\x\\y", "Velmarto\\..\\..\\etc" })
        EXPECT_THROW(sys::RegistryKey(QString::fromUtf8(bad)), sys::Error) << bad;
}

TEST_F(RegistryTest, ValuesPersistUnderTheRoot)
{
    const QString keyPath = QStringLiteral("Software\\Velmarto\\preferencias\\NotaEntradaImportacaoXML");
    {
        // The inner block ends this key before the file is looked for, so the second key cannot
        // lean on the first one being alive.
        sys::RegistryKey key(keyPath);
        EXPECT_FALSE(key.valueExists("caminho"));
        EXPECT_EQ(key.readString("caminho"), QString());
        // Backslashes, a comma and accents are what a settings file may have to escape or encode;
        // the text must come back unchanged.
        key.writeString("caminho", QString::fromUtf8("C:\\XML\\Importação, 2024"));
        key.writeString("caminhoBackup", QStringLiteral("/home/fiscal/backup"));
        EXPECT_EQ(key.filePath(), root.filePath("Velmarto/preferencias.conf"));
    }
    EXPECT_TRUE(QFile::exists(root.filePath("Velmarto/preferencias.conf")));

    const sys::RegistryKey again(keyPath);
    EXPECT_TRUE(again.valueExists("caminho"));
    EXPECT_EQ(again.readString("caminho"), QString::fromUtf8("C:\\XML\\Importação, 2024"));
    EXPECT_EQ(again.readString("caminhoBackup"), QStringLiteral("/home/fiscal/backup"));
    // another key of the same application keeps its own values
    EXPECT_FALSE(sys::RegistryKey("Software\\Velmarto\\preferencias\\Outra").valueExists("caminho"));
}

} // namespace
