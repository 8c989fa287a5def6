// The in-process load tab of a company that prints on paper, on a real X server: the print panel
// shows its buttons' captions whole; "Imprime" brings the number confirmation up over the manager
// with its caption, box and field; the number typed and "OK" print the notes and give the manager
// back, and closing the manager gives the list back.

#include <memory>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "edoc/native/tests/CenarioFormularioNativo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

using tela_teste::modalAtiva;

using namespace formulario_nativo;

// Runs the paper-printing scenario under a real list window. What is seen on screen goes into a
// local record, and the scenario's fake printer and marked notes show the effect of the
// confirmation.
class ImpressaoFormularioNativoNaTela : public ::testing::Test, public CenarioFormularioNativo {
protected:
    std::unique_ptr<ui::Form> lista;
    // Turns an exception from an event handler into a test failure, so a broken click is not
    // mistaken for one that did nothing.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // Without a display no window could become active, so the test is skipped before the list
        // is created.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Romaneios"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
    }
    void TearDown() override { lista.reset(); }
};

TEST_F(ImpressaoFormularioNativoNaTela, TheNumberConfirmationShowsOverTheManagerAndGivesItBack)
{
    InsereClausulaIn(14, 950);
    struct Visto {
        QStringList painel;
        QStringList cortados;
        QString titulo;
        QString caixa;
        bool campoInteiro = false;
        bool gerenciadorDeVolta = false;
    } visto;
    // Starts when the manager's loop first runs, since gerenciarRomaneio holds this thread until
    // the manager closes.
    QTimer::singleShot(0, [&] {
        QWidget* gerenciador = modalAtiva(nullptr);
        if (!gerenciador) {
            ADD_FAILURE() << "the manager never became active";
            return;
        }
        // The buttons are visited in the order in which their captions are expected below.
        for (ui::Button* b : { &f->btnImprimeNota, &f->btnCancelaIntegral, &f->btnCancelaFormulario,
                 &f->btnComprovanteImpressao, &f->btnDocumentosImpressao }) {
            // A button that is missing or hidden is passed over here, but its caption is then
            // absent from painel and the comparison at the end fails.
            auto* botao = qobject_cast<QAbstractButton*>(b->widget());
            if (!botao || !botao->isVisible())
                continue;
            visto.painel << botao->text().remove(u'&');
            // An empty answer means the caption fits; otherwise the text is kept for the failure
            // message.
            if (const QString falta = tela_teste::cortado(botao); !falta.isEmpty())
                visto.cortados << falta;
        }
        // Has to be waiting before "Imprime" is clicked, because the click does not return while
        // the confirmation is open.
        QTimer::singleShot(0, [&, gerenciador] {
            QWidget* dialogo = modalAtiva(gerenciador);
            if (!dialogo) {
                ADD_FAILURE() << "the number confirmation never showed";
                return;
            }
            visto.titulo = dialogo->windowTitle();
            // A hidden group box leaves the title empty, so the title check also covers
            // visibility.
            if (auto* caixa = dialogo->findChild<QGroupBox*>(QStringLiteral("GroupBox1")))
                visto.caixa = caixa->isVisible() ? caixa->title() : QString();
            auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            if (campo) {
                // The field's corner is translated to dialog coordinates, then its whole rectangle
                // must fall inside the dialog; a field partly outside the edge gives false.
                visto.campoInteiro = campo->isVisible()
                    && dialogo->rect().contains(QRect(campo->mapTo(dialogo, QPoint(0, 0)), campo->size()));
                campo->setFocus();
                // Typed as key events, so the number passes through the field's own input handling
                // as it would for a user.
                QTest::keyClicks(campo, QStringLiteral("501"));
            }
            // Confirms the number. The else branch closes the dialog when the button is absent, so
            // the click on "Imprime" can return.
            if (auto* ok = dialogo->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2")))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialogo->close();
        });
        QTest::mouseClick(f->btnImprimeNota.widget(), Qt::LeftButton);
        // By now the confirmation has closed and the printing has run, so the active modal window
        // must be the manager again.
        visto.gerenciadorDeVolta = modalAtiva(nullptr) == gerenciador;
        f->Close();
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(visto.painel,
        (QStringList { QStringLiteral("Imprime"), QStringLiteral("Integral"), QStringLiteral("Formulário"),
            QStringLiteral("Comprovante"), QStringLiteral("Documentos") }));
    EXPECT_TRUE(visto.cortados.isEmpty()) << visto.cortados.join(u'\n').toStdString();
    EXPECT_EQ(visto.titulo, QStringLiteral("Formulário de Confirmação"));
    EXPECT_EQ(visto.caixa, QStringLiteral("Informe o Número da Nota"));
    EXPECT_TRUE(visto.campoInteiro);
    EXPECT_TRUE(visto.gerenciadorDeVolta);
    // One typed number, 501, is enough for both notes: two prints, and notes 6101 and 6102 marked
    // in that order.
    EXPECT_EQ(impressora.impressos.size(), 2);
    EXPECT_EQ(marcadas(), (std::vector<int> { 6101, 6102 }));
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
