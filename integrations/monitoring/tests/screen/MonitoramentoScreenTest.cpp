// The trip-monitoring form on a real X server: its caption, the list's header with its captions,
// the "Progresso" log and the three buttons shown whole; a button's refusal shows in the log.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "integrations/monitoring/tests/Fixture.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

namespace monitoramento_teste {
namespace {

TEST_F(Monitoramento, TheFormShowsItsListLogAndButtons)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    dialogos.reset();
    TF_IntegracaoMonitoramentoViagens form(nullptr);
    // Company and list are set before ShowModal, as the labels checked below must already show
    // list 900.
    form.vCodigoEmpresa = 3;
    form.vSequencialRomaneio = 900;
    bool visto = false;
    // An ASSERT in this lambda returns from the lambda only, not from the test. The timer's
    // handler therefore closes the window itself if the checks stopped early, and visto tells
    // whether they reached the end.
    const auto confere = [&](QWidget* janela) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        EXPECT_EQ(janela->windowTitle(), "Integração Monioramento de Viagem - Trafegus");
        tela_teste::confereJanela(janela);
        QStringList textos;
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (l->isVisible())
                textos << l->text();
        for (const char* esperado :
            { "Romaneio", "Motorista", "Placa", "900", "6001", "JOÃO MOTORISTA", "ABC1D23" })
            EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado)))
                << esperado << " in " << textos.join(u'|').toStdString();
        auto* grupo = janela->findChild<QGroupBox*>(QStringLiteral("GbProgresso"));
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->title(), "Progresso");
        QStringList botoes;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->isVisible())
                botoes << b->text();
        // Sorted because the order in which child widgets are found is not part of what is tested.
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList { "Cancela", "Envia", "Resolve" }));
        auto* resolve = janela->findChild<QAbstractButton*>(QStringLiteral("btnCorrige"));
        ASSERT_NE(resolve, nullptr);
        // The trip has not been sent, so this click must be refused, with the reason in the log
        // and the button usable again afterwards.
        QTest::mouseClick(resolve, Qt::LeftButton);
        auto* log = janela->findChild<QTextEdit*>();
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(
            log->toPlainText().contains(QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia")))
            << log->toPlainText().toStdString();
        EXPECT_TRUE(resolve->isEnabled());
        EXPECT_TRUE(tela_teste::desenhado(tela_teste::daTela(log, log->rect())));
        visto = true;
        janela->close();
    };
    QTimer espera;
    // ShowModal blocks, so the checks run from a timer inside its event loop. Ticks that come
    // before the window is up find no modal widget and simply wait for the next one.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        // Stopped before the checks, which process events while they wait and could otherwise let
        // the timer enter them a second time.
        espera.stop();
        confere(janela);
        // Still visible means that an assertion ended the checks early; without this close
        // ShowModal would not return.
        if (janela->isVisible())
            janela->close();
    });
    espera.start(20);
    form.ShowModal();
    EXPECT_TRUE(visto);
}

// The order-routing buttons, once their opener shows them, stand whole beside the other three.
TEST_F(Monitoramento, TheOrderRoutingButtonsShowWholeWhenTheOpenerShowsThem)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    dialogos.reset();
    TF_IntegracaoMonitoramentoViagens form(nullptr);
    form.vCodigoEmpresa = 3;
    form.vSequencialRomaneio = 900;
    // Made visible before the form opens, the way an opener would do it; the first test shows that
    // they are hidden otherwise.
    for (ui::Button* b :
        { &form.btnEnviaCarga, &form.btnEnviaPedidos, &form.btnProcessaRetorno, &form.btnCancelaRota })
        b->SetVisible(true);
    bool visto = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        espera.stop();
        // EXPECT instead of ASSERT throughout this handler: an early return would skip the close
        // at its end and leave ShowModal waiting with the timer stopped.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela));
        tela_teste::confereJanela(janela);
        QStringList botoes;
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!b->isVisible())
                continue;
            botoes << b->text();
            // The lower right corner is mapped to the window's coordinates, so a button cut off at
            // the right or bottom edge fails.
            EXPECT_TRUE(janela->rect().contains(b->mapTo(janela, b->rect().bottomRight())))
                << b->text().toStdString();
        }
        botoes.sort();
        EXPECT_EQ(botoes,
            (QStringList { "Cancela", "Cancelar Rotas", "Envia", "Envia Carga", "Envia Pedidos",
                "Processa Retorno", "Resolve" }));
        visto = true;
        janela->close();
    });
    espera.start(20);
    form.ShowModal();
    // Fails if the window closed without the handler having run its checks.
    EXPECT_TRUE(visto);
}

} // namespace
} // namespace monitoramento_teste
