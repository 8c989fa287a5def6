// A form's real wait on an X server: the window keeps repainting while a person's click, sent
// through the window system during the wait, is held back until the wait ends.

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the label still paints itself while it is being counted.
        return false;
    }
};

// While Wait runs for 900 ms, the label's caption changes every 50 ms and a click is sent at 100
// ms. Paints must go on during the wait, and the click must count only after it.
TEST(WaitOnScreen, RepaintsAndHoldsTheClickBack)
{
    if (!screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    ensureQt();
    Form form(nullptr, QStringLiteral("TF_Espera"));
    Label lblStatus(&form, QStringLiteral("lblStatus"), &form);
    Button btnAtualiza(&form, QStringLiteral("btnAtualiza"), &form);
    form.SetCaption(QStringLiteral("Aguardando o recibo"));
    form.SetBounds(0, 0, 300, 120);
    lblStatus.SetBounds(8, 8, 280, 20);
    btnAtualiza.SetBounds(8, 40, 120, 30);
    btnAtualiza.SetCaption(QStringLiteral("Atualiza"));
    int clicks = 0;
    btnAtualiza.OnClick = [&](Component*) { ++clicks; };
    form.Show();
    form.BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));

    Paints paints;
    lblStatus.widget()->installEventFilter(&paints);
    int step = 0;
    QTimer repaint;
    // The number makes each caption differ from the last, so each tick gives the label something
    // to repaint.
    QObject::connect(
        &repaint, &QTimer::timeout, [&] { lblStatus.SetCaption(QStringLiteral("Consulta %1").arg(++step)); });
    repaint.start(50);
    const QPoint at = btnAtualiza.widget()->mapToGlobal(btnAtualiza.widget()->rect().center());
    bool clicked = false;
    // A separate process sends the click through the X server. execute blocks until xdotool ends
    // and returns 0 only on success, so a missing tool leaves clicked false.
    QTimer::singleShot(100, [&] {
        clicked = QProcess::execute(QStringLiteral("xdotool"),
                      { "mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1" })
            == 0;
    });
    Wait(900);
    repaint.stop();
    // Checked first, since a click that was never sent would also leave clicks at 0.
    ASSERT_TRUE(clicked) << "xdotool could not click";
    EXPECT_GT(paints.count, 3);
    EXPECT_EQ(clicks, 0);
    // Runs the event loop again so that the held click arrives; exactly 1 means it was neither
    // lost nor doubled.
    QTest::qWait(300);
    EXPECT_EQ(clicks, 1);
    form.Hide();
}

} // namespace
