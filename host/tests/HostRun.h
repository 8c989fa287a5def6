#pragma once

// Runs norva-host as a separate process and reads its transcript, for the host's tests.

#include <optional>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host_teste {

struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

// Each run gets a temporary folder of its own (unless the test chose one through TMPDIR): runs of
// one scenario in parallel test processes would otherwise share the user's private folder, where
// the module writes and removes its files under the documents' keys.
inline HostRun runHost(const QStringList& args)
{
    QProcess process;
    std::optional<QTemporaryDir> temporaria;
    if (!qEnvironmentVariableIsSet("TMPDIR")) {
        temporaria.emplace();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporaria->path());
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(HOST_PATH), args);
    process.waitForFinished(60000);
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// A scenario file as a JSON object, for a test that changes a copy of it.
inline QJsonObject readJsonObject(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A scenario of examples/ on the in-process manager, in batch over the workbench: its components'
// settings folder found from any working folder, and a manager time-out of the seconds given (none:
// the environment's).
inline HostRun runNativeScenario(const QString& name, int managerTimeout = 0)
{
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/") + name);
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    QTemporaryDir dir;
    const QByteArray before = qgetenv("NORVA_EDOC_TIMEOUT");
    if (managerTimeout > 0)
        qputenv("NORVA_EDOC_TIMEOUT", QByteArray::number(managerTimeout));
    HostRun run = runHost({ "--batch", "--scenario", writeFile(dir, name, QJsonDocument(scenario).toJson()),
        QStringLiteral(WORKBENCH_MODULE) });
    if (before.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", before);
    return run;
}

inline QStringList lines(const QString& out)
{
    return out.split('\n', Qt::SkipEmptyParts);
}

// The transcript's lines that start with the steps, found in this order, one line each. A step that
// is missing fails the test and ends the search, so fewer lines come back than there are steps.
inline QStringList linesInOrder(const HostRun& run, const QStringList& steps)
{
    const QStringList out = lines(run.out);
    QStringList found;
    qsizetype at = 0;
    for (const QString& step : steps) {
        while (at < out.size() && !out[at].startsWith(step))
            ++at;
        if (at == out.size()) {
            ADD_FAILURE() << "missing, in this order: " << step.toStdString() << "\n"
                          << run.out.toStdString();
            break;
        }
        found << out[at++];
    }
    return found;
}

// The README's first command (the main sandbox, unattended), run once for the tests of a suite
// that derives from this.
class MainSandboxRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run = new HostRun(
            runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE }));
    }
    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }
    static inline HostRun* run = nullptr;
};

} // namespace host_teste
