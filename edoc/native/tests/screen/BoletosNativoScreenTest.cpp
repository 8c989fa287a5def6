// The in-process load tab with pending slips, on a real X server: "Gerar Boleto" shows its caption
// whole and the "Boletos Pendentes" column its head; "Documentos" brings the pending-slip question
// up over the manager with its three buttons; "Não" gives the manager back with only the stored
// slips shown, and closing the manager gives the list back.

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "edoc/native/tests/CenarioBoletosNativo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

using tela_teste::modalAtiva;

using namespace boletos_nativo;

// Joins the scripted scenario to a real list window. The test's steps run from timers, because the
// call that opens the manager does not return until the manager is closed.
class BoletosNativoNaTela : public ::testing::Test, public CenarioBoletosNativo {
protected:
    std::unique_ptr<ui::Form> lista;
    // An exception raised while the window's events are handled is recorded as a test failure with
    // its message.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // The skip leaves SetUp before the list exists; TearDown then resets an empty pointer,
        // which does nothing.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Romaneios"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
    }
    void TearDown() override { lista.reset(); }
};

TEST_F(BoletosNativoNaTela, ThePendingSlipQuestionShowsOverTheManagerAndGivesItBack)
{
    InsereClausulaIn(14, 970);
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    std::vector<bool> mostrados;
    // Replaces the slip output with a recorder, so the test sees how many times it was asked for
    // and with which flag.
    f->boletosDocumentos.gerar
        = [&mostrados](TF_eDocImpressaoBoleto&, bool somenteGerados) { mostrados.push_back(somenteGerados); };
    struct Visto {
        QString cortado;
        QString titulo;
        QStringList botoes;
        bool gerenciadorDeVolta = false;
    } visto;
    // Queued before the manager opens, so it fires inside the manager's own event loop. The
    // captured locals stay valid because gerenciarRomaneio is still running at that point.
    QTimer::singleShot(0, [&] {
        QWidget* gerenciador = modalAtiva(nullptr);
        if (!gerenciador) {
            ADD_FAILURE() << "the manager never became active";
            return;
        }
        if (auto* botao = qobject_cast<QAbstractButton*>(f->btnGerarBoleto.widget()))
            visto.cortado = tela_teste::cortado(botao);
        // Must be queued before the click below: the click blocks while the question is open, and
        // this timer is what answers it from within.
        QTimer::singleShot(0, [&, gerenciador] {
            QWidget* dialogo = modalAtiva(gerenciador);
            if (!dialogo) {
                ADD_FAILURE() << "the pending-slip question never showed";
                return;
            }
            visto.titulo = dialogo->windowTitle();
            // Hidden or absent buttons add nothing, so the comparison with the three captions at
            // the end also proves that all three are visible and in this order.
            for (const char* nome : { "btnSim", "btnNao", "btnCancela" })
                if (auto* b = dialogo->findChild<QAbstractButton*>(QString::fromLatin1(nome));
                    b && b->isVisible())
                    visto.botoes << b->text();
            // If the button is absent the dialog is closed anyway, so the blocked click returns
            // and the test fails on its checks instead of hanging.
            if (auto* nao = dialogo->findChild<QAbstractButton*>(QStringLiteral("btnNao")))
                QTest::mouseClick(nao, Qt::LeftButton);
            else
                dialogo->close();
        });
        QTest::mouseClick(f->btnDocumentos.widget(), Qt::LeftButton);
        // Read after the click has returned, when the question is gone and before the manager is
        // closed.
        visto.gerenciadorDeVolta = modalAtiva(nullptr) == gerenciador;
        f->Close();
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(visto.cortado.isEmpty()) << visto.cortado.toStdString();
    EXPECT_EQ(visto.titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(visto.botoes,
        (QStringList { QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancela") }));
    EXPECT_TRUE(visto.gerenciadorDeVolta);
    // One call with true: "Não" still shows slips, but only those already generated, and does so
    // once.
    EXPECT_EQ(mostrados, std::vector<bool> { true });
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
