// norva-host: the stand-in host program. Opens a connection (a Qt SQL data source or the sandbox),
// loads a module library, hands the connection over and calls the module's exports by name.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <QApplication>

#include "host/Host.h"
#include "platform/ui/RuntimeDir.h"

int main(int argc, char** argv)
{
    // An unattended run needs no display.
    const bool batch
        = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--batch") == 0; });
    if (batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::ensureRuntimeDir();
    // Before any module is loaded: the modules' forms need the application object.
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    host::HostOptions options;
    try {
        options = host::parseArguments(arguments);
    } catch (const host::UsageError& e) {
        std::fprintf(stderr, "norva-host: %s\n%s", e.what(), host::usageText().toUtf8().constData());
        return host::ExitUsage;
    }
    if (options.help) {
        std::fputs(host::usageText().toUtf8().constData(), stdout);
        return host::ExitOk;
    }
    return host::run(options, stdout, stderr);
}
