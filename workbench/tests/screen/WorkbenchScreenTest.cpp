// The workbench on a real X server: its road list, inputs, button and log panel shown whole, and a
// road's log line drawn in the panel.

#include <QTest>

#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/Captions.h"
#include "testing/TelaTeste.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkbenchOnScreen, ShowsItsRoadsInputsButtonAndLog)
{
    // Skipping must come before any widget is built, since the checks below need a window that a
    // display really shows.
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    // Locals are destroyed in reverse order, so the form, declared last, goes before the context,
    // connection and scripted servers set up for it.
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed(fiscalServer.factory());
    ModuleContext contexto;
    contexto.database().Attach(connection);

    WorkbenchForm form(nullptr);
    form.Show();
    form.BringToFront();
    // Fatal on failure, because the visibility and pixel checks mean nothing until the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    EXPECT_TRUE(form.gerenciador().Showing());

    tela_teste::confereJanela(form.widget());
    EXPECT_EQ(test::uncaptionedEdits(form.PnEntradas), QStringList());
    EXPECT_EQ(test::overlappingControls(form.PnEntradas), QStringList());
    // The list type is spelled out because the controls' addresses must all convert to one base
    // pointer.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &form.CB_Rotina, &form.E_Empresa,
             &form.E_Documentos, &form.CB_Gerenciador, &form.B_Executar, &form.RichProgresso })
        EXPECT_TRUE(c->widget()->isVisible()) << c->Name().toStdString();
    EXPECT_EQ(form.CB_Rotina.Text(), "ConsultaNotasDestinadas");

    ui::person::fill(form.E_Documentos, QStringLiteral("123"));
    ui::person::click(form.B_Executar);
    // Exactly one line must exist here, or the pixel check would have no log text to find.
    ASSERT_EQ(form.RichProgresso.LineCount(), 1);
    // Runs the event loop so the new line's pending repaint happens before the screen is read.
    QTest::qWait(100);
    const QWidget* painel = form.RichProgresso.widget();
    EXPECT_TRUE(tela_teste::desenhado(
        tela_teste::daTela(form.RichProgresso.widget(), QRect(QPoint(0, 0), painel->size()))));
    form.Close();
    EXPECT_FALSE(form.gerenciador().Showing());
}

} // namespace
