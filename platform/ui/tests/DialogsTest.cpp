/*
 * Checks the dialog functions against scripted hosts that answer in the person's place. A test
 * queues the answers it expects on a ScriptedHost, calls the same functions the modules call, then
 * compares the returned values, what the host recorded and its transcript. An answer the dialog
 * could not give throws ScriptedHost::Failure, and verify() throws if an expectation was left
 * unused or something failed earlier. Hosts take effect while they are in scope, so cases in a
 * loop build a fresh one each time. The last tests cover the clipboard, result names, Qt's
 * translations and the cursor position.
 */
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QCursor>

#include "platform/sys/Serial.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ui;
using ::testing::HasSubstr;

TEST(Dialogs, MessageDialogsAreRecordedAndAnswered)
{
    ScriptedHost host;
    // The first expectation names the kind of dialog, so another kind would fail; the second
    // leaves it out and accepts the warning shown below.
    host.expectMessage("Deseja excluir registro?", mrYes, mtConfirmation)
        .expectMessage("Dados alterados. Deseja gravar o registro?", mrCancel);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYes | mbNo, 0), mrYes);
    EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", mtWarning, mbYesNoCancel), mrCancel);
    // An ASSERT, because the lines after it index the list.
    ASSERT_EQ(host.shown().size(), 2u);
    EXPECT_EQ(host.shown()[0].kind, "confirmation");
    EXPECT_EQ(host.shown()[0].buttons, (QStringList { "Yes", "No" }));
    EXPECT_EQ(host.shown()[1].buttons, (QStringList { "Yes", "No", "Cancel" }));
    EXPECT_EQ(host.transcript(),
        (QStringList { "DIALOG confirmation: Deseja excluir registro? [Yes,No] -> Yes",
            "DIALOG warning: Dados alterados. Deseja gravar o registro? [Yes,No,Cancel] -> Cancel" }));
    EXPECT_NO_THROW(host.verify());
}

// A host that draws the box with a check box: it presses the button and sets the box's state it was
// told, and notes what it was shown.
class CheckBoxAnswers : public DialogHost, public CheckBoxDialogHost {
public:
    int button = mrYes;
    // Left empty, it means the person did not touch the box, and the state passed in is returned.
    std::optional<bool> checked;
    QString shown;

    int messageWithCheckBox(const QString& caption, const QString& text, int height,
        const std::vector<int>& results, DialogCheckBox& box) override
    {
        // Notes what reached the host as caption, text, height, box caption and box width, joined
        // by bars. The box's other two numbers are not noted, so this test does not check them.
        shown
            = QStringLiteral("%1|%2|%3|%4|%5").arg(caption, text).arg(height).arg(box.caption).arg(box.width);
        EXPECT_EQ(results, (std::vector<int> { mrYes, mrNo }));
        // The box is passed by reference, so this assignment is how the new state gets back to the
        // caller; the button travels separately as the return value.
        box.checked = checked.value_or(box.checked);
        return button;
    }
    int message(MsgDlgType, const QString&, const QString&, const std::vector<int>&) override
    {
        ADD_FAILURE() << "a plain message where the box was expected";
        return mrNone;
    }
    // The remaining dialogs answer as if the person had cancelled: no value, no file or a plain
    // false.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFile(const FileDialogOptions&) override { return {}; }
    QString saveFile(const FileDialogOptions&) override { return {}; }
    QString selectDirectory(const QString&, const QString&) override { return {}; }
    bool print(PrintSetup&) override { return false; }
    bool serialPort(sys::SerialSettings&) override { return false; }
};

// The button pressed and the box's state come back together, for each of the four combinations;
// an answer that leaves the state out keeps the box as it started. A test host told to expect a
// message answers the box as a custom message and the box keeps its initial state.
TEST(Dialogs, ABoxWithACheckBoxAnswersTheButtonAndTheBoxsState)
{
    const QString text = QStringLiteral("Carta frete já impressa. Deseja reimprimir?");
    const QString caption = QStringLiteral("Reimpressão de Carta frete");
    // Starts checked, so an answer of false is seen to change it and an answer left out is seen to
    // keep it.
    const DialogCheckBox box { QStringLiteral("Modo Rascunho."), 100, 8, 300, true };
    struct Case {
        int button;
        std::optional<bool> checked;
        bool expected;
    };
    // In the last case the host gives no state: the box goes in checked and comes back checked,
    // although the button was No.
    const Case cases[] = {
        { mrYes, true, true },
        { mrYes, false, false },
        { mrNo, true, true },
        { mrNo, false, false },
        { mrNo, std::nullopt, true },
    };
    for (const Case& c : cases) {
        CheckBoxAnswers host;
        // Declared after the host, so the installation ends before the host it points to is
        // destroyed.
        ScopedHosts installed(&host, nullptr);
        host.button = c.button;
        host.checked = c.checked;
        const CheckedAnswer answer = MessageDlgWithCheckBox(caption, text, 150, box);
        EXPECT_EQ(answer.result, c.button);
        EXPECT_EQ(answer.checked, c.expected);
        EXPECT_EQ(host.shown, caption + "|" + text + "|150|Modo Rascunho.|300");
    }
    ScriptedHost plain;
    // The box arrives as kind mtCustom. This expectation can give a button but no state, so the
    // initial true comes back.
    plain.expectMessage(text, mrNo, mtCustom);
    const CheckedAnswer answer = MessageDlgWithCheckBox(caption, text, 150, box);
    EXPECT_EQ(answer.result, mrNo);
    EXPECT_TRUE(answer.checked);
    EXPECT_NO_THROW(plain.verify());
}

// The test host answers the box with the button and the box's state it was told, for each of the
// four combinations and with the state left out; the transcript shows the state before and after. A
// box whose text or button the expectation does not have, or met by another expectation, fails.
TEST(Dialogs, TheTestHostAnswersABoxWithACheckBox)
{
    const QString text = QStringLiteral("Carta frete já impressa. Deseja reimprimir?");
    const QString caption = QStringLiteral("Reimpressão de Carta frete");
    struct Case {
        int button;
        bool initial;
        std::optional<bool> checked;
        bool expected;
        const char* line;
    };
    // Each line ends the transcript entry with the button, the state before and the state after.
    // With the box starting unchecked, No pressed and true told, it reads "-> No, [ ] Modo
    // Rascunho. -> [x]".
    const Case cases[] = {
        { mrYes, true, true, true, "-> Yes, [x] Modo Rascunho. -> [x]" },
        { mrYes, true, false, false, "-> Yes, [x] Modo Rascunho. -> [ ]" },
        { mrNo, false, true, true, "-> No, [ ] Modo Rascunho. -> [x]" },
        { mrNo, true, false, false, "-> No, [x] Modo Rascunho. -> [ ]" },
        { mrYes, false, std::nullopt, false, "-> Yes, [ ] Modo Rascunho. -> [ ]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedHost host;
        host.expectCheckBox(text, c.button, c.checked);
        const CheckedAnswer answer = MessageDlgWithCheckBox(
            caption, text, 150, { QStringLiteral("Modo Rascunho."), 100, 8, 300, c.initial });
        EXPECT_EQ(answer.result, c.button);
        EXPECT_EQ(answer.checked, c.expected);
        ASSERT_EQ(host.transcript().size(), 1);
        EXPECT_EQ(host.transcript().first(), "DIALOG custom: " + text + " [Yes,No] " + c.line);
        ASSERT_EQ(host.shown().size(), 1u);
        EXPECT_EQ(host.shown().front().caption, caption);
        EXPECT_NO_THROW(host.verify());
    }

    // Four ways for an expectation not to fit the box: another text, a button the box lacks, an
    // expectation of another sort, and none at all. The first three name what was expected or the
    // missing button; the last reports the dialog itself as unexpected.
    const struct {
        std::function<void(ScriptedHost&)> expect;
        const char* failure;
    } refusals[] = {
        { [&](ScriptedHost& h) { h.expectCheckBox("Outro texto", mrYes, false); },
            "expected DIALOG custom with a check box: Outro texto" },
        { [&](ScriptedHost& h) { h.expectCheckBox(text, mrOk, false); }, "it has no button OK" },
        { [&](ScriptedHost& h) { h.expectInput("Senha:", "x"); }, "expected INPUT Senha:" },
        { [](ScriptedHost&) {}, "UNEXPECTED DIALOG custom: " },
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.failure);
        ScriptedHost host;
        r.expect(host);
        EXPECT_THROW(MessageDlgWithCheckBox(
                         caption, text, 150, { QStringLiteral("Modo Rascunho."), 100, 8, 300, true }),
            ScriptedHost::Failure);
        // The failure is kept in the host's list as well as thrown, so it can still be read after
        // the exception was caught.
        ASSERT_EQ(host.failures().size(), 1);
        EXPECT_TRUE(host.failures().first().contains(QString::fromUtf8(r.failure)))
            << host.failures().first().toStdString();
    }
}

// The wording depends on what was queued. A message expectation with another text or kind is
// quoted back, as "message" when it named no kind, while a queued input leaves the dialog
// unexpected.
TEST(Dialogs, AnswersTheDialogCannotGiveFail)
{
    const struct {
        std::function<void(ScriptedHost&)> expect;
        const char* failure;
    } cases[] = {
        { [](ScriptedHost& h) { h.expectMessage("Gravado!", mrNo); }, "it has no button No" },
        { [](ScriptedHost& h) { h.expectMessage("Outro texto", mrOk); },
            "expected DIALOG message: Outro texto" },
        { [](ScriptedHost& h) { h.expectMessage("Gravado!", mrOk, mtError); },
            "expected DIALOG error: Gravado!" },
        { [](ScriptedHost& h) { h.expectInput("Senha:", "x"); },
            "UNEXPECTED DIALOG information: Gravado! [OK]" },
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        c.expect(host);
        EXPECT_THAT([] { MessageDlg("Gravado!", mtInformation, mbOK); },
            ::testing::ThrowsMessage<ScriptedHost::Failure>(HasSubstr(c.failure)));
        // verify() throws too, so a failure that was swallowed on the way up still comes out at
        // the end of a test.
        EXPECT_THROW(host.verify(), ScriptedHost::Failure);
    }
}

// No dialog is opened here. Both leftovers appear in one message, one per line and in the order
// they were queued.
TEST(Dialogs, VerifyNamesWhatWasNeverShown)
{
    ScriptedHost host;
    host.expectMessage("Registro gravado.", mrOk).expectForm("TF_Filtro", mrOk);
    EXPECT_THAT([&] { host.verify(); },
        ::testing::ThrowsMessage<ScriptedHost::Failure>(HasSubstr(
            "NEVER SHOWN DIALOG message: Registro gravado. -> OK\nNEVER SHOWN FORM TF_Filtro (modal)")));
}

// A flags value joins a button set and an icon. The icon selects the dialog's kind, and without
// one the kind is mtCustom. MB_DEFBUTTON2 puts the second button first in the recorded list, so
// Yes and No come out as "No", "Yes". The ID constants serve as the scripted answer and as the
// returned value alike.
TEST(Dialogs, SystemMessageBoxFlags)
{
    const struct {
        unsigned flags;
        MsgDlgType kind;
        QStringList buttons;
        int answer;
    } cases[] = {
        { MB_OK | MB_ICONINFORMATION, mtInformation, { "OK" }, IDOK },
        { MB_YESNO | MB_ICONQUESTION, mtConfirmation, { "Yes", "No" }, IDNO },
        { MB_YESNOCANCEL | MB_ICONWARNING, mtWarning, { "Yes", "No", "Cancel" }, IDCANCEL },
        { MB_OKCANCEL | MB_ICONERROR, mtError, { "OK", "Cancel" }, IDOK },
        { MB_RETRYCANCEL, mtCustom, { "Retry", "Cancel" }, IDRETRY },
        { MB_YESNO | MB_DEFBUTTON2, mtCustom, { "No", "Yes" }, IDYES },
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        host.expectMessage("Continuar?", c.answer, c.kind);
        EXPECT_EQ(application().MessageBox("Continuar?", "Atenção", c.flags), c.answer);
        ASSERT_EQ(host.shown().size(), 1u);
        EXPECT_EQ(host.shown()[0].caption, "Atenção");
        EXPECT_EQ(host.shown()[0].buttons, c.buttons) << c.flags;
    }
}

TEST(Dialogs, InputBoxesAndChoosers)
{
    ScriptedHost host;
    // Expectations with the same text are used in the order they were queued, so the first prompt
    // for the number gets 123 and the second is cancelled.
    host.expectInput("Número da nota:", QString("123"))
        .expectInput("Número da nota:", std::nullopt)
        .expectInput("Justificativa:", std::nullopt)
        .expectOpenFile({ "/tmp/a.xml", "/tmp/b.xml" })
        .expectOpenFile({ "/tmp/a.xml", "/tmp/b.xml" })
        .expectSaveFile("/tmp/listagem")
        .expectSaveFile("")
        .expectFolder("/tmp/xml")
        .expectPrint(3)
        .expectPrint(std::nullopt);
    EXPECT_EQ(InputBox("Nota", "Número da nota:", "0"), "123");
    // A cancelled InputBox returns its default, which a caller cannot tell from a person accepting
    // "0". InputQuery below returns false instead and leaves the variable as it was.
    EXPECT_EQ(InputBox("Nota", "Número da nota:", "0"), "0");
    QString value = "anterior";
    EXPECT_FALSE(InputQuery("Cancelamento", "Justificativa:", value));
    EXPECT_EQ(value, "anterior");

    FileDialogOptions open;
    open.filter = "Arquivos XML|*.xml";
    open.multiSelect = true;
    EXPECT_EQ(OpenFileDialog(open).size(), 2);
    // The scripted answer again has two files, but without multiSelect only the first is returned.
    open.multiSelect = false;
    EXPECT_EQ(OpenFileDialog(open), QStringList { "/tmp/a.xml" });

    FileDialogOptions save;
    // Added only to a name without an extension: "/tmp/listagem" becomes "/tmp/listagem.xls",
    // while the empty answer of a cancelled dialog stays empty, so callers can still test for it.
    save.defaultExt = "xls";
    EXPECT_EQ(SaveFileDialog(save), "/tmp/listagem.xls");
    EXPECT_EQ(SaveFileDialog(save), "");
    EXPECT_EQ(SelectDirectory("Pasta dos XML"), "/tmp/xml");

    PrintSetup setup;
    EXPECT_TRUE(PrintDialog(setup));
    EXPECT_EQ(setup.copies, 3);
    EXPECT_FALSE(PrintDialog(setup));
    // Still 3 from the first call: a cancelled print dialog does not touch the setup.
    EXPECT_EQ(setup.copies, 3);
    EXPECT_NO_THROW(host.verify());
}

TEST(Dialogs, Clipboard)
{
    setClipboardText("35240112345678000190550010000012341000012345");
    EXPECT_EQ(clipboardText(), "35240112345678000190550010000012341000012345");
}

// Each name must lead back to its own number, so two results sharing a name would fail. An unknown
// name gives mrNone, not an error.
TEST(Dialogs, ResultNames)
{
    for (int r :
        { mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll, mrClose })
        EXPECT_EQ(modalResultOf(modalResultName(r)), r) << r;
    EXPECT_EQ(modalResultOf("Talvez"), mrNone);
}

} // namespace

namespace {

TEST(QtTranslations, QtsOwnDialogsSpeakTheSessionsLanguage)
{
    // Comes first, so that Qt is set up before translations are switched and looked up.
    ensureQt();
    // Puts the session's default, Portuguese, back for whatever runs next.
    struct Portuguese {
        // A destructor, so the language is also restored if the test leaves early through an
        // exception.
        ~Portuguese() { setQtLanguage(1); }
    } portuguese;
    // Languages 1 and 2 share the word "Cancelar", so this table cannot tell them apart; the
    // "Save" checks below do, with "Salvar" and "Guardar". Switching 2, 3, 1 also shows that each
    // call replaces the language set before it.
    const struct {
        int language;
        const char* cancel;
    } cases[] = { { 2, "Cancelar" }, { 3, "Cancel" }, { 1, "Cancelar" } };
    for (const auto& c : cases) {
        setQtLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel))
            << c.language;
    }
    setQtLanguage(2);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Guardar"));
    setQtLanguage(1);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
}

} // namespace

namespace {

// The cursor position follows the platform's cursor, so a menu opened at it appears there.
TEST(Cursor, PositionIsWhereTheCursorWasMoved)
{
    ensureQt();
    // Two different points, so a position that never changes cannot pass.
    for (const QPoint at : { QPoint(130, 90), QPoint(5, 400) }) {
        QCursor::setPos(at);
        EXPECT_EQ(cursorPos(), at);
    }
}

} // namespace
