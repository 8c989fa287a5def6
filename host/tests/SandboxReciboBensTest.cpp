#include <QString>
#include <QStringList>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The README's first command, run once for the roads checked here.
class SandboxReciboBens : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run = new HostRun(
            runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE }));
    }
    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }
    static HostRun* run;
};

HostRun* SandboxReciboBens::run = nullptr;

// The materials receipt of invoice 48213: the password check opens a connection of the module's
// own with the clerk's login, a wrong password is refused by the server and the clerk asked again,
// the right one lets the receipt print with the confirmed user as its receiver and the scenario's
// clock as its date. No password typed reaches the transcript.
TEST_F(SandboxReciboBens, TheReceiptChecksThePasswordOnAConnectionOfItsOwnBeforePrinting)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    const QStringList found = linesInOrder(*run,
        {
            "FORM TF_Login_Confirmacao (modal): Login",
            "CONNECT[Data_Base]: NORVA_PROD -> ORA-01017",
            "DIALOG error \"Erro\": Senha e usuário não combinam ! -> OK",
            "CONNECT[Data_Base]: NORVA_PROD",
            "FORM TF_Login_Confirmacao closed: OK",
            "DIALOG print \"Imprimir\": Impressora padrão -> OK impressora \"HP\" 1 cópia(s)",
            "SQL: SELECT /*PRG #1753*/ N.NOTA_ENTRADA",
            "PRINT: relatório \"Recibo Materiais\" 1 página(s) 1 cópia(s) impressora \"HP\"",
            "PRINT: text QRDBText1 ",
            "PRINT: text QRLabel9 ",
            "PRINT: text QRLabel22 ",
            "PRINT: text QRDBText6 ",
            "PRINT: text QRDBText6 ",
            "PRINT: text QRSysData1 ",
        });
    ASSERT_EQ(found.size(), 14);
    EXPECT_EQ(found[3], QStringLiteral("CONNECT[Data_Base]: NORVA_PROD")) << "the right login is let in";
    EXPECT_TRUE(found[6].endsWith("[SEQUENCIAL_NOTA=Float 10231]")) << found[6].toStdString();
    EXPECT_TRUE(found[8].endsWith("\"48213\"")) << found[8].toStdString();
    EXPECT_TRUE(found[9].endsWith("\"318/2024; \"")) << found[9].toStdString();
    EXPECT_TRUE(found[10].endsWith("\"ESTOQUE01\"")) << found[10].toStdString();
    EXPECT_TRUE(found[11].endsWith("\"BOI GORDO PARA ABATE\"")) << found[11].toStdString();
    EXPECT_TRUE(found[12].endsWith("\"VACA GORDA PARA ABATE\"")) << found[12].toStdString();
    EXPECT_TRUE(found[13].endsWith("\"10/05/2024 09:05:00\"")) << found[13].toStdString();
    for (const char* segredo : { "troque-esta-senha", "senha-errada" })
        EXPECT_FALSE((run->out + run->err).contains(QLatin1String(segredo))) << segredo;
}

} // namespace
