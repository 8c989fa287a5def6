// The point-of-sale window on a real X server over the workbench: captioned, its boxes labelled and
// its buttons whole, the tape showing a failed step in red, and the workbench active again once it
// is closed.

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "edoc/server/U_eDoc.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "workbench/JanelaPdv.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

// Runs as a plain test without a fixture, so the order of the locals matters: each is destroyed
// before the ones it was built on.
TEST(JanelaPdvNaTela, ShowsOverTheWorkbenchWholeAndGivesItBack)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;
    contexto.database().Attach(connection);
    // The point of sale uses a second named database. It is attached to the same scripted
    // connection, so one server answers for both.
    db::Database pdv { QString::fromLatin1(TF_eDoc::kConexaoPDV) };
    pdv.Attach(connection);
    // An empty result, columns but no rows: this is what makes the query for coupon 901 end in
    // "Cupom não encontrado."
    server.addResult("PRG #2605", { { "SITUACAO" }, { "CHAVE_ACESSO" } }, {});

    WorkbenchForm bancada(nullptr);
    bancada.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
    // Declared before the window, which takes it by reference and must go first.
    const auto gerenciador = std::make_unique<TF_eDoc>();
    TF_PDV_NFCe janela(nullptr, *gerenciador, 1);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = janela.widget();
        if (!QTest::qWaitForWindowActive(w)) {
            ADD_FAILURE() << "the window never became active";
            // Without this the modal loop would go on and the test would never finish.
            janela.SetModalResult(ui::mrAbort);
            return;
        }
        QTest::qWait(50);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("PDV - NFC-e pelo Manager eDoc"));
        tela_teste::confereJanela(w);
        for (ui::Label* rotulo :
            { &janela.LbCupom, &janela.LbModo, &janela.LbMotivo, &janela.LbTipo, &janela.LbJustificativa,
                &janela.LbSerie, &janela.LbNotaIni, &janela.LbNotaFin, &janela.LbEmail, &janela.LbMotivos }) {
            auto* texto = qobject_cast<QLabel*>(rotulo->widget());
            ASSERT_NE(texto, nullptr);
            EXPECT_FALSE(texto->text().isEmpty());
            // A label narrower than its text would show it cut, so its width must cover the
            // advance of the whole text in the label's own font.
            EXPECT_GE(texto->width(), texto->fontMetrics().horizontalAdvance(texto->text()))
                << texto->text().toStdString();
        }
        ui::person::fill(janela.E_Cupom, QStringLiteral("901"));
        ui::person::click(janela.B_Consultar);
        ASSERT_EQ(janela.mmFita.LineCount(), 1);
        EXPECT_EQ(janela.mmFita.Line(0), QStringLiteral("Cupom não encontrado."));
        EXPECT_EQ(janela.mmFita.LineColor(0), ui::clRed);
        visto = true;
        // Closes through the window's own button, which ends ShowModal below.
        ui::person::click(janela.B_Fechar);
    });
    janela.ShowModal();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(janela.widget()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
}

} // namespace
