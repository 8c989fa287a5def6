/*
 * Stands in for the person at the screen: dialogs and modal forms are answered from a queue of
 * expectations filled beforehand by the expect methods. A call from the program builds its
 * transcript line, checks it against the front of the queue, takes that entry, records what was
 * shown and returns the scripted answer. Anything else goes through fail, which records the
 * problem and throws. Modeless forms bypass the queue and use the actions given to onShown. At the
 * end verify reports the failures kept and the entries left over.
 */
#include "platform/ui/ScriptedHost.h"

#include <algorithm>

#include "platform/sys/Serial.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {

QStringList resultNames(const std::vector<int>& results)
{
    QStringList names;
    for (int r : results)
        names << modalResultName(r);
    return names;
}

} // namespace

// The setters hand back the host they replace, and the destructor puts it back. Hosts that overlap
// must therefore go in the reverse order of their creation, or a host already destroyed would be
// installed again.
ScriptedHost::ScriptedHost()
    : m_previousDialogs(setDialogHost(this))
    , m_previousModal(setModalHost(this))
{
}

ScriptedHost::~ScriptedHost()
{
    setDialogHost(m_previousDialogs);
    setModalHost(m_previousModal);
}

// Wording for failure messages and pending. Kinds without a branch of their own show the kind in
// capitals and the text, so an input with prompt "Nome" reads "INPUT Nome"; for files, folders,
// printing and ports the text is empty.
QString ScriptedHost::Expectation::describe() const
{
    if (kind == QLatin1String("message"))
        return QStringLiteral("DIALOG %1: %2 -> %3")
            .arg(type ? dialogKindName(*type) : QStringLiteral("message"), text, modalResultName(result));
    if (kind == QLatin1String("checkbox"))
        return QStringLiteral("DIALOG custom with a check box: %1 -> %2").arg(text, modalResultName(result));
    if (kind == QLatin1String("form"))
        return QStringLiteral("FORM %1 (modal)").arg(text);
    return QStringLiteral("%1 %2").arg(kind.toUpper(), text);
}

ScriptedHost& ScriptedHost::expectMessage(const QString& text, int answer, std::optional<MsgDlgType> type)
{
    Expectation e;
    e.kind = QStringLiteral("message");
    e.text = text;
    e.type = type;
    e.result = answer;
    // The expect methods append, so the order of the calls is the order in which the program must
    // show things.
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectCheckBox(const QString& text, int answer, std::optional<bool> checked)
{
    Expectation e;
    e.kind = QStringLiteral("checkbox");
    e.text = text;
    e.result = answer;
    e.checked = checked;
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectInput(const QString& prompt, std::optional<QString> answer)
{
    Expectation e;
    e.kind = QStringLiteral("input");
    e.text = prompt;
    e.answer = std::move(answer);
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectOpenFile(const QStringList& files)
{
    Expectation e;
    e.kind = QStringLiteral("open");
    e.files = files;
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectSaveFile(const QString& file)
{
    Expectation e;
    e.kind = QStringLiteral("save");
    e.answer = file;
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectFolder(const QString& folder)
{
    Expectation e;
    e.kind = QStringLiteral("folder");
    e.answer = folder;
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectPrint(std::optional<int> copies)
{
    Expectation e;
    e.kind = QStringLiteral("print");
    e.copies = copies;
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectForm(const QString& className, Play play)
{
    Expectation e;
    e.kind = QStringLiteral("form");
    e.text = className;
    e.play = std::move(play);
    m_queue.push_back(std::move(e));
    return *this;
}

ScriptedHost& ScriptedHost::expectForm(const QString& className, int result)
{
    // Becomes an ordinary play that sets the modal result, so runModal needs no second path.
    return expectForm(className, [result](Form& form) { form.SetModalResult(result); });
}

void ScriptedHost::onShown(const QString& className, Play play)
{
    // Kept for the life of the host and not used up: a form shown three times gets the same
    // actions three times.
    m_modeless.emplace_back(className, std::move(play));
}

QStringList ScriptedHost::pending() const
{
    QStringList lines;
    for (const Expectation& e : m_queue)
        lines << e.describe();
    return lines;
}

void ScriptedHost::verify() const
{
    // Failures already thrown are listed again, so one that the program caught on its way up still
    // comes out here.
    QStringList problems = m_failures;
    for (const QString& p : pending())
        problems << QStringLiteral("NEVER SHOWN ") + p;
    if (!problems.isEmpty())
        throw Failure(problems.join(QLatin1Char('\n')).toStdString());
}

// Writes the failure down before telling onFailure and throwing, so it stays known even if the
// exception is swallowed. It does not return, which lets callers read the queue's front right
// after a check.
void ScriptedHost::fail(const QString& what)
{
    m_transcript << what;
    m_failures << what;
    if (onFailure)
        onFailure(what);
    throw Failure(what.toStdString());
}

ScriptedHost::Expectation ScriptedHost::next(const QString& kind, const QString& shownLine)
{
    if (m_queue.empty())
        fail(QStringLiteral("UNEXPECTED ") + shownLine);
    if (m_queue.front().kind != kind)
        fail(QStringLiteral("UNEXPECTED %1 (expected %2)").arg(shownLine, m_queue.front().describe()));
    // Moved out before the pop, which destroys the front entry. On a mismatch above nothing is
    // taken, so the entry stays listed by pending.
    Expectation e = std::move(m_queue.front());
    m_queue.pop_front();
    return e;
}

void ScriptedHost::record(Shown shown, const QString& line)
{
    // The two lists do not share indexes: fail adds a transcript line without a Shown entry.
    m_shown.push_back(std::move(shown));
    m_transcript << line;
}

int ScriptedHost::message(
    MsgDlgType type, const QString& caption, const QString& text, const std::vector<int>& results)
{
    const QStringList buttons = resultNames(results);
    const QString line = QStringLiteral("DIALOG %1: %2 [%3]")
                             .arg(dialogKindName(type), text, buttons.join(QLatin1Char(',')));
    // Called here just to fail: with an empty queue or another kind at the front, next throws.
    // Past this point the front is a message expectation.
    if (m_queue.empty() || m_queue.front().kind != QLatin1String("message"))
        next(QStringLiteral("message"), line);
    // A reference, not a copy: the entry stays queued until text, kind and button have been
    // checked, so a failed check leaves it pending.
    const Expectation& e = m_queue.front();
    if (e.text != text || (e.type && *e.type != type))
        fail(QStringLiteral("UNEXPECTED %1 (expected %2)").arg(line, e.describe()));
    if (std::find(results.begin(), results.end(), e.result) == results.end())
        fail(QStringLiteral("UNEXPECTED %1 (it has no button %2)").arg(line, modalResultName(e.result)));
    // Copied because the pop ends the life of the entry that e refers to.
    const int answer = e.result;
    m_queue.pop_front();
    record({ dialogKindName(type), caption, text, buttons, modalResultName(answer) },
        line + QStringLiteral(" -> ") + modalResultName(answer));
    return answer;
}

// "DIALOG custom: … [Yes,No] -> Yes, [x] Modo Rascunho. -> [ ]": the box's state before and after.
int ScriptedHost::messageWithCheckBox(const QString& caption, const QString& text, int height,
    const std::vector<int>& results, DialogCheckBox& checkBox)
{
    (void)height;
    // Lets a script treat the box as a plain message; checkBox is then not touched.
    if (!m_queue.empty() && m_queue.front().kind == QLatin1String("message"))
        return message(mtCustom, caption, text, results);
    const QStringList buttons = resultNames(results);
    const QString line = QStringLiteral("DIALOG custom: %1 [%2]").arg(text, buttons.join(QLatin1Char(',')));
    // Text and button are checked before next takes the entry, so a mismatch leaves it in the
    // queue. An empty queue or another kind skips both checks and fails inside next.
    if (!m_queue.empty() && m_queue.front().kind == QLatin1String("checkbox") && m_queue.front().text != text)
        fail(QStringLiteral("UNEXPECTED %1 (expected %2)").arg(line, m_queue.front().describe()));
    if (!m_queue.empty() && m_queue.front().kind == QLatin1String("checkbox")
        && std::find(results.begin(), results.end(), m_queue.front().result) == results.end())
        fail(QStringLiteral("UNEXPECTED %1 (it has no button %2)")
                 .arg(line, modalResultName(m_queue.front().result)));
    const Expectation e = next(QStringLiteral("checkbox"), line);
    const bool before = checkBox.checked;
    // Without a scripted state the box stays as shown. With a box shown unchecked and true
    // scripted, the transcript ends in "[ ] caption -> [x]".
    checkBox.checked = e.checked.value_or(before);
    const auto mark = [](bool on) { return on ? QStringLiteral("[x]") : QStringLiteral("[ ]"); };
    record({ QStringLiteral("custom"), caption, text, buttons, modalResultName(e.result) },
        QStringLiteral("%1 -> %2, %3 %4 -> %5")
            .arg(line, modalResultName(e.result), mark(before), checkBox.caption, mark(checkBox.checked)));
    return e.result;
}

std::optional<QString> ScriptedHost::input(
    const QString& caption, const QString& prompt, const QString& value)
{
    const QString line = QStringLiteral("INPUT %1: %2 [%3]").arg(caption, prompt, value);
    if (!m_queue.empty() && m_queue.front().kind == QLatin1String("input") && m_queue.front().text != prompt)
        fail(QStringLiteral("UNEXPECTED %1 (expected %2)").arg(line, m_queue.front().describe()));
    Expectation e = next(QStringLiteral("input"), line);
    // The quotes tell an empty answer, written as "", from a cancelled box, written as Cancel.
    const QString answer = e.answer ? QStringLiteral("\"%1\"").arg(*e.answer) : QStringLiteral("Cancel");
    record({ QStringLiteral("input"), caption, prompt, { QStringLiteral("OK"), QStringLiteral("Cancel") },
               answer },
        line + QStringLiteral(" -> ") + answer);
    return e.answer;
}

QStringList ScriptedHost::openFile(const FileDialogOptions& options)
{
    const QString line = QStringLiteral("OPEN %1 [%2]").arg(options.title, options.filter);
    Expectation e = next(QStringLiteral("open"), line);
    // An empty list stands for cancelling, both in the transcript and for the caller.
    const QString answer = e.files.isEmpty() ? QStringLiteral("Cancel") : e.files.join(QLatin1String(", "));
    record({ QStringLiteral("open"), options.title, options.filter, {}, answer },
        line + QStringLiteral(" -> ") + answer);
    return e.files;
}

QString ScriptedHost::saveFile(const FileDialogOptions& options)
{
    const QString line = QStringLiteral("SAVE %1 [%2]").arg(options.title, options.filter);
    Expectation e = next(QStringLiteral("save"), line);
    // An empty name and no name at all come out the same, as Cancel.
    const QString file = e.answer.value_or(QString());
    const QString answer = file.isEmpty() ? QStringLiteral("Cancel") : file;
    record({ QStringLiteral("save"), options.title, options.filter, {}, answer },
        line + QStringLiteral(" -> ") + answer);
    return file;
}

QString ScriptedHost::selectDirectory(const QString& caption, const QString& initialDir)
{
    const QString line = QStringLiteral("FOLDER %1 [%2]").arg(caption, initialDir);
    Expectation e = next(QStringLiteral("folder"), line);
    const QString folder = e.answer.value_or(QString());
    const QString answer = folder.isEmpty() ? QStringLiteral("Cancel") : folder;
    record({ QStringLiteral("folder"), caption, initialDir, {}, answer },
        line + QStringLiteral(" -> ") + answer);
    return folder;
}

bool ScriptedHost::print(PrintSetup& setup)
{
    const QString line = QStringLiteral("PRINT DIALOG [%1 copies]").arg(setup.copies);
    Expectation e = next(QStringLiteral("print"), line);
    const QString answer = e.copies ? QStringLiteral("%1 copies").arg(*e.copies) : QStringLiteral("Cancel");
    record({ QStringLiteral("print"), {}, {}, {}, answer }, line + QStringLiteral(" -> ") + answer);
    // On Cancel the caller's setup keeps its number of copies.
    if (!e.copies)
        return false;
    setup.copies = *e.copies;
    return true;
}

ScriptedHost& ScriptedHost::expectSerialPort(ChoosePort choose)
{
    Expectation e;
    e.kind = QStringLiteral("port");
    e.choosePort = std::move(choose);
    m_queue.push_back(std::move(e));
    return *this;
}

bool ScriptedHost::serialPort(sys::SerialSettings& settings)
{
    const QString line = QStringLiteral("PORT DIALOG %1").arg(settings.port);
    Expectation e = next(QStringLiteral("port"), line);
    // The script works on a copy: changes made before it returns false do not reach the caller. An
    // empty function counts as Cancel.
    sys::SerialSettings chosen = settings;
    const bool ok = e.choosePort && e.choosePort(chosen);
    const QString answer = ok ? QStringLiteral("OK %1").arg(chosen.port) : QStringLiteral("Cancel");
    record({ QStringLiteral("port"), {}, settings.port, {}, answer }, line + QStringLiteral(" -> ") + answer);
    if (ok)
        settings = chosen;
    return ok;
}

void ScriptedHost::runModal(Form& form)
{
    const QString line = QStringLiteral("FORM %1 (modal): %2").arg(form.ClassName(), form.Caption());
    if (!m_queue.empty() && m_queue.front().kind == QLatin1String("form")
        && m_queue.front().text != form.ClassName())
        fail(QStringLiteral("UNEXPECTED %1 (expected %2)").arg(line, m_queue.front().describe()));
    // The entry leaves the queue before its play runs. With form A followed by message X in the
    // queue, a dialog opened by A's play therefore meets X at the front.
    Expectation e = next(QStringLiteral("form"), line);
    // The form is recorded before it is played, so it stands ahead of the dialogs opened from it.
    // Those add to both lists and may move their storage, so the two places are kept as indexes
    // and the answer is filled in afterwards.
    const size_t at = m_shown.size();
    record({ QStringLiteral("form"), form.Caption(), form.ClassName(), {}, {} }, line);
    const int transcriptAt = static_cast<int>(m_transcript.size()) - 1;
    // A form may already have closed itself by now; its play is then skipped and its own result is
    // recorded.
    if (!form.closedModal() && e.play) {
        OutermostScope outermost;
        e.play(form);
    }
    // Checked after the play because no person is there to close the form; the run stops here with
    // the form's name.
    if (!form.closedModal())
        fail(QStringLiteral("FORM %1 (modal) was left open").arg(form.ClassName()));
    const QString answer = modalResultName(form.ModalResult());
    m_shown[at].answer = answer;
    m_transcript[transcriptAt] += QStringLiteral(" -> ") + answer;
}

void ScriptedHost::shown(Form& form)
{
    record({ QStringLiteral("form"), form.Caption(), form.ClassName(), {}, {} },
        QStringLiteral("FORM %1: %2").arg(form.ClassName(), form.Caption()));
    // The first actions registered for the class win; later ones for the same class are not
    // reached.
    for (const auto& [className, play] : m_modeless)
        if (className == form.ClassName()) {
            OutermostScope outermost;
            play(form);
            break;
        }
}

} // namespace ui
