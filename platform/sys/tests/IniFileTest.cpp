/*
 * Checks sys::IniFile by putting exact bytes in a temporary file, reading or writing through the
 * object and comparing the results. Comparing whole files is what shows that comments, blank
 * lines, spacing, line ends and encoding outlive a write. The IniFile object is built before its
 * file exists, yet it must see bytes written there later. Refused writes are checked both for the
 * sys::Error and for an unchanged file.
 */
#include "platform/sys/IniFile.h"

#include <QTemporaryDir>

#include "platform/sys/Error.h"
#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

// A profile file as a Windows program leaves it: CR LF, backslash paths, commas, mixed case.
const QByteArray kComponentIni = "; settings of the NF-e component\r\n"
                                 "[NFe]\r\n"
                                 "DiretorioXml=C:\\NFe\\Temp\\xml\r\n"
                                 "Printer=HP, LaserJet 1020\r\n"
                                 "  IntervaloConsulta = 3000  \r\n"
                                 "Senha=\"  com brancos  \"\r\n"
                                 "Vazio=\r\n"
                                 "\r\n"
                                 "[Proxy]\r\n"
                                 "Servidor=10.0.0.1\r\n";

// Members are initialised in declaration order: the folder, then the path inside it, then the
// IniFile on that path, so this order must stay. GoogleTest builds a new fixture for each test,
// which gives each its own empty folder.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("nfeConfig.ini"));
    sys::IniFile ini { file };
};

TEST_F(IniFileTest, ReadsValuesAsWindowsProfileFilesDo)
{
    sys::writeFileBytes(file, kComponentIni);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Names match whatever their case, blanks around a key and its value are dropped, and
    // enclosing quotes are removed while the blanks inside them stay. Vazio gives an empty string
    // and not the default, because the key exists.
    const Case cases[] = {
        { "NFe", "DiretorioXml", "C:\\NFe\\Temp\\xml" },
        { "nfe", "PRINTER", "HP, LaserJet 1020" },
        { "NFe", "IntervaloConsulta", "3000" },
        { "NFe", "Senha", "  com brancos  " },
        { "NFe", "Vazio", "" },
        { "Proxy", "Servidor", "10.0.0.1" },
        { "NFe", "Servidor", "padrão" }, // a key of another section is not this section's
        { "Outra", "Printer", "padrão" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.readString(
                      QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8("padrão")),
            QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(ini.readInteger("NFe", "IntervaloConsulta", 5000), 3000);
    // The default comes back for a missing key and also for text that is no number: Printer holds
    // "HP, LaserJet 1020", so the next call gives 7.
    EXPECT_EQ(ini.readInteger("NFe", "NumeroTentativas", 2), 2);
    EXPECT_EQ(ini.readInteger("NFe", "Printer", 7), 7);
    EXPECT_TRUE(ini.valueExists("NFe", "Vazio"));
    EXPECT_FALSE(ini.valueExists("NFe", "NumeroTentativas"));
}

TEST_F(IniFileTest, WritingChangesOnlyTheKeyWritten)
{
    sys::writeFileBytes(file, kComponentIni);
    // The line is replaced where it stands and takes the new spelling of the key, while the header
    // stays [NFe]. NumeroTentativas is new, so it goes after the section's last key and before the
    // blank line that follows. The unknown section Novo is appended after a blank line of its own.
    ini.writeString("nfe", "printer", "Epson LX-300");
    ini.writeString("NFe", "NumeroTentativas", "4");
    ini.writeInteger("Novo", "Valor", 12);
    EXPECT_EQ(sys::readFileBytes(file),
        QByteArray("; settings of the NF-e component\r\n"
                   "[NFe]\r\n"
                   "DiretorioXml=C:\\NFe\\Temp\\xml\r\n"
                   "printer=Epson LX-300\r\n"
                   "  IntervaloConsulta = 3000  \r\n"
                   "Senha=\"  com brancos  \"\r\n"
                   "Vazio=\r\n"
                   "NumeroTentativas=4\r\n"
                   "\r\n"
                   "[Proxy]\r\n"
                   "Servidor=10.0.0.1\r\n"
                   "\r\n"
                   "[Novo]\r\n"
                   "Valor=12\r\n"));
}

// Several keys of a section in one rewrite: each as its own write would leave it, or, when one of
// them is refused, none.
TEST_F(IniFileTest, KeysOfASectionWrittenTogetherOrNotAtAll)
{
    sys::writeFileBytes(file, kComponentIni);
    // Pasta has blanks at both ends, so it is stored in quotes; without them a read would trim it.
    ini.writeStrings(
        "nfe", { { "printer", "Epson LX-300" }, { "NumeroTentativas", "4" }, { "Pasta", " /tmp/a b " } });
    EXPECT_EQ(sys::readFileBytes(file),
        QByteArray("; settings of the NF-e component\r\n"
                   "[NFe]\r\n"
                   "DiretorioXml=C:\\NFe\\Temp\\xml\r\n"
                   "printer=Epson LX-300\r\n"
                   "  IntervaloConsulta = 3000  \r\n"
                   "Senha=\"  com brancos  \"\r\n"
                   "Vazio=\r\n"
                   "NumeroTentativas=4\r\n"
                   "Pasta=\" /tmp/a b \"\r\n"
                   "\r\n"
                   "[Proxy]\r\n"
                   "Servidor=10.0.0.1\r\n"));
    const QByteArray before = sys::readFileBytes(file);
    // In both calls the first pair is valid and the second is not, so an unchanged file shows that
    // Printer was not written ahead of the refusal.
    EXPECT_THROW(ini.writeStrings("NFe", { { "Printer", "HP" }, { "a=b", "c" } }), sys::Error);
    EXPECT_THROW(ini.writeStrings("NFe", { { "Printer", "HP" }, { "Nome", "x\ny" } }), sys::Error);
    EXPECT_EQ(sys::readFileBytes(file), before);
    // A new section takes every key.
    ini.writeStrings("Novo", { { "A", "1" }, { "B", "2" } });
    EXPECT_EQ(ini.readString("Novo", "A"), "1");
    EXPECT_EQ(ini.readString("Novo", "B"), "2");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite)
{
    EXPECT_EQ(ini.readString("NFe", "Printer"), QString());
    EXPECT_FALSE(QFile::exists(file));
    // This value ends in a quote but does not start with one, so a read must not take it for a
    // quoted value and strip it.
    ini.writeString("NFe", "Printer", QString::fromUtf8("Impressora Fiscal \"1\""));
    ini.writeString("NFe", "Pasta", " /tmp/a b ");
    EXPECT_EQ(ini.readString("NFe", "Printer"), QString::fromUtf8("Impressora Fiscal \"1\""));
    EXPECT_EQ(ini.readString("NFe", "Pasta"), " /tmp/a b ");
}

TEST_F(IniFileTest, KeepsTheCodePageOfTheFile)
{
    // The byte E3 followed by a plain letter is not valid UTF-8, so the file is read in a
    // single-byte code page. The write below must use the same one: the â of Goiânia becomes the
    // single byte E2.
    sys::writeFileBytes(file, "[NFe]\r\nLocal=S\xE3o Paulo\r\n");
    EXPECT_EQ(ini.readString("NFe", "Local"), QString::fromUtf8("São Paulo"));
    ini.writeString("NFe", "Cidade", QString::fromUtf8("Goiânia"));
    EXPECT_EQ(sys::readFileBytes(file), QByteArray("[NFe]\r\nLocal=S\xE3o Paulo\r\nCidade=Goi\xE2nia\r\n"));
    // text the code page cannot hold is refused, the file untouched
    EXPECT_THROW(ini.writeString("NFe", "Nome", QString::fromUtf8("東京")), sys::Error);
    EXPECT_THROW(ini.writeString("NFe", "Local", QString::fromUtf8("São Paulo €1 ✓")), sys::Error);
    EXPECT_EQ(sys::readFileBytes(file), QByteArray("[NFe]\r\nLocal=S\xE3o Paulo\r\nCidade=Goi\xE2nia\r\n"));
    // a UTF-8 file takes any text
    sys::writeFileBytes(file, "[NFe]\r\nLocal=S\xC3\xA3o Paulo\r\n");
    ini.writeString("NFe", "Nome", QString::fromUtf8("東京"));
    EXPECT_EQ(sys::readFileBytes(file),
        QByteArray("[NFe]\r\nLocal=S\xC3\xA3o Paulo\r\nNome=\xE6\x9D\xB1\xE4\xBA\xAC\r\n"));
}

TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheFile)
{
    sys::writeFileBytes(file, kComponentIni);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // A line break in a name or value would start a new line in the file, an equals sign would
    // move the split between key and value, and a key in brackets would read as a section header.
    // Empty section and key names are refused as well.
    const Case cases[] = {
        { "NFe", "Printer", "x\r\n[Proxy]\r\nServidor=evil" },
        { "NFe", "Printer", "x\ny" },
        { "NFe]\r\n[X", "a", "b" },
        { "", "a", "b" },
        { "NFe", "a=b", "c" },
        { "NFe", "", "c" },
        { "NFe", "[Proxy]", "c" },
        { "NFe", "a\nb", "c" },
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ini.writeString(
                         QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)),
            sys::Error)
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(sys::readFileBytes(file), kComponentIni);
}

} // namespace
