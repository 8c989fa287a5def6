#include "host/Host.h"

#include <map>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "host/CertificateForm.h"
#include "host/Exports.h"
#include "host/Fiscal.h"
#include "host/HandOver.h"
#include "host/OwnConnections.h"
#include "host/Peers.h"
#include "host/RunSettings.h"
#include "host/Sandbox.h"
#include "host/ScriptedUi.h"
#include "host/Transcript.h"
#include "platform/core/Export.h"
#include "platform/db/qtsql/QtSqlConnectionFactory.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/sys/Paths.h"

namespace {

host::UiScript* g_uiScript = nullptr;
host::FiscalStandIn* g_fiscal = nullptr;
host::OwnConnections* g_connections = nullptr;
host::Transcript* g_transcript = nullptr;
QByteArray g_printFolder;

} // namespace

// Looked up by the modules in the host's process: the script of a batch run, or null.
NORVA_EXPORT void* NorvaHostUiScript()
{
    return g_uiScript;
}

// Looked up by the modules when they are bound: on the screen, with a scenario, the run's private
// folder (UTF-8), where the module writes what it prints; null otherwise.
NORVA_EXPORT const char* NorvaHostPrintFolder()
{
    return g_printFolder.isEmpty() ? nullptr : g_printFolder.constData();
}

// Looked up by the modules when they are bound: a new fiscal::ComponentFactory of the sandbox's
// stand-in, which the caller owns, or null when the run has none (a Qt SQL data source).
NORVA_EXPORT void* NorvaHostFiscal()
{
    return g_fiscal ? g_fiscal->factory().release() : nullptr;
}

// Looked up by the modules when they are bound: a new db::ConnectionFactory for the connections
// they open of their own, which the caller owns, or null when the run has none (a Qt SQL data
// source, where the module's own driver applies).
NORVA_EXPORT void* NorvaHostConnections()
{
    return g_connections ? g_connections->factory().release() : nullptr;
}

// Called by the modules' outside clients with each value a call declares secret (UTF-8), before
// the call goes out, so that the transcript masks it wherever it stands.
NORVA_EXPORT void NorvaHostSecret(const char* utf8)
{
    if (g_transcript && utf8)
        g_transcript->addSecret(QString::fromUtf8(utf8));
}

// Called by the sandbox's workbench with a line of its own for the transcript (UTF-8): the manager
// log lines it shows.
NORVA_EXPORT void NorvaHostNote(const char* utf8)
{
    if (g_transcript && utf8)
        g_transcript->write(QString::fromUtf8(utf8));
}

namespace host {

namespace {

QString valueOf(const QStringList& arguments, qsizetype& i, const QString& option, const QString& inlineValue,
    bool hasInline)
{
    if (hasInline)
        return inlineValue;
    if (i + 1 >= arguments.size())
        throw UsageError(("the option " + option + " needs a value").toStdString());
    return arguments[++i];
}

void putParam(std::vector<std::pair<QString, QString>>& params, const QString& name, const QString& value)
{
    for (auto& p : params) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    params.emplace_back(name, value);
}

void checkParam(const QString& name, const QString& value)
{
    // The module joins the parameters as "NAME=VALUE" lines; see the scenario's own check.
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n'))
        || name.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\r')))
        throw UsageError(("the hand-over parameter \"" + name
            + "\" must have a name without \"=\" and neither may hold a line break")
                             .toStdString());
}

QString describe(const ExportCall& call)
{
    switch (*callForm(call.name)) {
    case CallForm::MainForm:
        return call.name + (call.modal ? QStringLiteral("(modal)") : QStringLiteral("(modeless)"));
    case CallForm::Print:
        return call.name + QStringLiteral("(%1)").arg(QString::number(call.invoiceKey, 'g', 17));
    default:
        return call.name;
    }
}

void message(std::FILE* err, const Transcript& transcript, const QString& text)
{
    std::fprintf(err, "norva-host: %s\n", transcript.safe(text).toUtf8().constData());
}

// The run's private folder of a sandbox run: "{run}" in the scenario's tables, and on the screen
// where the module's prints are written. Removed after a batch run, kept after one on the screen.
std::optional<QTemporaryDir> makeRunFolder(bool batch)
{
    const QString base = sys::privateTempFolder();
    if (base.isEmpty())
        throw HostError("cannot make a private folder for the run");
    std::optional<QTemporaryDir> folder;
    folder.emplace(base + QStringLiteral("norva-run-XXXXXX"));
    if (!folder->isValid())
        throw HostError("cannot make a private folder for the run");
    folder->setAutoRemove(batch);
    return folder;
}

// Names the kept run folder and every file the run left in it, on standard output.
void nameRunFiles(const QTemporaryDir& folder)
{
    std::printf("run folder: %s\n", folder.path().toUtf8().constData());
    const QDir dir(folder.path());
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        std::printf("  %s\n", dir.filePath(name).toUtf8().constData());
}

bool anyWindowOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

// Lets the person work until no window of the module is on the screen. The module's forms hide
// when closed instead of closing their windows, so Qt's own end at the last closed window never
// comes; the loop looks for visible windows instead.
void waitWhileWindowsOpen()
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&loop] {
        if (!anyWindowOpen())
            loop.quit();
    });
    check.start(100);
    loop.exec();
}

} // namespace

QString usageText()
{
    return QStringLiteral(
        "usage: norva-host [OPTIONS] LIBRARY [EXPORT[=ARG] ...]\n"
        "  Loads LIBRARY, writes the hand-over rows into norva.norva_session of the connection it opens,\n"
        "  calls DBSync with that connection, then each EXPORT in order, and LibExit last.\n"
        "Connection (the empty sandbox when none is given):\n"
        "  --scenario FILE          the sandbox: scripted server, dialogs, forms and calls from FILE\n"
        "  --qtsql DRIVER:DATABASE  a Qt SQL data source (QOCI:ORCL, QODBC:dsn, QSQLITE:/path/file.db)\n"
        "  --host NAME, --port N    where the Qt SQL data source's server runs\n"
        "  --user NAME              log in as NAME; handed over as \"USER NAME\"\n"
        "  --password TEXT          the password; handed over as \"PASSWORD\", never printed\n"
        "  --param NAME=VALUE       one more hand-over parameter (repeatable; wins over the scenario)\n"
        "  --batch                  run unattended and print the transcript on standard output\n"
        "Exports: DBSync, LibExit, Ex_F_Nota_Entrada_Novo[=modal|modeless], Ex_Workbench[=modal|modeless],\n"
        "  Ex_Gerenciador_eDoc[=modal|modeless], Ex_F_NotasFiscais[=modal|modeless],\n"
        "  PRINT_EXPORT=INVOICE_KEY.\n"
        "  Exports given here replace the scenario's \"calls\".\n");
}

ExportCall parseCall(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    ExportCall call;
    call.name = eq < 0 ? text : text.left(eq);
    const QString arg = eq < 0 ? QString() : text.mid(eq + 1);
    const auto form = callForm(call.name);
    if (!form)
        throw UsageError(("the host has no call form for the export " + call.name).toStdString());
    switch (*form) {
    case CallForm::Bind:
    case CallForm::Unbind:
        if (eq >= 0)
            throw UsageError(("the export " + call.name + " takes no argument").toStdString());
        break;
    case CallForm::MainForm:
        if (arg == QLatin1String("modal"))
            call.modal = true;
        else if (eq >= 0 && arg != QLatin1String("modeless"))
            throw UsageError(("the export " + call.name + " takes \"modal\" or \"modeless\"").toStdString());
        break;
    case CallForm::Certificate:
        if (eq >= 0)
            throw UsageError(("the export " + call.name
                + " takes no argument: it reads the scenario's "
                  "\"certificate_form\"")
                                 .toStdString());
        break;
    case CallForm::Print: {
        bool ok = false;
        call.invoiceKey = arg.toDouble(&ok);
        if (!ok)
            throw UsageError(
                ("the print export " + call.name + " needs the invoice key: " + call.name + "=KEY")
                    .toStdString());
        break;
    }
    }
    return call;
}

HostOptions parseArguments(const QStringList& arguments)
{
    HostOptions options;
    bool libraryGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!libraryGiven) {
                options.library = a;
                libraryGiven = true;
            } else {
                options.calls.push_back(parseCall(a));
            }
            continue;
        }
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString option = eq < 0 ? a : a.left(eq);
        const bool hasInline = eq >= 0;
        const QString inlineValue = hasInline ? a.mid(eq + 1) : QString();
        auto value = [&] { return valueOf(arguments, i, option, inlineValue, hasInline); };
        if (option == QLatin1String("--help")) {
            options.help = true;
        } else if (option == QLatin1String("--batch")) {
            options.batch = true;
        } else if (option == QLatin1String("--scenario")) {
            options.scenario = value();
        } else if (option == QLatin1String("--qtsql")) {
            const QString source = value();
            const qsizetype colon = source.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                throw UsageError("--qtsql takes DRIVER:DATABASE, for example QSQLITE:/tmp/norva.db");
            QtSqlSource s = options.qtsql.value_or(QtSqlSource {});
            s.driver = source.left(colon);
            s.database = source.mid(colon + 1);
            options.qtsql = s;
        } else if (option == QLatin1String("--host")) {
            QtSqlSource s = options.qtsql.value_or(QtSqlSource {});
            s.hostName = value();
            options.qtsql = s;
        } else if (option == QLatin1String("--port")) {
            bool ok = false;
            const int port = value().toInt(&ok);
            if (!ok || port <= 0 || port > 65535)
                throw UsageError("--port takes a port number");
            QtSqlSource s = options.qtsql.value_or(QtSqlSource {});
            s.port = port;
            options.qtsql = s;
        } else if (option == QLatin1String("--user")) {
            options.user = value();
        } else if (option == QLatin1String("--password")) {
            options.password = value();
        } else if (option == QLatin1String("--param")) {
            const QString p = value();
            const qsizetype at = p.indexOf(QLatin1Char('='));
            if (at <= 0)
                throw UsageError("--param takes NAME=VALUE");
            checkParam(p.left(at), p.mid(at + 1));
            putParam(options.params, p.left(at), p.mid(at + 1));
        } else {
            throw UsageError(("unknown option " + option).toStdString());
        }
    }
    if (options.help)
        return options;
    if (!libraryGiven)
        throw UsageError("no module library given");
    if (options.scenario && options.qtsql)
        throw UsageError("--scenario and --qtsql exclude each other: the scenario is the sandbox's server");
    if (options.qtsql && options.qtsql->driver.isEmpty())
        throw UsageError("--host and --port need --qtsql DRIVER:DATABASE");
    return options;
}

std::vector<ExportCall> callPlan(std::vector<ExportCall> asked)
{
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (asked[i].name == QLatin1String("LibExit") && i + 1 != asked.size())
            throw UsageError("LibExit must be the last call: nothing may be called after it");
    }
    if (asked.empty() || asked.front().name != QLatin1String("DBSync"))
        asked.insert(asked.begin(), ExportCall { QStringLiteral("DBSync") });
    if (asked.back().name != QLatin1String("LibExit"))
        asked.push_back(ExportCall { QStringLiteral("LibExit") });
    return asked;
}

std::vector<std::pair<QString, QString>> handOverParams(const HostOptions& options, const Scenario* scenario)
{
    std::vector<std::pair<QString, QString>> params;
    if (scenario)
        params = scenario->params;
    if (options.qtsql
        && std::none_of(params.begin(), params.end(), [](const auto& p) { return p.first == "SERVER NAME"; }))
        putParam(params, QStringLiteral("SERVER NAME"), options.qtsql->database);
    if (options.user)
        putParam(params, QStringLiteral("USER NAME"), *options.user);
    if (options.password)
        putParam(params, QStringLiteral("PASSWORD"), *options.password);
    for (const auto& [name, value] : options.params)
        putParam(params, name, value);
    for (const auto& [name, value] : params)
        checkParam(name, value);
    return orderedParams(params);
}

std::vector<std::pair<QString, QString>> withPeerAddresses(std::vector<std::pair<QString, QString>> params,
    const HostOptions& options, const std::vector<std::pair<QString, QString>>& addresses)
{
    for (const auto& [name, address] : addresses) {
        if (std::none_of(
                options.params.begin(), options.params.end(), [&](const auto& p) { return p.first == name; }))
            putParam(params, name, address);
    }
    return orderedParams(params);
}

int run(const HostOptions& options, std::FILE* out, std::FILE* err)
{
    Transcript transcript(options.batch ? out : nullptr);
    if (options.password)
        transcript.addSecret(*options.password);

    std::optional<Scenario> scenario;
    std::vector<std::pair<QString, QString>> params;
    std::vector<ExportCall> calls;
    try {
        if (options.scenario)
            scenario = loadScenario(*options.scenario);
        params = handOverParams(options, scenario ? &*scenario : nullptr);
        calls = callPlan(!options.calls.empty() || !scenario ? options.calls : scenario->calls);
        for (const ExportCall& call : calls) {
            if (callForm(call.name) == CallForm::Certificate
                && !(scenario && !scenario->certificateForms.empty()))
                throw UsageError(("the export " + call.name
                    + " reads the host's certificate form: give a scenario with \"certificate_form\"")
                                     .toStdString());
        }
    } catch (const HostError& e) {
        message(err, transcript, QString::fromStdString(e.what()));
        return ExitUsage;
    }
    for (const auto& [name, value] : params) {
        if (name == QLatin1String("PASSWORD"))
            transcript.addSecret(value);
    }
    if (scenario) {
        for (const QString& secret : secretValues(*scenario))
            transcript.addSecret(secret);
    }

    // The scenario's fake HTTP peers, for the whole run; their addresses are handed over.
    std::unique_ptr<FakePeers> peers;
    if (scenario && !scenario->peers.empty()) {
        try {
            peers = std::make_unique<FakePeers>(scenario->peers, transcript);
        } catch (const HostError& e) {
            message(err, transcript, QString::fromStdString(e.what()));
            return ExitHostError;
        }
        params = withPeerAddresses(params, options, peers->addresses());
        putPeerAddresses(*scenario, peers->addresses());
    }
    // The scenario's installation settings and those its peers give, for the whole run.
    RunSettings runSettings;
    if (scenario) {
        try {
            std::vector<std::pair<QString, QString>> settings = scenario->settings;
            if (peers) {
                for (auto& setting : peers->settings(runSettings.folder()))
                    settings.push_back(std::move(setting));
            }
            runSettings.apply(settings);
        } catch (const HostError& e) {
            message(err, transcript, QString::fromStdString(e.what()));
            return ExitHostError;
        }
    }

    std::optional<QTemporaryDir> runFolder;
    if (scenario) {
        try {
            runFolder = makeRunFolder(options.batch);
        } catch (const HostError& e) {
            message(err, transcript, QString::fromStdString(e.what()));
            return ExitHostError;
        }
        putRunFolder(*scenario, runFolder->path());
    }

    // The session: the sandbox's scripted server, or a Qt SQL data source.
    db::scripted::Server server;
    std::unique_ptr<db::Connection> session;
    int sandboxSession = 0;
    try {
        if (options.qtsql) {
            db::ConnectionTarget target;
            target.database = options.qtsql->database;
            target.user = options.user.value_or(QString());
            target.password = options.password.value_or(QString());
            target.hostName = options.qtsql->hostName;
            target.port = options.qtsql->port;
            session = db::qtsql::QtSqlConnectionFactory(options.qtsql->driver).open(target);
        } else {
            if (scenario)
                fillServer(server, *scenario);
            else
                fillServer(server, Scenario {});
            auto scripted = std::make_unique<db::scripted::Connection>(server);
            sandboxSession = scripted->session();
            session = std::move(scripted);
        }
    } catch (const std::exception& e) {
        message(err, transcript,
            QStringLiteral("cannot open the connection: ") + QString::fromStdString(e.what()));
        return ExitHostError;
    }
    RecordingConnection connection(*session, transcript, options.qtsql ? nullptr : &server, sandboxSession);
    // The sandbox's answer to the connections the module opens of its own; made before the module
    // is loaded, so that it outlives them.
    std::unique_ptr<OwnConnections> ownConnections;
    if (!options.qtsql) {
        std::vector<ScenarioDatabase> none;
        ownConnections = std::make_unique<OwnConnections>(
            transcript, server, params, scenario ? scenario->databases : none);
    }

    // The sandbox's fiscal components. Made before the module is loaded, so that they outlive the
    // factory the module keeps until it is unloaded.
    std::unique_ptr<FiscalStandIn> fiscal;
    if (!options.qtsql) {
        try {
            fiscal = std::make_unique<FiscalStandIn>(scenario ? scenario->fiscal : ScenarioFiscal {},
                transcript, scenario ? scenario->clock : std::nullopt);
        } catch (const std::exception& e) {
            message(err, transcript, QString::fromStdString(e.what()));
            return ExitHostError;
        }
    }

    std::unique_ptr<ModuleLoader> module;
    try {
        module = std::make_unique<ModuleLoader>(options.library.toStdString());
        for (const ExportCall& call : calls)
            module->resolve(call.name.toStdString());
    } catch (const HostError& e) {
        message(err, transcript, QString::fromStdString(e.what()));
        return ExitHostError;
    }

    // In batch mode the module's dialogs, forms and clock follow the scenario; a dialog nobody
    // expects then fails instead of waiting for a person who is not there.
    ScriptedUi ui(scenario ? *scenario : Scenario {}, transcript);
    const bool scripted
        = scenario && (!scenario->dialogs.empty() || !scenario->forms.empty() || scenario->clock);
    struct Publish {
        Publish(UiScript* script, FiscalStandIn* fiscal, OwnConnections* connections, Transcript* transcript,
            const QString& printFolder)
        {
            g_uiScript = script;
            g_fiscal = fiscal;
            g_connections = connections;
            g_transcript = transcript;
            g_printFolder = printFolder.toUtf8();
        }
        ~Publish()
        {
            g_uiScript = nullptr;
            g_fiscal = nullptr;
            g_connections = nullptr;
            g_transcript = nullptr;
            g_printFolder.clear();
        }
    } publish(options.batch ? &ui : nullptr, fiscal.get(), ownConnections.get(), &transcript,
        runFolder && !options.batch ? runFolder->path() : QString());

    // The owner and the dot-matrix printer the print exports receive; in batch mode the printed
    // jobs are kept and written to the transcript.
    QWidget owner;
    owner.setObjectName(QStringLiteral("NorvaHost"));
    dotmatrix::Printer printer;
    auto printed = std::make_shared<dotmatrix::RecordingOutput>();
    if (options.batch)
        printer.setOutput(printed);

    // The host's certificate forms, each made at its first call and kept for the run.
    std::map<QString, std::unique_ptr<CertificateForm>> certificateForms;
    int status = ExitOk;
    for (const ExportCall& call : calls) {
        const bool last = call.name == QLatin1String("LibExit");
        if (status != ExitOk && !last)
            continue; // after a failure only the unbinding runs
        if (last && !options.batch && status == ExitOk && anyWindowOpen())
            waitWhileWindowsOpen(); // a modeless form is open: the person works until it is closed
        const std::string name = call.name.toStdString();
        std::optional<QString> callError;
        try {
            switch (*callForm(call.name)) {
            case CallForm::Bind:
                writeHandOver(connection, params);
                module->entry<void(void*, void*, void*)>(name)(
                    nullptr, static_cast<db::Connection*>(&connection), nullptr);
                if (options.batch && scripted && !ui.attached())
                    throw HostError("the module did not take the scenario's dialogs, forms and clock "
                                    "(NorvaHostUiScript)");
                break;
            case CallForm::Unbind:
                module->entry<void()>(name)();
                break;
            case CallForm::MainForm:
                module->entry<void(void*, bool)>(name)(nullptr, call.modal);
                break;
            case CallForm::Certificate: {
                const ScenarioCertificateForm& chosen = certificateFormFor(*scenario, call.name);
                std::unique_ptr<CertificateForm>& form = certificateForms[chosen.className];
                if (!form)
                    form = CertificateForm::make(
                        chosen, options.batch, runFolder ? runFolder->path() : QString());
                callCertificateExport(
                    module->entry<void(HostFormRef*)>(name), *form, connection, transcript, options.batch);
                break;
            }
            case CallForm::Print: {
                const std::size_t before = printed->jobs().size();
                module->entry<void(QObject*, dotmatrix::Printer*, double)>(name)(
                    &owner, &printer, call.invoiceKey);
                for (std::size_t j = before; j < printed->jobs().size(); ++j) {
                    QStringList dump = dotmatrix::dumpDocument(printed->jobs()[j]).split(QLatin1Char('\n'));
                    while (!dump.isEmpty() && dump.last().isEmpty())
                        dump.removeLast();
                    for (const QString& line : dump)
                        transcript.write(QStringLiteral("PRINT: ") + line);
                }
                break;
            }
            }
            const QString done = QStringLiteral("called ") + describe(call);
            if (options.batch)
                transcript.write(done);
            else
                std::printf("%s\n", done.toUtf8().constData());
        } catch (const std::exception& e) {
            callError = QString::fromStdString(e.what());
        }
        // When the script itself stopped, its own message comes first; the call's failure is only
        // told after it, and not at all when it is that message coming back.
        if (ui.failure() && status != ExitScriptBroken) {
            transcript.write(QStringLiteral("STOPPED: ") + *ui.failure());
            message(err, transcript, *ui.failure());
            status = ExitScriptBroken;
        }
        if (callError && !(ui.failure() && callError->contains(*ui.failure()))) {
            const QString failed = describe(call) + QStringLiteral(" failed: ") + *callError;
            transcript.write(failed);
            message(err, transcript, failed);
            if (status == ExitOk)
                status = ExitCallFailed;
        }
        if (options.batch && peers && peers->unanswered() && status != ExitScriptBroken) {
            transcript.write(QStringLiteral("STOPPED: ") + *peers->unanswered());
            message(err, transcript, *peers->unanswered());
            status = ExitScriptBroken;
        }
        const std::optional<QString>& unanswered = connection.unanswered()
            ? connection.unanswered()
            : (ownConnections ? ownConnections->unanswered() : connection.unanswered());
        if (options.batch && unanswered && status != ExitScriptBroken) {
            const QString what = QStringLiteral("no rule answers the statement: ") + *unanswered;
            transcript.write(QStringLiteral("STOPPED: ") + what);
            message(err, transcript, what);
            status = ExitScriptBroken;
        }
    }
    if (runFolder && !options.batch)
        nameRunFiles(*runFolder);
    if (options.batch) {
        if (status == ExitOk) {
            for (const QString& line : ui.leftOver()) {
                transcript.write(line);
                message(err, transcript, line);
                status = ExitScriptBroken;
            }
        }
    }
    return status;
}

} // namespace host
