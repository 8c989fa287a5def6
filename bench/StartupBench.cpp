// The host's start-up as a clerk meets it: norva-host run in batch mode over the sandbox, opening the
// incoming-invoice list, searching one invoice and exiting, against `norva-host --help` (loading the
// program and Qt alone). The scenario is the sandbox's own (its tables, rules and settings) with the
// list's first search as its only form actions, written to a private folder before the benchmarks.
// Each run is a process of its own, offscreen, its output dropped. After the benchmarks the program
// prints the ratio with its goal.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "bench/MeanTimes.h"

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

std::string g_scenario; // the start-up scenario's path

// The sandbox scenario with its list form reduced to one search by document number; no other form
// or dialog is shown on that road. Empty when the sandbox could not be read or the file written.
std::string writeStartupScenario(const QString& folder)
{
    QFile sandbox(QStringLiteral(SCENARIO));
    if (!sandbox.open(QIODevice::ReadOnly))
        return {};
    QJsonObject scenario = QJsonDocument::fromJson(sandbox.readAll()).object();
    scenario.remove(QStringLiteral("dialogs"));
    const QJsonArray search {
        QJsonObject { { "action", "set" }, { "control", "Word_Search" }, { "text", "3320" } },
        QJsonObject { { "action", "click" }, { "control", "btnLocaliza" } },
    };
    scenario[QStringLiteral("forms")]
        = QJsonArray { QJsonObject { { "class", "TF_Nota_Entrada_Novo" }, { "actions", search } } };
    // The peers' reply files stay where the sandbox keeps them.
    const QDir examples = QFileInfo(sandbox.fileName()).absoluteDir();
    QJsonArray peers = scenario[QStringLiteral("peers")].toArray();
    for (QJsonValueRef peer : peers) {
        QJsonObject p = peer.toObject();
        QJsonArray replies = p[QStringLiteral("replies")].toArray();
        for (QJsonValueRef reply : replies) {
            QJsonObject r = reply.toObject();
            if (r.contains(QStringLiteral("body_file")))
                r[QStringLiteral("body_file")]
                    = examples.absoluteFilePath(r[QStringLiteral("body_file")].toString());
            reply = r;
        }
        p[QStringLiteral("replies")] = replies;
        peer = p;
    }
    if (!peers.isEmpty())
        scenario[QStringLiteral("peers")] = peers;
    QFile out(folder + QStringLiteral("/inicio-lista.json"));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(scenario).toJson()) < 0)
        return {};
    return out.fileName().toStdString();
}

// Runs the host with `args`; false when it could not start or did not exit with 0.
bool runHost(std::vector<const char*> args)
{
    args.insert(args.begin(), NORVA_HOST);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started
        = posix_spawn(&pid, NORVA_HOST, &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HostHelp(benchmark::State& state)
{
    for (auto _ : state)
        if (!runHost({ "--help" }))
            state.SkipWithError("norva-host --help failed");
}
BENCHMARK(BM_HostHelp)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_HostListShown(benchmark::State& state)
{
    for (auto _ : state)
        if (!runHost({ "--batch", "--scenario", g_scenario.c_str(), PURCHASE_MODULE }))
            state.SkipWithError("the batch run of the invoice list failed");
}
BENCHMARK(BM_HostListShown)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QTemporaryDir folder;
    g_scenario = writeStartupScenario(folder.path());
    if (g_scenario.empty()) {
        std::fprintf(stderr, "could not write the start-up scenario from %s\n", SCENARIO);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double help = reporter.mean("BM_HostHelp/iterations:10");
    const double list = reporter.mean("BM_HostListShown/iterations:10");
    if (help > 0 && list > 0)
        std::printf(
            "host start-up to the list shown / norva-host --help = %.2f (goal <= 4.00; %.0f ms / %.0f ms)\n",
            list / help, list * 1e3, help * 1e3);
    benchmark::Shutdown();
    return 0;
}
