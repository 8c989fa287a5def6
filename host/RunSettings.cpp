/*
 * Gives a run its own settings file by pointing NORVA_INI at a changed copy, and puts the variable
 * back when the object goes. The constructor notes the old value, apply makes the switch, and the
 * destructor undoes it only if apply got that far.
 */
#include "host/RunSettings.h"

#include <QFile>

#include "host/ModuleLoader.h"
#include "platform/sys/Error.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Paths.h"

namespace host {

RunSettings::RunSettings()
{
    // Set but empty is kept apart from unset, so that either is restored as it was.
    if (qEnvironmentVariableIsSet("NORVA_INI"))
        m_previous = qgetenv("NORVA_INI");
}

RunSettings::~RunSettings()
{
    if (!m_applied)
        return;
    // This runs before m_dir is destroyed, so the variable stops naming the folder before the
    // folder goes.
    if (m_previous)
        qputenv("NORVA_INI", *m_previous);
    else
        qunsetenv("NORVA_INI");
}

QString RunSettings::folder()
{
    if (!m_dir) {
        const QString base = sys::privateTempFolder();
        if (!base.isEmpty())
            m_dir.emplace(base + QStringLiteral("run-XXXXXX"));
        if (base.isEmpty() || !m_dir->isValid())
            throw HostError("cannot make a private folder for the run's settings");
    }
    return m_dir->path();
}

void RunSettings::apply(const std::vector<std::pair<QString, QString>>& settings)
{
    if (settings.empty())
        return;
    const QString path = folder() + QStringLiteral("/norva.ini");
    QFile installed(sys::installationIniPath());
    if (installed.exists() && !QFile::copy(installed.fileName(), path))
        throw HostError(QStringLiteral("cannot copy %1 for the run").arg(installed.fileName()).toStdString());
    sys::IniFile ini(path);
    try {
        ini.writeStrings(QStringLiteral("Norva"), settings);
    } catch (const sys::Error& e) {
        throw HostError(QStringLiteral("cannot write the run's settings: %1").arg(e.text()).toStdString());
    }
    // Comes last, so that a failed copy or write leaves the environment untouched.
    qputenv("NORVA_INI", QFile::encodeName(path));
    m_applied = true;
}

} // namespace host
