// norva-host: the stand-in host program. Opens a connection (a Qt SQL data source or the sandbox),
// loads a module library, hands the connection over and calls the module's exports by name.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "host/Host.h"
#include "platform/ui/RuntimeDir.h"

int main(int argc, char** argv)
{
    // The arguments are read before Qt starts, so that the usage text and a usage error need no
    // display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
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
    // An unattended run needs no display.
    if (options.batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::ensureRuntimeDir();
    // Before any module is loaded: the modules' forms need the application object.
    QApplication app(argc, argv);
    return host::run(options, stdout, stderr);
}
