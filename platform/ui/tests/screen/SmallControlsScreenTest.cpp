// The reader's indicator, radio items enabled by position and a spin edit, drawn by Qt on a real X
// server and read back from the screen: the clicks and keys go through the window system.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include "platform/ui/Application.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

class Leitor : public Form {
public:
    ComPort ComPortLeitor { this, QStringLiteral("ComPortLeitor") };
    ComLed ComLed1 { this, QStringLiteral("ComLed1") };
    RadioGroup rg_Origem { this, QStringLiteral("rg_Origem") };
    SpinEdit edLinha { this, QStringLiteral("edLinha") };

    Leitor()
        : Form(nullptr, QStringLiteral("TF_Leitor"))
    {
        SetCaption(QStringLiteral("Leitor"));
        SetBounds(0, 0, 420, 200);
        ComLed1.SetBounds(8, 8, 25, 25);
        ComLed1.SetComPort(&ComPortLeitor);
        rg_Origem.SetBounds(8, 40, 400, 44);
        rg_Origem.SetCaption(QStringLiteral(" Origem "));
        rg_Origem.SetColumns(4);
        rg_Origem.SetItems({ "Materiais", "Contratos", "Adiantamento", "Diversos" });
        edLinha.SetBounds(8, 100, 80, 22);
        edLinha.SetMinValue(1);
        edLinha.SetMaxValue(80);
        DoCreate();
    }
};

void click(QWidget* w)
{
    QTest::mouseClick(
        w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

// The colour drawn at the middle of a widget, as the screen shows it.
QColor middle(QWidget* w)
{
    const QImage shot = w->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

class SmallControlsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        ensureQt();
    }
};

TEST_F(SmallControlsOnScreen, IndicatorRadioItemsAndSpinEditAnswerAPerson)
{
    sys::ScriptedSerialLink* link = nullptr;
    ScopedSerialLinks links([&link](ComPort&) {
        auto made = std::make_unique<sys::ScriptedSerialLink>();
        link = made.get();
        return made;
    });
    Leitor form;
    form.Show();
    form.BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));

    const QColor dark = middle(form.ComLed1.widget());
    form.ComPortLeitor.Open();
    const QColor lit = middle(form.ComLed1.widget());
    EXPECT_GT(lit.green(), 200) << lit.name().toStdString();
    EXPECT_LT(dark.green(), 100) << dark.name().toStdString();

    // A click on a disabled item changes nothing; on an enabled one it chooses it.
    form.rg_Origem.SetItemEnabled(1, false);
    click(form.rg_Origem.button(1));
    EXPECT_EQ(form.rg_Origem.ItemIndex(), -1);
    click(form.rg_Origem.button(2));
    EXPECT_EQ(form.rg_Origem.ItemIndex(), 2);

    // Bold and back: the items are drawn wider in bold, and the whole caption still fits.
    const int normal = form.rg_Origem.button(2)->sizeHint().width();
    form.rg_Origem.Font().SetStyle(fsBold);
    EXPECT_TRUE(QFontInfo(form.rg_Origem.button(2)->font()).bold());
    EXPECT_GT(form.rg_Origem.button(2)->sizeHint().width(), normal);
    form.rg_Origem.Font().SetStyle(0);
    EXPECT_EQ(form.rg_Origem.button(2)->sizeHint().width(), normal);

    auto* spin = static_cast<QSpinBox*>(form.edLinha.widget());
    click(spin);
    QTest::keyClick(form.widget()->windowHandle(), Qt::Key_Up);
    EXPECT_EQ(form.edLinha.Value(), 2);
    EXPECT_EQ(spin->text(), "2");
    form.Hide();
}

} // namespace
