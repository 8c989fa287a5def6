// The in-process trip tab on a real X server: printing a letter printed before asks the reprint
// question over the manager, with its text, its "Modo Rascunho." box (ticked) and both buttons
// whole; "Não" prints nothing and gives the manager back, and closing the manager gives the list back.

#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "edoc/native/tests/CenarioAbasNativo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

using tela_teste::modalAtiva;

using namespace abas_nativo;

// Puts the scripted trip scenario under a real list window. The checks are gathered in a local
// record while the windows are open and asserted after the manager has closed.
class CartaFreteNativoNaTela : public ::testing::Test, public CenarioAbasNativo {
protected:
    std::unique_ptr<ui::Form> lista;
    // Exceptions caught by the interface's event handling would not reach the test body, so they
    // are reported here as failures.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Viagens"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
        // Answers the CT-e status query however many times the manager asks, so the test does not
        // depend on that count.
        fiscal.expect(QStringLiteral("CTe.StatusDoServico"))
            .always()
            .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    }
    void TearDown() override { lista.reset(); }
};

TEST_F(CartaFreteNativoNaTela, TheReprintQuestionShowsWithItsBoxAndGivesTheManagerBack)
{
    cartas = { { 8452, 452, 8452, true } };
    ctes = { { 8452, 45, 452 } };
    todosMarcados = true;
    InsereClausulaIn(14, 45);
    // The expected text is decoded from UTF-8 before the number is filled in, so accented letters
    // compare correctly with the label's.
    const QString texto = QString::fromUtf8(kPergunta).arg(17452);
    struct Visto {
        QString titulo;
        bool textoInteiro = false;
        bool caixaInteira = false;
        bool marcada = false;
        QStringList botoes;
        bool gerenciadorDeVolta = false;
    } visto;
    // Fires once gerenciarViagem below has the manager's event loop running; code placed after
    // that call would run too late to see the window.
    QTimer::singleShot(0, [&] {
        QWidget* gerenciador = modalAtiva(nullptr);
        if (!gerenciador) {
            ADD_FAILURE() << "the manager never became active";
            return;
        }
        // Queued ahead of imprimeCartaFrete, which waits for the reply. The timer runs in the
        // question's own loop and supplies that reply.
        QTimer::singleShot(0, [&, gerenciador] {
            QWidget* caixa = modalAtiva(gerenciador);
            if (!caixa) {
                ADD_FAILURE() << "the reprint question never showed";
                return;
            }
            visto.titulo = caixa->windowTitle();
            // The carriage return shows as a line break.
            const auto linhas = [](QString t) { return t.replace(u'\r', u'\n'); };
            // Stays false when no label carries the text, so one check covers a missing, hidden or
            // cut message. A label narrower than its minimum hint would cut its words.
            for (QLabel* l : caixa->findChildren<QLabel*>())
                if (linhas(l->text()) == linhas(texto))
                    visto.textoInteiro = l->isVisible() && l->width() >= l->minimumSizeHint().width();
            if (auto* marca = caixa->findChild<QCheckBox*>()) {
                // The box's corner is mapped to the dialog's coordinates first, since its own
                // position is relative to its parent. The rectangle must then lie wholly inside
                // the dialog.
                visto.caixaInteira = marca->isVisible() && marca->text() == u"Modo Rascunho."
                    && marca->width() >= marca->sizeHint().width()
                    && caixa->rect().contains(QRect(marca->mapTo(caixa, QPoint(0, 0)), marca->size()));
                visto.marcada = marca->isChecked();
            }
            QPushButton* nao = nullptr;
            for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
                // The ampersand marks the keyboard shortcut and is not part of the visible
                // caption: "&No" becomes "No".
                const QString legenda = b->text().remove(u'&');
                if (b->isVisible() && b->width() >= b->minimumSizeHint().width())
                    visto.botoes << legenda;
                // Both spellings are accepted because the standard button's caption depends on the
                // translation loaded.
                if (legenda == u"No" || legenda == u"Não")
                    nao = b;
            }
            // Closing the box when the button is not found lets imprimeCartaFrete return, so the
            // test ends with failed checks and not blocked.
            if (nao)
                QTest::mouseClick(nao, Qt::LeftButton);
            else
                caixa->close();
        });
        f->imprimeCartaFrete(true);
        visto.gerenciadorDeVolta = modalAtiva(nullptr) == gerenciador;
        f->Close();
    });
    f->gerenciarViagem();
    EXPECT_EQ(visto.titulo, QStringLiteral("Reimpressão de Carta frete"));
    EXPECT_TRUE(visto.textoInteiro);
    EXPECT_TRUE(visto.caixaInteira);
    EXPECT_TRUE(visto.marcada);
    // Only buttons wide enough for their caption were collected, so a count of two means both are
    // whole. The captions themselves are left out of the check because they vary with the
    // language.
    EXPECT_EQ(visto.botoes.size(), 2) << visto.botoes.join(u',').toStdString();
    EXPECT_TRUE(visto.gerenciadorDeVolta);
    // Refusing the reprint must leave no trace: nothing went to the printer and nothing was
    // recorded.
    EXPECT_TRUE(impressora.impressos.isEmpty());
    EXPECT_TRUE(registros().empty());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
