#pragma once

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace ui {

// Sets XDG_RUNTIME_DIR to a private folder of this user when the session gives none, so that Qt
// neither warns about it nor falls back to a shared one. Call it before the QApplication exists;
// a header of its own so that a program can call it without linking the forms.
inline void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const std::string path = "/tmp/runtime-" + std::to_string(::getuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    // Qt takes the folder only when this user owns it and no one else may enter it.
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return;
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path));
}

} // namespace ui
