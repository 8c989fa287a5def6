#pragma once

#include <QString>

namespace sys {

// The installation's settings file: the file NORVA_INI names (the stand-in host points it at the
// settings of a run), else "norva.ini" beside the host program.
QString installationIniPath();

// An installation setting: the environment variable first, then the key of section [Norva] of the
// installation's settings file; `defaultValue` when neither has it.
QString installationSetting(const char* variable, const QString& key, const QString& defaultValue = {});

} // namespace sys
