// The error form on a real X server: where it stands, what it shows and how a person closes it.

#include <functional>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "framework/U_Erro.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

// Holds no form: the test makes a new one for each way of closing, so no result carries over from
// the previous case.
class ErrorFormOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip must come before ensureQt, which would otherwise start Qt with no display to
        // connect to.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        ui::ensureQt();
    }
};

// What the form looks like while it is up; the close then runs.
struct Seen {
    // Values are copied out while the form is visible, because the checks run after it has closed.
    // The defaults are chosen to fail: if nothing was measured, active is false and the scroll bar
    // counts as shown.
    bool active = false;
    QString caption;
    QRect frame;
    QRect button;
    QString buttonText;
    bool buttonVisible = false;
    // Starts at -1 because 0 is the passing value.
    int memoScroll = -1;
    bool memoScrollBar = true;
    QRect memo;
};

// Opens the form once for each way of closing, measures it while it is up, and then expects the
// same mrOk from Enter, Esc and the button.
TEST_F(ErrorFormOnScreen, StandsCentredShowsTheWholeMessageAndTheButtonAndClosesAsAPersonCloses)
{
    // Twelve long lines, each meant to wrap, test whether the form makes room for a large message.
    QStringList linhas;
    for (int i = 1; i <= 12; ++i)
        linhas << QStringLiteral(
            "ORA-20001: linha %1 da mensagem do servidor, com texto bastante para quebrar "
            "a linha no memo da forma de erro")
                      .arg(i);
    // A ModuleError is shown as it stands, so the form needs no database here.
    const core::ModuleError erro(linhas.join(u'\n'));
    const struct {
        const char* how;
        std::function<void(TF_Erro&)> close;
    } cases[] = {
        { "Enter", [](TF_Erro& f) { QTest::keyClick(f.widget()->windowHandle(), Qt::Key_Return); } },
        { "Esc", [](TF_Erro& f) { QTest::keyClick(f.widget()->windowHandle(), Qt::Key_Escape); } },
        { "OK",
            [](TF_Erro& f) {
                // The click goes to the form's window, so the point is mapped into form
                // coordinates. A button of 60 by 20 at (100, 80) has its centre at (29, 9), giving
                // (129, 89).
                QWidget* b = f.SpeedButton1.widget();
                QTest::mouseClick(
                    f.widget()->windowHandle(), Qt::LeftButton, {}, b->mapTo(f.widget(), b->rect().center()));
            } },
    };
    const QRect area = ui::screenArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TF_Erro form(nullptr);
        Seen seen;
        bool closed = false;
        // Queued before Translate, which blocks until the form closes; the measuring therefore
        // runs inside its event loop.
        QTimer::singleShot(0, [&] {
            QWidget* w = form.widget();
            seen.active = QTest::qWaitForWindowActive(w);
            seen.caption = w->windowTitle();
            seen.frame = w->frameGeometry();
            auto* button = static_cast<QToolButton*>(form.SpeedButton1.widget());
            // Button and memo are both mapped to the form's coordinates, otherwise the overlap
            // check would compare unrelated origins.
            seen.button = QRect(button->mapTo(w, QPoint(0, 0)), button->size());
            seen.buttonText = button->text();
            seen.buttonVisible = button->isVisible();
            auto* memo = static_cast<QPlainTextEdit*>(form.Memo1.widget());
            // Gives the layout time to settle before the scroll bar is read.
            QTest::qWait(100);
            // A hidden bar counts as 0; a visible one gives its maximum, which tells how far the
            // text overflows.
            seen.memoScroll
                = memo->verticalScrollBar()->isVisible() ? memo->verticalScrollBar()->maximum() : 0;
            seen.memoScrollBar = memo->verticalScrollBar()->isVisible();
            seen.memo = QRect(memo->mapTo(w, QPoint(0, 0)), memo->size());
            c.close(form);
            QTimer::singleShot(2000, [&] {
                if (!closed)
                    form.SetModalResult(ui::mrAbort);
            });
        });
        form.Translate(nullptr, erro);
        closed = true;
        EXPECT_EQ(form.ModalResult(), ui::mrOk);
        EXPECT_TRUE(seen.active);
        EXPECT_EQ(seen.caption, QStringLiteral("Mensagem"));
        // Allows 16 pixels of drift on either axis: centres at 640 and 650 pass, 640 and 660 do
        // not.
        EXPECT_LE(std::abs(seen.frame.center().x() - area.center().x()), 16);
        EXPECT_LE(std::abs(seen.frame.center().y() - area.center().y()), 16);
        EXPECT_TRUE(area.contains(seen.frame));
        EXPECT_TRUE(seen.buttonVisible);
        EXPECT_EQ(seen.buttonText, QStringLiteral("&OK"));
        EXPECT_TRUE(QRect(QPoint(0, 0), form.widget()->size()).contains(seen.button));
        EXPECT_GE(seen.button.width(), 60);
        EXPECT_FALSE(seen.memo.intersects(seen.button));
        EXPECT_EQ(seen.memoScroll, 0) << "the message should fit without scrolling";
        EXPECT_FALSE(seen.memoScrollBar);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
