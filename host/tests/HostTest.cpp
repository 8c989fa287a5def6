#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host/ModuleLoader.h"

namespace {

struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(HOST_PATH), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Host, BindsAndUnbindsBothModulesByName)
{
    for (const char* module : {PURCHASE_MODULE, SALES_MODULE}) {
        const HostRun run = runHost({module, "DBSync", "LibExit"});
        EXPECT_EQ(run.exitCode, 0) << module << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "called DBSync\ncalled LibExit\n");
    }
}

TEST(Host, BothModulesLoadIntoOneProcessWithoutMeeting)
{
    host::ModuleLoader purchase(PURCHASE_MODULE);
    host::ModuleLoader sales(SALES_MODULE);
    EXPECT_NE(purchase.resolve("DBSync"), sales.resolve("DBSync"));
}

TEST(Host, FailuresAreNamedWithNonZeroStatus)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath("not-a-library.so");
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    struct Case {
        QStringList args;
        QString message;
    };
    const std::vector<Case> cases = {
        {{dir.filePath("missing.so"), "DBSync"}, "module library not found"},
        {{notALibrary, "DBSync"}, "cannot load module library"},
        {{PURCHASE_MODULE, "Ex_Nao_Existe"}, "has no export named Ex_Nao_Existe"},
        {{}, "usage: norva-host"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}

TEST(Host, StopsAtTheFirstFailingExport)
{
    const HostRun run = runHost({PURCHASE_MODULE, "DBSync", "Ex_Nao_Existe", "LibExit"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "called DBSync\n");
}

} // namespace
