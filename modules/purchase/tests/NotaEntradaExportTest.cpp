// The list form's export: the modal showing waits for a server clock within three hours of the
// workstation's; the modeless showing does not look at the clocks.

#include "frame/U_NORVA.h"
#include "modules/purchase/Biblioteca.h"
#include "platform/ui/Clock.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

const QString kRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class ExportNotaEntrada : public ::testing::Test {
protected:
    // Declared before the host, so it is destroyed after it. The fixture's destructor body runs
    // before either goes, so a form left open is deleted while both still exist.
    notas_teste::ServidorNotaEntrada db { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;

    ExportNotaEntrada()
    {
        // A problem the scripted host reports becomes a failure of the running test.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
    }
    ~ExportNotaEntrada() override
    {
        // Frees the form the modeless test leaves behind; deleting null does nothing. A form or
        // message still expected at this point fails the test.
        delete F_Nota_Entrada_Novo;
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ExportNotaEntrada, ModalShowingChecksTheServerClock)
{
    struct Caso {
        int segundos; // server minus workstation
        bool abre;
    };
    // The limit is inclusive on both sides: 10800 seconds either way opens the form, 10860 refuses
    // it.
    const Caso casos[] = { { 2 * 3600 + 59 * 60, true }, { 3 * 3600, true }, { -3 * 3600, true },
        { -(3 * 3600 + 60), false }, { 3 * 3600 + 60, false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundos);
        // The difference is subtracted from the server's time: for 10800 the workstation is set
        // three hours behind it, for -10800 three hours ahead.
        ui::FixedClock relogio(db.agora.addSecs(-c.segundos));
        bool mostrada = false;
        if (c.abre)
            host.expectForm(QStringLiteral("TF_Nota_Entrada_Novo"), [&](ui::Form& f) {
                mostrada = true;
                f.Close();
            });
        else
            host.expectMessage(kRelogio, ui::mrOk, ui::mtWarning);
        purchase::AbreNotaEntrada(true);
        EXPECT_EQ(mostrada, c.abre);
        // The modal form is freed when the call returns, shown or not.
        EXPECT_EQ(F_Nota_Entrada_Novo, nullptr);
    }
}

TEST_F(ExportNotaEntrada, ModalShowingStopsWhenTheServerClockCannotBeRead)
{
    db.agora = QDateTime(); // SYSDATE answers null
    host.expectMessage(
        QStringLiteral("Não foi possível ler a data e hora do servidor."), ui::mrOk, ui::mtError);
    purchase::AbreNotaEntrada(true);
    EXPECT_EQ(F_Nota_Entrada_Novo, nullptr);
}

TEST_F(ExportNotaEntrada, ModelessShowingIgnoresTheClocksAndKeepsTheForm)
{
    // A day apart is eight times the modal limit.
    ui::FixedClock relogio(db.agora.addDays(1));
    purchase::AbreNotaEntrada(false);
    ASSERT_NE(F_Nota_Entrada_Novo, nullptr);
    EXPECT_TRUE(F_Nota_Entrada_Novo->Showing());
    F_Nota_Entrada_Novo->Close();
    // Closing only hides the modeless form, so the variable still points to it.
    ASSERT_NE(F_Nota_Entrada_Novo, nullptr);
    EXPECT_FALSE(F_Nota_Entrada_Novo->Showing());
}

} // namespace
