// The host on a real X server: a person closes the module's list, and the host ends on its own.

#include <cstdio>
#include <optional>

#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

// Runs xdotool; its standard output, trimmed; nullopt when it fails.
std::optional<QString> xdotool(const QStringList& args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class HostOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    }
};

TEST_F(HostOnScreen, ClosingTheListEndsTheHostWithStatusZero)
{
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    const struct {
        const char* how;
        const char* keys;
        bool needsWindowManager;
    } cases[] = {
        { "Sair", "alt+s", false },
        { "the window manager's close", "alt+F4", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.needsWindowManager && !windowManager) {
            std::printf("skipped closing by %s: no window manager runs on the display\n", c.how);
            continue;
        }
        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(HOST_PATH),
            { QStringLiteral("--scenario"), QStringLiteral(EXAMPLES_DIR "/notas-entrada.json"),
                QStringLiteral(PURCHASE_MODULE) });
        ASSERT_TRUE(host.waitForStarted());
        const auto window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(host.processId()),
            QStringLiteral("--name"), QStringLiteral("Notas Entrada") });
        ASSERT_TRUE(window && !window->isEmpty()) << "the list never came up";
        const QString id = window->split(u'\n').front();
        const QString focus
            = windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus");
        EXPECT_TRUE(xdotool({ focus, QStringLiteral("--sync"), id }));
        EXPECT_TRUE(xdotool(
            { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(c.keys) }));
        const bool ended = host.waitForFinished(20000);
        if (!ended) {
            host.kill();
            host.waitForFinished();
        }
        EXPECT_TRUE(ended) << "the host still waits after the list was closed";
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0);
    }
}

// The workbench opened by the host over its sandbox, as the README says, comes up on the screen
// and gives the host back when the person leaves it.
TEST_F(HostOnScreen, TheWorkbenchOpensModallyAndEndsTheHostWhenLeft)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(HOST_PATH),
        { QStringLiteral("--scenario"), QStringLiteral(EXAMPLES_DIR "/workbench.json"),
            QStringLiteral(WORKBENCH_MODULE), QStringLiteral("Ex_Workbench=modal") });
    ASSERT_TRUE(host.waitForStarted());
    const auto window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(host.processId()),
        QStringLiteral("--name"), QStringLiteral("Bancada de rotinas") });
    ASSERT_TRUE(window && !window->isEmpty()) << "the workbench never came up";
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    EXPECT_TRUE(xdotool({ windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
        QStringLiteral("--sync"), window->split(u'\n').front() }));
    EXPECT_TRUE(
        xdotool({ QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+s") }));
    const bool ended = host.waitForFinished(20000);
    if (!ended) {
        host.kill();
        host.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the host still waits after the workbench was left";
    EXPECT_EQ(host.exitCode(), 0);
}

} // namespace
