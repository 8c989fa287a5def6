// A small form as the modules write them, driven as a person drives it.

#include <optional>
#include <stdexcept>

#include <QAbstractButton>
#include <QImage>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Screenshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ui;
using ::testing::HasSubstr;

// Every way to save ends in B_GravaClick and every way to leave ends in B_SairClick: the menu
// items call Click() on the speed buttons instead of repeating their work. Tests replace grava to
// decide what a save does, and read exits to see when the focus left E_Codigo.
class TF_Exemplo : public Form {
public:
    Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    SpeedButton B_Grava { this, QStringLiteral("B_Grava"), &ToolBar1 };
    SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    Edit E_Codigo { this, QStringLiteral("E_Codigo") };
    Edit E_Nome { this, QStringLiteral("E_Nome") };
    Button B_OK { this, QStringLiteral("B_OK") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    MenuItem Grava1 { this, QStringLiteral("Grava1"), &PopupMenu1 };
    MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };

    // What saving does; tests replace it.
    std::function<void()> grava = [] {};
    // The text of E_Codigo at each exit, in order; this handler refuses nothing.
    QStringList exits;

    explicit TF_Exemplo(Component* AOwner)
        : Form(AOwner, QStringLiteral("TF_Exemplo"))
    {
        SetCaption(QStringLiteral("Exemplo"));
        SetBounds(0, 0, 400, 200);
        Panel_ToolBar.SetAlign(alTop);
        Panel_ToolBar.SetHeight(37);
        Panel_ToolBar.SetColor(clWhite);
        ToolBar1.SetButtonHeight(26);
        B_Grava.SetCaption(QStringLiteral("&Grava"));
        B_Grava.SetHint(QStringLiteral("Grava e fecha a tela"));
        B_Grava.SetWidth(76);
        B_Grava.Font().SetColor(clNavy);
        B_Grava.Font().SetStyle(fsBold);
        B_Sair.SetCaption(QStringLiteral("&Sair"));
        B_Sair.SetWidth(76);
        E_Codigo.SetBounds(10, 50, 100, 21);
        E_Nome.SetBounds(10, 80, 200, 21);
        B_OK.SetCaption(QStringLiteral("OK"));
        B_OK.SetBounds(10, 120, 75, 25);
        // The button has no OnClick: its modal result alone ends ShowModal with mrOk.
        B_OK.SetModalResult(mrOk);
        Grava1.SetCaption(QStringLiteral("&Grava"));
        Grava1.SetShortCut(QStringLiteral("Ctrl+S"));
        Sair1.SetCaption(QStringLiteral("&Sair"));
        // Works through the form's popup menu without the menu being open, so Esc closes the form
        // by way of Sair1 and B_Sair.
        Sair1.SetShortCut(QStringLiteral("Esc"));
        SetPopupMenu(&PopupMenu1);

        B_Grava.OnClick = bind(this, &TF_Exemplo::B_GravaClick);
        B_Sair.OnClick = bind(this, &TF_Exemplo::B_SairClick);
        Grava1.OnClick = [this](Component*) { B_Grava.Click(); };
        Sair1.OnClick = [this](Component*) { B_Sair.Click(); };
        E_Codigo.OnExit = bind(this, &TF_Exemplo::E_CodigoExit);
        DoCreate();
    }

    // The result is set only after grava returns. If it throws, the line is never reached and a
    // modal form stays open with the person's input.
    void B_GravaClick(Component*)
    {
        grava();
        SetModalResult(mrOk);
    }
    void B_SairClick(Component*) { Close(); }
    void E_CodigoExit(Component*) { exits << E_Codigo.Text(); }
};

class ExampleForm : public ::testing::Test {
protected:
    // Declared before the form, so it is still there to answer while the form is being destroyed.
    ScriptedHost host;
    QStringList errors;
    // Optional so that a test can give the application's own handler back.
    std::optional<ScopedExceptionHandler> handler { std::in_place,
        [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); } };
    TF_Exemplo form { nullptr };

    void SetUp() override
    {
        // Passes each host failure to the test at once, so it counts even if the exception is
        // caught on its way out of an event handler.
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    void TearDown() override { EXPECT_NO_THROW(host.verify()); }
};

// Leaving the edit is what runs its handler, not typing in it. Tab goes to E_Nome, the next edit
// created.
TEST_F(ExampleForm, ExitHandlerRunsWhenTheFocusMovesOn)
{
    person::type(form.E_Codigo, QStringLiteral("123"));
    EXPECT_TRUE(form.exits.isEmpty());
    person::press(form.E_Codigo, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &form.E_Nome);
    EXPECT_EQ(form.exits, QStringList { QStringLiteral("123") });

    // A speed button takes no focus: the edit stays active and its exit handler does not run.
    person::click(form.E_Codigo);
    // Forgets the exit caused by Tab, so the final check sees only the one caused by B_OK, an
    // ordinary button that does take the focus.
    form.exits.clear();
    person::click(form.B_Grava);
    EXPECT_EQ(form.ActiveControl(), &form.E_Codigo);
    EXPECT_TRUE(form.exits.isEmpty());
    person::click(form.B_OK);
    EXPECT_EQ(form.exits, QStringList { QStringLiteral("123") });
}

// Abort stops the save silently, reaching neither the error handler nor a dialog. Another
// exception reaches the handler with its text. The second save uses Ctrl+S, so the error also has
// to pass through Grava1 and the button's Click().
TEST_F(ExampleForm, AbortLeavesNoDialogAndOtherErrorsReachTheHandler)
{
    form.grava = [] { throw Abort(); };
    person::click(form.B_Grava);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(host.shown().empty());

    form.grava = [] { throw std::runtime_error("ORA-20001: registro bloqueado"); };
    person::press(form, QStringLiteral("Ctrl+S"));
    EXPECT_EQ(errors, QStringList { QStringLiteral("ORA-20001: registro bloqueado") });
}

TEST_F(ExampleForm, DefaultExceptionHandlerShowsTheErrorText)
{
    // Ends the fixture's handler, so the application's own one takes the exception and shows it as
    // an mtError dialog, which the host must be told to expect.
    handler.reset();
    host.expectMessage(QStringLiteral("Falha ao gravar"), mrOk, mtError);
    form.grava = [] { throw std::runtime_error("Falha ao gravar"); };
    person::click(form.B_Grava);
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST_F(ExampleForm, ModalLoopEndsWithTheResultOfTheButton)
{
    // The host runs this function while ShowModal is waiting. It has to do something that closes
    // the form, here the click on B_OK. That click also takes the focus from E_Codigo, which is
    // why its exit is recorded.
    host.expectForm(QStringLiteral("TF_Exemplo"), [](Form& f) {
        auto& exemplo = static_cast<TF_Exemplo&>(f);
        person::fill(exemplo.E_Codigo, QStringLiteral("7"));
        person::click(exemplo.B_OK);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.exits, QStringList { QStringLiteral("7") });

    // Esc is the popup menu's shortcut of "Sair", which closes the form: the result is Cancel.
    host.expectForm(QStringLiteral("TF_Exemplo"), [](Form& f) { person::press(f, QStringLiteral("Esc")); });
    // The same form is shown a second time and gives mrCancel, so the mrOk of the first round does
    // not linger.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_THAT(
        host.transcript().join('\n').toStdString(), HasSubstr("FORM TF_Exemplo (modal): Exemplo -> Cancel"));
}

TEST_F(ExampleForm, PictureShowsTheToolBarAndTheButtonCaptions)
{
    const test::Screenshot shot = test::screenshot(form, QStringLiteral("exemplo"));
    EXPECT_EQ(QImage(shot.path).size(), QSize(400, 200));
    // The tool bar panel is white across the top, 37 high.
    EXPECT_EQ(shot.image.pixelColor(390, 20), QColor(Qt::white));
    EXPECT_NE(shot.image.pixelColor(390, 60), QColor(Qt::white));
    // The tool bar sets its buttons side by side from 0, so the second starts at the first one's
    // width of 76.
    EXPECT_EQ(form.B_Sair.Left(), 76);

    // Each caption is painted inside its button's frame as wide as its text in the button's font,
    // the tool bar's buttons with their glyph before it; only "Grava" is navy.
    const struct {
        const Control* button;
        QString caption;
        bool navy;
        bool glyph;
    } captions[] = {
        { &form.B_Grava, QStringLiteral("Grava"), true, true },
        { &form.B_Sair, QStringLiteral("Sair"), false, true },
        { &form.B_OK, QStringLiteral("OK"), false, false },
    };
    for (const auto& c : captions) {
        const auto& button = static_cast<const QAbstractButton&>(*c.button->widget());
        // The 3 pixels taken off each side keep the button's frame out of the measured ink.
        const QRect ink = shot.ink(shot.areaOf(button, button.rect().adjusted(3, 3, -3, -3)));
        EXPECT_EQ(!button.icon().isNull(), c.glyph) << c.caption.toStdString();
        // The ink spans glyph and caption together, so the icon's width and a gap of 2 are added:
        // a 16 pixel icon would add 18. B_OK has no icon and adds 0.
        const int glyph = c.glyph ? button.iconSize().width() + 2 : 0;
        EXPECT_NEAR(ink.width(), glyph + button.fontMetrics().horizontalAdvance(c.caption), 3)
            << c.caption.toStdString();
        // Looks for navy only inside the ink found above; a single pixel of that exact colour is
        // enough.
        EXPECT_EQ(shot.count(ink, toQColor(clNavy)) > 0, c.navy) << c.caption.toStdString();
    }
}

// Uses no fixture, because ExampleForm would turn the intended failure into a failed test, both in
// onFailure and in TearDown.
TEST(ScriptedHostFailure, UnexpectedMessageFailsAndIsNamed)
{
    ScriptedHost host;
    QStringList reported;
    host.onFailure = [&](const QString& what) { reported << what; };
    try {
        MessageDlg(QStringLiteral("Nota já cadastrada!"), mtWarning, mbOK);
        // Reached only if MessageDlg returned, which would mean the host made up an answer nobody
        // had scripted.
        FAIL() << "the dialog was answered";
    } catch (const ScriptedHost::Failure& e) {
        EXPECT_THAT(e.what(), HasSubstr("Nota já cadastrada!"));
    }
    ASSERT_EQ(reported.size(), 1);
    EXPECT_THAT(reported[0].toStdString(), HasSubstr("UNEXPECTED DIALOG warning: Nota já cadastrada!"));
    EXPECT_THROW(host.verify(), ScriptedHost::Failure);
}

} // namespace
