#pragma once

#include <QString>

namespace sys {

// Folders are returned with a closing "/", so that a file name can be appended directly.

// The folder of the host program (the process's executable, not a library).
QString hostProgramFolder();
// The full path of the library (or program) that this code is linked into.
QString moduleFilePath();
// The user's temporary folder (TMPDIR, else /tmp).
QString tempFolder();
// A folder of this user's own under the temporary folder ("norva-<uid>"), made with mode 0700 and
// closed to others again when it was left open; empty when the name is taken by a link, a file or
// a folder of another user, so that nothing is written where someone else can reach it.
QString privateTempFolder();
// The application-data folder shared by all users: the first system-wide data folder of the
// freedesktop search list (XDG_DATA_DIRS, usually /usr/local/share).
QString commonAppDataFolder();

// The machine's host name.
QString localComputerName();
// An environment variable's value; empty when it is not set.
QString environmentValue(const char* name);

// True when the shared library can be loaded (it is loaded and released at once).
bool libraryAvailable(const QString& path);

} // namespace sys
