// The standalone invoice's certificate and guide print on a real X server over the workbench:
// captioned, its boxes and buttons whole, the inspection number shown when the company asks for
// it, and the workbench active again once it is closed.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "edoc/documents/CertificadoNotaAvulsa.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Opens the certificate dialog over a visible workbench and lets a simulated user inspect it and
// leave by its exit button, then checks that focus returns.
TEST(CertificadoNotaAvulsaNaTela, ShowsOverTheWorkbenchWholeAndGivesItBack)
{
    // Without a display there is nothing to look at, so the test is skipped and not failed.
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;
    contexto.database().Attach(connection);
    server.addResult("SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA",
        { { "IMPRIME_DADOS_CERTIFICADO", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } },
        { { 1.0, 3.0 } });
    // INFORMAR_NUMERO_SIF is 1 here, the setting under which the dialog is expected to show the
    // inspection number's box.
    server.addResult("PRG#6005",
        { { "SERIE", FieldType::Float }, { "GRAUS", FieldType::Float }, { "VIAS", FieldType::Float },
            { "INFORMAR_NUMERO_SIF", FieldType::Float } },
        { { 1.0, 0.0, 3.0, 1.0 } });
    server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Float } }, { { 3.0 } });
    // The value expected in that box further down.
    server.addResult("^SELECT SIF FROM NORVA_FIS.EMPRESA", { { "SIF" } }, { { QStringLiteral("1234") } });

    WorkbenchForm bancada(nullptr);
    bancada.Show();
    // The workbench must be active first, or its being active at the end would prove nothing about
    // the dialog giving it back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
    TF_Rel_Nota_Avulsa_Certificado_Inspecao dialogo(nullptr, { 501, 9001, 3 }, {});
    bool visto = false;
    // ShowModal blocks until the dialog closes, so the checks are queued beforehand and run inside
    // its event loop.
    QTimer::singleShot(0, [&] {
        QWidget* janela = dialogo.widget();
        if (!QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the dialog never became active";
            // The dialog has to be closed on this path as well; otherwise ShowModal would never
            // return and the test would hang.
            dialogo.SetModalResult(ui::mrAbort);
            return;
        }
        // Lets pending layout and paint events run before the geometry is checked.
        QTest::qWait(50);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
        tela_teste::confereJanela(janela);
        EXPECT_TRUE(dialogo.EdtSif.widget()->isVisible());
        EXPECT_EQ(dialogo.EdtSif.Text(), u"1234");
        EXPECT_TRUE(dialogo.rgTipoDocumento.button(1)->isVisible());
        visto = true;
        ui::person::click(dialogo.B_Sair);
    });
    dialogo.ShowModal();
    // Shows that the queued checks ran to their end; a dialog that closed early would otherwise
    // pass unnoticed.
    EXPECT_TRUE(visto);
    EXPECT_FALSE(dialogo.widget()->isVisible());
    // No modal window may be left behind, since it would keep blocking input to the workbench.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
}

} // namespace
