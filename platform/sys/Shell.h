#pragma once

#include <vector>

#include <QString>
#include <QUrl>

namespace sys {

// Where "open this file", "print this file" and "open this web address" go. The desktop host runs
// the desktop's programs; tests install a recording host. Paths reach a host absolute and addresses
// as http or https, so they never read as options.
class ShellHost {
public:
    virtual ~ShellHost() = default;
    // True when the program was started (not that it succeeded).
    virtual bool open(const QString& absolutePath) = 0;
    virtual bool print(const QString& absolutePath) = 0;
    virtual bool openUrl(const QUrl& webAddress) = 0;
};

// Opens files and web addresses with `xdg-open <path or address>` and prints on the default printer with `lp
// -- <path>`. The programs are started directly with an argument list, never through a shell, so a file name
// cannot change the command. The program names can be replaced (tests use a script that records its
// arguments).
class DesktopShellHost : public ShellHost {
public:
    explicit DesktopShellHost(
        QString openProgram = QStringLiteral("xdg-open"), QString printProgram = QStringLiteral("lp"));
    bool open(const QString& absolutePath) override;
    bool print(const QString& absolutePath) override;
    bool openUrl(const QUrl& webAddress) override;

private:
    QString m_openProgram;
    QString m_printProgram;
};

// Records every request and starts nothing.
class RecordingShellHost : public ShellHost {
public:
    enum class Verb { Open, Print, OpenUrl };
    struct Request {
        Verb verb;
        QString path; // the address, encoded, for OpenUrl
        bool operator==(const Request&) const = default;
    };

    bool open(const QString& absolutePath) override;
    bool print(const QString& absolutePath) override;
    bool openUrl(const QUrl& webAddress) override;

    std::vector<Request> requests;
};

// The host in use; a DesktopShellHost unless one is installed.
ShellHost& shellHost();
// Installs a host (not owned); nullptr restores the desktop host.
void setShellHost(ShellHost* host);

// Installs a host for the life of the guard and restores the previous one after.
class ScopedShellHost {
public:
    explicit ScopedShellHost(ShellHost& host);
    ~ScopedShellHost();
    ScopedShellHost(const ScopedShellHost&) = delete;
    ScopedShellHost& operator=(const ScopedShellHost&) = delete;

private:
    ShellHost* m_previous;
};

// Open or print a file with the program the desktop associates with it. False when the file does
// not exist; otherwise the request goes to the host and the answer is true, whether or not the
// program could start (the desktop reports its own failures).
bool openFile(const QString& path);
bool printFile(const QString& path);
// Opens a web address in the desktop's browser. Only a valid http or https address with a host is
// passed on (false, and no program started, for anything else); the caller builds it from checked
// parts. True once the request went to the host.
bool openUrl(const QUrl& webAddress);

} // namespace sys
