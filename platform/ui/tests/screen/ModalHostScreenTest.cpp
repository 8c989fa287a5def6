// The production modal host on a real X server: a modal form over a modeless one, closed the ways a
// person closes it, gives the form below its input back.

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/ui/Application.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// The modeless form that must get its input back after each dialog. clicks counts the runs of
// B_Conta's handler, which is how a test knows that a click really arrived.
class Below : public Form {
public:
    int clicks = 0;
    Edit Texto { this, QStringLiteral("Texto") };
    Button B_Conta { this, QStringLiteral("B_Conta") };

    explicit Below(Component* owner)
        : Form(owner, QStringLiteral("TF_Abaixo"))
    {
        SetCaption(QStringLiteral("Abaixo"));
        Texto.SetBounds(8, 8, 200, 22);
        B_Conta.SetBounds(8, 40, 75, 25);
        B_Conta.SetCaption(QStringLiteral("Conta"));
        B_Conta.OnClick = [this](Component*) { ++clicks; };
        DoCreate();
    }
};

// The modal form under test. Its two buttons carry the results a test compares with what ShowModal
// returns: mrOk from B_OK, mrCancel from B_Cancela.
class Dialogo : public Form {
public:
    Button B_OK { this, QStringLiteral("B_OK") };
    Button B_Cancela { this, QStringLiteral("B_Cancela") };

    explicit Dialogo(Component* owner)
        : Form(owner, QStringLiteral("TF_Dialogo"))
    {
        SetCaption(QStringLiteral("Diálogo"));
        SetBounds(0, 0, 300, 120);
        SetPosition(poScreenCenter);
        B_OK.SetBounds(8, 8, 75, 25);
        B_OK.SetCaption(QStringLiteral("OK"));
        B_OK.SetModalResult(mrOk);
        B_Cancela.SetBounds(90, 8, 75, 25);
        B_Cancela.SetCaption(QStringLiteral("Cancela"));
        B_Cancela.SetModalResult(mrCancel);
        // The "Esc" case depends on this: it clicks nothing, yet expects the mrCancel that this
        // button carries.
        B_Cancela.SetCancel(true);
        DoCreate();
    }
};

// A click as the window system delivers it, so that a window Qt holds blocked never sees it.
void click(Control& control)
{
    // The form must already have been shown, because windowHandle() is null until the native
    // window exists.
    QWidget* w = control.widget();
    // The event goes to the top-level window, so the point is mapped into its coordinates. B_Conta
    // is 75x25, so its centre is (37, 12); placed at (8, 40) in a form whose client area starts at
    // the window's origin, it is clicked at (45, 52).
    QTest::mouseClick(
        w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

class ModalHostOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without a display ensureQt is not reached and the
        // test's body does not run.
        if (!screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        ensureQt();
    }
};

TEST_F(ModalHostOnScreen, FormBelowTakesClicksAndKeysAgainAfterTheModalFormCloses)
{
    // Each row is one way of closing the dialog and the result ShowModal must then return. The
    // window's close counts as a cancel, the same as Esc.
    const struct {
        const char* how;
        std::function<void(Dialogo&)> close;
        int result;
    } cases[] = {
        { "button with a modal result", [](Dialogo& d) { click(d.B_OK); }, mrOk },
        { "Esc", [](Dialogo& d) { QTest::keyClick(d.widget()->windowHandle(), Qt::Key_Escape); }, mrCancel },
        { "the window's close", [](Dialogo& d) { d.widget()->close(); }, mrCancel },
    };
    Below below(nullptr);
    below.Show();
    // Without a window manager nothing activates a window that is merely shown.
    below.BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(below.widget()));
    // The form below lives through all three rounds while each dialog is new, so a block left
    // behind by one way of closing would show in the checks that follow it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Dialogo dialogo(nullptr);
        bool acted = false;
        // ShowModal returns only once the dialog is closed, so the closing is queued beforehand
        // and runs from the event loop inside it. The captured references stay valid because
        // ShowModal returns within the same round.
        QTimer::singleShot(0, [&] {
            acted = QTest::qWaitForWindowActive(dialogo.widget());
            // A dialog that never becomes active is ended with mrAbort, a result no case expects:
            // the round then fails instead of hanging in ShowModal.
            if (acted)
                c.close(dialogo);
            else
                dialogo.SetModalResult(mrAbort);
        });
        EXPECT_EQ(dialogo.ShowModal(), c.result);
        EXPECT_TRUE(acted) << "the modal form never became active";
        // Qt tracks modality for widgets and for windows separately; either one left set would go
        // on blocking the form below.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        EXPECT_FALSE(dialogo.widget()->isVisible());

        EXPECT_TRUE(QTest::qWaitForWindowActive(below.widget()));
        // The counter is not reset between rounds, so the click is measured against the value just
        // before it: 0 to 1, then 1 to 2, then 2 to 3.
        const int clicks = below.clicks;
        click(below.B_Conta);
        EXPECT_EQ(below.clicks, clicks + 1);
        below.Texto.SetFocus();
        // Emptied because the "ok" typed in the previous round is still there and would add to
        // this round's text.
        below.Texto.SetText({});
        // The keys are sent to the window, not to the edit, so they reach Texto only if the window
        // is unblocked and Texto has the focus.
        for (const char key : { 'o', 'k' })
            QTest::keyClick(below.widget()->windowHandle(), key);
        EXPECT_EQ(below.Texto.Text(), QStringLiteral("ok"));
    }
    below.Hide();
}

TEST_F(ModalHostOnScreen, MaximisedFormUnmaximisesToASizeThatShowsItsSearchPanel)
{
    Form lista(nullptr, QStringLiteral("TF_Lista"));
    lista.SetCaption(QStringLiteral("Lista"));
    // Set before the first Show, and with no SetBounds on the form, so the size it falls back to
    // when unmaximised is not one the test gave it.
    lista.SetWindowState(wsMaximized);
    Panel painel(&lista, QStringLiteral("Panel1"), &lista);
    painel.SetAlign(alTop);
    painel.SetHeight(48);
    Edit busca(&lista, QStringLiteral("Word_Search"), &painel);
    busca.SetBounds(562, 20, 280, 22);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    lista.widget()->setWindowState(Qt::WindowNoState);
    // The window system answers a state change later, so the new size is read only after events
    // have been handled for 200 ms.
    QTest::qWait(200);
    // The search box starts at 562 and is 280 wide, so its right edge needs 562 + 280 = 842.
    EXPECT_GE(lista.widget()->width(), 842);
    // The box lies inside the panel, so its corner is mapped to the form before asking whether the
    // form holds it whole.
    EXPECT_TRUE(lista.widget()->rect().contains(
        QRect(busca.widget()->mapTo(lista.widget(), QPoint(0, 0)), busca.widget()->size())));
    lista.Hide();
}

// A refused filter's message holds the whole statement: the box keeps to the screen, its text
// scrolls, its lines break where the original's "\r" breaks them and its OK takes a click.
TEST_F(ModalHostOnScreen, ATallMessageKeepsToTheScreenWithItsTextScrollingAndItsButtonsShown)
{
    // The 400 columns add about 5,500 characters without a line break, so the height of the
    // message comes from wrapping.
    QString sql = QStringLiteral("SELECT * FROM ( SELECT N.SEQUENCIAL_NOTA_ENTRADA");
    for (int i = 0; i < 400; ++i)
        sql += QStringLiteral(", N.COLUNA_%1").arg(i);
    const QString texto
        = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + sql;
    const QRect area = screenArea();
    // What the timer sees while the box is open, kept for the checks after MessageDlg returns and
    // the box is gone. The defaults make the test fail if no box was seen.
    struct Visto {
        bool ativo = false;
        QRect janela;
        QRect botao;
        bool botaoVisivel = false;
        int rolagem = 0;
        QString inicio;
    } visto;
    QTimer::singleShot(0, [&] {
        QWidget* caixa = nullptr;
        // The box may not be up when the timer fires, so it is looked for every 20 ms, up to 100
        // times, about 2 s in all.
        for (int i = 0; i < 100 && !caixa; ++i) {
            QTest::qWait(20);
            caixa = QApplication::activeModalWidget();
        }
        if (!caixa)
            return;
        visto.ativo = QTest::qWaitForWindowActive(caixa);
        QTest::qWait(50);
        // Taken with the window's frame and in screen coordinates, so that it can be compared with
        // the screen's area.
        visto.janela = caixa->frameGeometry();
        // Inside this lambda the name hides the message string outside; it is null if the box
        // shows its text in some other widget, and the defaults then stand.
        auto* texto = caixa->findChild<QPlainTextEdit*>();
        if (texto) {
            // A maximum above 0 means that part of the text lies outside the visible part.
            visto.rolagem = texto->verticalScrollBar()->maximum();
            // Sections 0 to 1 are the first two lines with the break between them, so a "\r" that
            // did not break the line would change the value.
            visto.inicio = texto->toPlainText().section(u'\n', 0, 1);
        }
        // Position and visibility are read before the click, because the click closes the box.
        for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
            visto.botao = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            visto.botaoVisivel = b->isVisible();
            QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    EXPECT_EQ(MessageDlg(texto, mtError, mbOK), mrOk);
    EXPECT_TRUE(visto.ativo);
    EXPECT_TRUE(area.contains(visto.janela)) << visto.janela.height();
    EXPECT_TRUE(visto.botaoVisivel);
    EXPECT_TRUE(area.contains(visto.botao));
    EXPECT_GT(visto.rolagem, 0) << "the text should scroll";
    EXPECT_EQ(visto.inicio,
        QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The box with a check box shows its caption, its text, the box's caption and both buttons whole;
// the person unticks the box and answers Yes.
TEST_F(ModalHostOnScreen, ABoxWithACheckBoxShowsEverythingWholeAndAnswersTheBoxsState)
{
    const QString text = QStringLiteral("Carta frete já impressa. Deseja reimprimir?");
    struct Visto {
        QString titulo;
        bool textoInteiro = false;
        bool caixaInteira = false;
        bool marcadaAntes = false;
        QStringList botoes;
    } visto;
    QTimer::singleShot(0, [&] {
        QWidget* caixa = nullptr;
        for (int i = 0; i < 100 && !caixa; ++i) {
            QTest::qWait(20);
            caixa = QApplication::activeModalWidget();
        }
        if (!caixa)
            return;
        (void)QTest::qWaitForWindowExposed(caixa);
        visto.titulo = caixa->windowTitle();
        // The label is found by its exact text, so others in the box do not count. One narrower
        // than its minimum hint would be cutting its text.
        for (QLabel* l : caixa->findChildren<QLabel*>())
            if (l->text() == text)
                visto.textoInteiro = l->isVisible() && l->width() >= l->minimumSizeHint().width();
        QPushButton* sim = nullptr;
        for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
            // Only a visible button wide enough for its caption is listed, so a cut one brings the
            // count below the 2 expected. The '&' that marks the shortcut letter is dropped from
            // the caption.
            if (b->isVisible() && b->width() >= b->minimumSizeHint().width())
                visto.botoes << b->text().remove(u'&');
            // Either language is accepted, so the test does not depend on which translation is in
            // use.
            if (b->text().remove(u'&') == u"Yes" || b->text().remove(u'&') == u"Sim")
                sim = b;
        }
        if (auto* marca = caixa->findChild<QCheckBox*>()) {
            // 300 is the width given in the call to MessageDlgWithCheckBox; the size hint takes
            // over if the caption needs more than that.
            visto.caixaInteira = marca->isVisible() && marca->text() == u"Modo Rascunho."
                && marca->width() >= std::max(300, marca->sizeHint().width())
                && caixa->rect().contains(QRect(marca->mapTo(caixa, QPoint(0, 0)), marca->size()));
            visto.marcadaAntes = marca->isChecked();
            // Clicked near the left edge, over the indicator: the box can be wider than its
            // caption, and a click in the empty part at the right does not toggle it.
            QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(8, marca->height() / 2));
        }
        // With no Yes button found, closing the box still ends the modal call, and the test fails
        // on the result instead of hanging.
        if (sim)
            QTest::mouseClick(sim, Qt::LeftButton);
        else
            caixa->close();
    });
    // The last value ticks the box at the start, so marcadaAntes must be true, and the single
    // click must bring answer.checked back as false.
    const CheckedAnswer answer = MessageDlgWithCheckBox(QStringLiteral("Reimpressão de Carta frete"), text,
        150, { QStringLiteral("Modo Rascunho."), 100, 8, 300, true });
    EXPECT_EQ(visto.titulo, u"Reimpressão de Carta frete");
    EXPECT_TRUE(visto.textoInteiro);
    EXPECT_TRUE(visto.caixaInteira);
    EXPECT_TRUE(visto.marcadaAntes);
    EXPECT_EQ(visto.botoes.size(), 2) << visto.botoes.join(u',').toStdString();
    EXPECT_EQ(answer.result, mrYes);
    EXPECT_FALSE(answer.checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
