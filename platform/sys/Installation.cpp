/*
 * Looks settings up in the environment first and falls back to the settings file, whose own path
 * can be overridden the same way; an empty variable counts as unset.
 */
#include "platform/sys/Installation.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

namespace sys {

QString installationIniPath()
{
    const QString named = environmentValue("NORVA_INI");
    return named.isEmpty() ? hostProgramFolder() + QStringLiteral("norva.ini") : named;
}

QString installationSetting(const char* variable, const QString& key, const QString& defaultValue)
{
    const QString value = environmentValue(variable);
    if (!value.isEmpty())
        return value;
    return IniFile(installationIniPath()).readString(QStringLiteral("Norva"), key, defaultValue);
}

} // namespace sys
