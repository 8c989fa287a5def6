/*
 * Drives forms in the way a person would, with clicks, typed text and key presses, and checks
 * focus, closing, shortcuts and handler order. The fixture builds a ready-made form that most
 * tests leave unshown, while a scripted host stands in for whoever answers the modal ones:
 * ShowModal runs the script registered for that form and returns once the script has closed it.
 * Handlers write into local lists or counters, which are then compared with the expected sequence.
 * The last test builds its own forms, one per case, to check the size and place a window gets when
 * shown.
 */
#include "platform/ui/Form.h"

#include <stdexcept>

#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ui;
using ::testing::HasSubstr;

// The sample form behind most of these tests. Parents are declared before their children, because
// a child's constructor takes the parent's address and members are destroyed in reverse order.
// Declaration order also matters to the Tab test: E_Codigo, E_Nome, CB_Ativo, B_OK and
// PageControl1 are visited in that order until a test changes it. Adding or moving a control can
// therefore change expected results.
class TF_Cadastro : public Form {
public:
    Panel Panel1 { this, QStringLiteral("Panel1") };
    Edit E_Codigo { this, QStringLiteral("E_Codigo"), &Panel1 };
    Edit E_Nome { this, QStringLiteral("E_Nome"), &Panel1 };
    CheckBox CB_Ativo { this, QStringLiteral("CB_Ativo") };
    Button B_OK { this, QStringLiteral("B_OK") };
    PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    TabSheet TabSheet1 { this, QStringLiteral("TabSheet1"), &PageControl1 };
    TabSheet TabSheet2 { this, QStringLiteral("TabSheet2"), &PageControl1 };
    Edit E_Obs { this, QStringLiteral("E_Obs"), &TabSheet2 };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    MenuItem Novo1 { this, QStringLiteral("Novo1"), &PopupMenu1 };
    MenuItem Grava1 { this, QStringLiteral("Grava1"), &PopupMenu1 };
    MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };
    MenuItem Modifica1 { this, QStringLiteral("Modifica1"), &PopupMenu1 };
    MenuItem Exclui1 { this, QStringLiteral("Exclui1"), &PopupMenu1 };
    MenuItem Pesquisar1 { this, QStringLiteral("Pesquisar1"), &PopupMenu1 };
    // Starts with "create" from the constructor, then gets the name of each menu item that is run.
    // Tests that compare shortcuts clear it first.
    QStringList log;

    explicit TF_Cadastro(Component* AOwner)
        : Form(AOwner, QStringLiteral("TF_Cadastro"))
    {
        SetCaption(QStringLiteral("Cadastro"));
        // Clicking the button asks a modal form to close with mrOk; the close query and the close
        // action can still refuse.
        B_OK.SetModalResult(mrOk);
        Novo1.SetShortCut(QStringLiteral("Insert"));
        Grava1.SetShortCut(QStringLiteral("Ctrl+S"));
        Sair1.SetShortCut(QStringLiteral("Esc"));
        Modifica1.SetShortCut(QStringLiteral("Alt+Enter"));
        Exclui1.SetShortCut(QStringLiteral("Ctrl+Del"));
        Pesquisar1.SetShortCut(QStringLiteral("F3"));
        // One handler body serves the six items, since the name it logs comes from Sender and not
        // from the capture.
        for (MenuItem* item : { &Novo1, &Grava1, &Sair1, &Modifica1, &Exclui1, &Pesquisar1 })
            item->OnClick = [this](Component* Sender) { log << Sender->Name(); };
        SetPopupMenu(&PopupMenu1);
        OnCreate = [this](Component*) { log << QStringLiteral("create"); };
        // Has to follow the OnCreate assignment, or the handler would miss the call and the log
        // would lack its "create" entry.
        DoCreate();
    }
};

// Shared set-up. The form is declared last, so it is destroyed first, while the exception handler
// and the host still exist. The handler in turn comes after the error list it writes to, so it
// never outlives that list.
class Forms : public ::testing::Test {
protected:
    ScriptedHost host;
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    // Has no owner, so its lifetime is that of the fixture; a test that lets a form free itself
    // must create its own on the heap.
    TF_Cadastro form { nullptr };

    void SetUp() override
    {
        // Turns a host failure into a test failure with the host's text, without stopping the test
        // at that point.
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    // Runs while the form is still alive. A throw from verify() counts as a failure of the test
    // that has just ended.
    void TearDown() override { EXPECT_NO_THROW(host.verify()); }
};

// Three clicks on the same button meet three outcomes. At the first, queries becomes 1 and 1 > 1
// is false, so the query refuses. At the second, 2 > 1 lets the query pass, but the action is
// caNone. At the third, the action is caHide and the form closes, which gives three queries in
// all.
TEST_F(Forms, CloseQueryAndCloseActionCanKeepTheModalFormOpen)
{
    int queries = 0;
    form.OnCloseQuery = [&](Component*, bool& CanClose) { CanClose = ++queries > 1; };
    // Captured by reference, so the script can change the outcome between two clicks while
    // ShowModal is still running.
    TCloseAction next = caNone;
    form.OnClose = [&](Component*, TCloseAction& Action) { Action = next; };
    host.expectForm(QStringLiteral("TF_Cadastro"), [&](Form& f) {
        person::click(form.B_OK); // refused by the close query
        EXPECT_FALSE(f.closedModal());
        // A refused close puts the modal result back to mrNone; a leftover mrOk would look like an
        // accepted close.
        EXPECT_EQ(f.ModalResult(), mrNone);
        person::click(form.B_OK); // refused by the close action
        EXPECT_FALSE(f.closedModal());
        next = caHide;
        person::click(form.B_OK);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(queries, 3);
    EXPECT_FALSE(form.Showing());
}

TEST_F(Forms, ButtonHandlerRunsBeforeTheFormCloses)
{
    // Starts as true so that the test also fails if the handler is never run.
    bool closedDuringHandler = true;
    form.B_OK.OnClick = [&](Component*) { closedDuringHandler = form.closedModal(); };
    host.expectForm(QStringLiteral("TF_Cadastro"), [&](Form&) { person::click(form.B_OK); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(closedDuringHandler);
}

TEST_F(Forms, CloseActionFreeReleasesTheForm)
{
    // Owned by the application and created with new, because caFree makes the form delete itself;
    // the fixture's member form could not be released that way.
    auto* released = new TF_Cadastro(&application());
    released->OnClose = [](Component*, TCloseAction& Action) { Action = caFree; };
    bool destroyed = false;
    released->OnDestroy = [&](Component*) { destroyed = true; };
    host.expectForm(QStringLiteral("TF_Cadastro"), mrCancel);
    EXPECT_EQ(released->ShowModal(), mrCancel);
    // The release is deferred: the form must survive until ShowModal has returned its result, and
    // goes when messages are next processed.
    EXPECT_FALSE(destroyed);
    application().ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(application().FindComponent(QStringLiteral("F_Cadastro")), nullptr);
}

// Covers three ways a script can disagree with the program: nothing expected, another form
// expected, and the right form expected but left open by a script that does nothing. Each must
// throw a failure whose text names the form concerned.
TEST_F(Forms, ModalFormsTheScriptDoesNotExpectFailNamingThem)
{
    const struct {
        std::function<void(ScriptedHost&)> expect;
        const char* failure;
    } cases[] = {
        { [](ScriptedHost&) {}, "UNEXPECTED FORM TF_Cadastro (modal): Cadastro" },
        { [](ScriptedHost& h) { h.expectForm("TF_Outro", mrOk); }, "expected FORM TF_Outro (modal)" },
        { [](ScriptedHost& h) { h.expectForm("TF_Cadastro", [](Form&) {}); },
            "TF_Cadastro (modal) was left open" },
    };
    for (const auto& c : cases) {
        // A fresh host per case takes the calls in place of the fixture's, so the provoked failure
        // is counted here and does not reach the onFailure hook that would fail the test.
        ScriptedHost local;
        c.expect(local);
        EXPECT_THAT(
            [&] { form.ShowModal(); }, ::testing::ThrowsMessage<ScriptedHost::Failure>(HasSubstr(c.failure)));
        // The form must be hidden again even though ShowModal threw, since the next case shows the
        // same object.
        EXPECT_FALSE(form.Showing());
        EXPECT_EQ(local.failures().size(), 1u);
    }
}

TEST_F(Forms, ShowingAModalFormThatIsShownFails)
{
    form.Show();
    EXPECT_TRUE(form.Showing());
    // The refusal leaves the modeless showing intact, so the Close below still works and clears
    // both flags.
    EXPECT_THROW(form.ShowModal(), std::runtime_error);
    form.Close();
    EXPECT_FALSE(form.Showing());
    EXPECT_FALSE(form.Visible());
}

TEST_F(Forms, MenuShortcutsWorkOnAFormThatIsNeverShown)
{
    const struct {
        const char* key;
        const char* item;
    } cases[] = {
        { "Insert", "Novo1" },
        { "Ctrl+S", "Grava1" },
        { "Esc", "Sair1" },
        { "Alt+Enter", "Modifica1" },
        { "Ctrl+Del", "Exclui1" },
        { "F3", "Pesquisar1" },
    };
    // With an edit focused, the test also proves that the menu gets these keys before the control
    // does.
    person::focus(form.E_Codigo);
    for (const auto& c : cases) {
        // Drops the constructor's "create" entry and the previous key's item, so that an exact
        // comparison is possible.
        form.log.clear();
        person::press(form, QString::fromLatin1(c.key));
        EXPECT_EQ(form.log, QStringList { QString::fromLatin1(c.item) }) << c.key;
    }

    // A disabled item's key goes on to the control.
    form.Grava1.SetEnabled(false);
    form.log.clear();
    QStringList keys;
    form.E_Codigo.OnKeyDown = [&](Component*, Word& Key, ShiftState Shift) {
        keys << QStringLiteral("%1/%2").arg(Key).arg(Shift);
    };
    person::press(form, QStringLiteral("Ctrl+S"));
    EXPECT_TRUE(form.log.isEmpty());
    // 83 is the key code of S, and 4 is the shift state with Ctrl alone held.
    EXPECT_EQ(keys, QStringList { QStringLiteral("83/4") });
}

// Types the same number without and with key preview. With it, the form's handler sees each
// character before the edit, and whatever it leaves in Key is what the edit receives: "1.5"
// arrives as "1,5".
TEST_F(Forms, KeyPreviewSeesKeysFirstAndMayChangeOrSwallowThem)
{
    QStringList seen;
    form.OnKeyPress = [&](Component*, QChar& Key) {
        seen << QString(Key);
        if (Key == QChar(13)) {
            // A zero character swallows the key, so Enter moves the focus on without reaching the
            // edit. The list still shows "\r" because the key is recorded before it is changed.
            Key = QChar(0);
            form.SelectNext();
        } else if (Key == QLatin1Char('.')) {
            Key = QLatin1Char(',');
        }
    };
    person::type(form.E_Codigo, QStringLiteral("1.5"));
    EXPECT_TRUE(seen.isEmpty()) << "no key preview";

    form.SetKeyPreview(true);
    person::fill(form.E_Codigo, QStringLiteral("1.5\r"));
    EXPECT_EQ(seen, (QStringList { "1", ".", "5", "\r" }));
    EXPECT_EQ(form.E_Codigo.Text(), "1,5");
    EXPECT_EQ(form.ActiveControl(), &form.E_Nome);
}

TEST_F(Forms, FailingExitHandlerKeepsTheFocus)
{
    person::focus(form.E_Codigo);
    form.E_Codigo.OnExit = [&](Component*) {
        if (form.E_Codigo.Text().isEmpty())
            throw Abort();
    };
    // E_Codigo is empty, so its exit handler aborts and the focus move is undone. The Abort does
    // not escape to the test.
    person::focus(form.E_Nome);
    EXPECT_EQ(form.ActiveControl(), &form.E_Codigo);

    // An exit handler that puts the focus back keeps it too, and runs once.
    int exits = 0;
    form.E_Codigo.OnExit = [&](Component*) {
        ++exits;
        // Focusing the control from its own exit handler must not start another exit, hence the
        // count of one.
        form.E_Codigo.SetFocus();
    };
    person::press(form.E_Codigo, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &form.E_Codigo);
    EXPECT_EQ(exits, 1);

    // Without this the previous handler would keep pulling the focus back, and the panel steps
    // below could not happen.
    form.E_Codigo.OnExit = nullptr;
    QStringList entered;
    form.Panel1.OnExit = [&](Component*) { entered << "exit Panel1"; };
    form.CB_Ativo.OnEnter = [&](Component*) { entered << "enter CB_Ativo"; };
    person::focus(form.E_Nome);
    EXPECT_TRUE(entered.isEmpty()) << "moving inside the panel does not leave it";
    person::focus(form.CB_Ativo);
    // Both edits sit in Panel1, so going from one to the other leaves the panel entered. CB_Ativo
    // lies outside it: the container's exit comes first, then the new control's enter.
    EXPECT_EQ(entered, (QStringList { "exit Panel1", "enter CB_Ativo" }));
}

TEST_F(Forms, TabFollowsTabOrderAndSkipsWhatCannotTakeTheFocus)
{
    // Presses Tab the given number of times and collects the name of the control reached after
    // each press, each starting where the last one ended.
    auto tabs = [&](int count) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            person::press(form, QStringLiteral("Tab"));
            names << form.ActiveControl()->Name();
        }
        return names;
    };
    person::focus(form.E_Codigo);
    EXPECT_EQ(tabs(4), (QStringList { "E_Nome", "CB_Ativo", "B_OK", "PageControl1" }));

    // Tab order counts within the parent, so 0 puts E_Nome ahead of E_Codigo inside Panel1. The
    // disabled box and the button without a tab stop drop out, and E_Obs joins in because its page
    // is now active. The fourth press wraps round to E_Nome.
    form.E_Nome.SetTabOrder(0);
    form.CB_Ativo.SetEnabled(false);
    form.B_OK.SetTabStop(false);
    form.PageControl1.SetActivePage(&form.TabSheet2);
    person::focus(form.E_Nome);
    EXPECT_EQ(tabs(4), (QStringList { "E_Codigo", "PageControl1", "E_Obs", "E_Nome" }));
    person::press(form, QStringLiteral("Shift+Tab"));
    EXPECT_EQ(form.ActiveControl()->Name(), "E_Obs");
}

// Visible() reports the control's own flag, whatever its parents do, while CanFocus() also depends
// on the page or panel around it. Code and person alike get an exception when they try to use a
// control that cannot be reached.
TEST_F(Forms, VisibleIsTheControlsOwnFlag)
{
    form.PageControl1.SetActivePage(&form.TabSheet1);
    EXPECT_TRUE(form.E_Obs.Visible()) << "on a page not shown";
    EXPECT_FALSE(form.E_Obs.CanFocus());
    EXPECT_THROW(form.E_Obs.SetFocus(), std::runtime_error);
    EXPECT_THROW(person::type(form.E_Obs, "x"), std::runtime_error);

    form.Panel1.Hide();
    EXPECT_TRUE(form.E_Codigo.Visible());
    EXPECT_FALSE(form.E_Codigo.CanFocus());
    EXPECT_THROW(person::click(form.E_Codigo), std::runtime_error);
    form.Panel1.Show();
    EXPECT_TRUE(form.E_Codigo.CanFocus());
}

// SetActivePage from code changes the page silently; choosing a tab as a person runs OnChanging,
// which may refuse, and then OnChange. After the refusal the page and the count of changes stay as
// they were.
TEST_F(Forms, PageChangeHandlerRunsOnlyForThePerson)
{
    QStringList changes;
    form.PageControl1.OnChange = [&](Component*) { changes << form.PageControl1.ActivePage()->Name(); };
    form.PageControl1.SetActivePage(&form.TabSheet2);
    EXPECT_TRUE(changes.isEmpty());
    person::choose(form.PageControl1, form.TabSheet1);
    EXPECT_EQ(changes, QStringList { "TabSheet1" });

    form.PageControl1.OnChanging = [](Component*, bool& AllowChange) { AllowChange = false; };
    person::choose(form.PageControl1, form.TabSheet2);
    EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet1);
    EXPECT_EQ(changes.size(), 1);

    form.TabSheet2.SetTabVisible(false);
    EXPECT_THROW(person::choose(form.PageControl1, form.TabSheet2), std::runtime_error);
}

TEST_F(Forms, CheckBoxClickRunsAlsoWhenCodeChangesIt)
{
    QStringList clicks;
    // "The user clicked" is told by the box being the active control.
    form.CB_Ativo.OnClick = [&](Component*) {
        clicks << QStringLiteral("%1 %2")
                      .arg(form.CB_Ativo.Checked())
                      .arg(form.CB_Ativo.Focused() ? "person" : "code");
    };
    // Unlike the page control, a box changed by code does run its handler, but only on a real
    // change: the second identical call adds nothing. The person's click then unticks it with the
    // focus on the box, and the click on the read-only box is ignored.
    form.CB_Ativo.SetChecked(true);
    form.CB_Ativo.SetChecked(true);
    person::click(form.CB_Ativo);
    form.CB_Ativo.SetReadOnly(true);
    person::click(form.CB_Ativo);
    EXPECT_EQ(clicks, (QStringList { "1 code", "0 person" }));
}

TEST_F(Forms, ShownModelessFormRunsItsHandlersInOrder)
{
    QStringList events;
    form.OnShow = [&](Component*) { events << "show"; };
    form.OnActivate = [&](Component*) { events << "activate"; };
    form.OnClose = [&](Component*, TCloseAction& Action) {
        events << "close";
        // caHide is the action offered to the handler before it changes anything, so a plain Close
        // hides the form and does not free it.
        EXPECT_EQ(Action, caHide);
    };
    host.onShown(QStringLiteral("TF_Cadastro"), [&](Form&) { events << "script"; });
    form.Show();
    EXPECT_EQ(form.ActiveControl(), &form.E_Codigo) << "the first control in tab order";
    form.Close();
    EXPECT_EQ(events, (QStringList { "show", "script", "activate", "close" }));
    EXPECT_EQ(form.log, QStringList { "create" }) << "OnCreate runs once";
    // A modeless form is noted without the "(modal)" mark that the failure texts for modal forms
    // carry.
    EXPECT_EQ(host.transcript(), QStringList { "FORM TF_Cadastro: Cadastro" });
}

} // namespace

namespace {

TEST_F(Forms, EnterAndEscPressTheDefaultAndCancelButtonsUnlessTheControlTakesThem)
{
    QStringList clicks;
    // The button and the memo are locals owned by the fixture's form; they are destroyed at the
    // end of the test, before the form.
    Button cancel(&form, QStringLiteral("B_Cancela"), &form);
    cancel.SetCancel(true);
    cancel.OnClick = [&](Component*) { clicks << "cancel"; };
    form.B_OK.SetDefault(true);
    form.B_OK.OnClick = [&](Component*) { clicks << "ok"; };
    form.Sair1.SetShortCut(ShortCut {}); // Esc is free for the cancel button
    Memo memo(&form, QStringLiteral("M_Obs"), &form);

    person::press(form.E_Codigo, QStringLiteral("Enter"));
    person::press(form.E_Codigo, QStringLiteral("Esc"));
    // The memo keeps the Enter as a line break, so the default button is not pressed a second time
    // and "ok" appears once.
    person::type(memo, QStringLiteral("linha 1\rlinha 2"));
    EXPECT_EQ(clicks, (QStringList { "ok", "cancel" }));
    EXPECT_EQ(memo.Lines(), (QStringList { "linha 1", "linha 2" }));
}

} // namespace

namespace {

// A form shown without being maximised widens to hold its controls, up to the available screen
// width. An edge at 700 gives a width of 708, an edge at 300 keeps the initial 640, and an edge
// 200 past the screen is cut to the screen's width. The height stays 480 throughout.
TEST(FormWindows, UnmaximisedFormGrowsToItsControlsWithinTheScreenAndCentresWhenAsked)
{
    // Must come first: the primary screen can be asked for only once a Qt application exists.
    ensureQt();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        int right; // the right edge of the search box
        TPosition position;
        QSize size;
    } cases[] = {
        { "content wider than the designed size", 700, poScreenCenter, QSize(708, 480) },
        { "content within the designed size", 300, poDesigned, QSize(640, 480) },
        { "content wider than the screen", area.width() + 200, poScreenCenter, QSize(area.width(), 480) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        Form form(nullptr, QStringLiteral("TF_Lista"));
        form.SetPosition(c.position);
        Panel painel(&form, QStringLiteral("Panel1"), &form);
        painel.SetAlign(alTop);
        painel.SetHeight(48);
        Edit busca(&form, QStringLiteral("Word_Search"), &painel);
        // Left is the wanted right edge less the width of 280, so 700 gives 420. The box lies
        // inside a panel, so the form has to measure nested controls too.
        busca.SetBounds(c.right - 280, 20, 280, 22);
        form.Show();
        EXPECT_EQ(QSize(form.Width(), form.Height()), c.size);
        if (c.position == poScreenCenter) {
            // Centres are rounded to whole pixels, so a small distance is allowed.
            EXPECT_LE((form.widget()->geometry().center() - area.center()).manhattanLength(), 2);
        }
        form.Hide();
    }
}

} // namespace
