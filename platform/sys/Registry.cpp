/*
 * Keeps registry-style values in ini files, one file for each organisation and application.
 * RegistryKey splits its path once, on construction, while the file path is worked out again at
 * each access from the current root. A key made before the root changes therefore follows the new
 * root.
 */
#include "platform/sys/Registry.h"

#include <utility>

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/sys/Error.h"

namespace sys {

namespace {

QString& rootOverride()
{
    static QString root;
    return root;
}

} // namespace

void setRegistryRoot(const QString& folder)
{
    rootOverride() = folder;
}

ScopedRegistryRoot::ScopedRegistryRoot(const QString& folder)
    : m_previous(std::exchange(rootOverride(), folder))
{
}

ScopedRegistryRoot::~ScopedRegistryRoot()
{
    rootOverride() = m_previous;
}

// An empty override means none is set, so the platform's configuration folder is used.
QString registryRoot()
{
    if (!rootOverride().isEmpty())
        return rootOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Both slashes separate and empty parts vanish, so "Software\Velmarto\preferencias\A\B" gives
// organisation "Velmarto", application "preferencias" and group "A/B". Only a leading "Software"
// is dropped, in any case.
RegistryKey::RegistryKey(const QString& keyPath)
{
    QStringList parts = keyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    // The parts become a file path, so "." and ".." are refused to keep it from climbing out of
    // the root.
    if (parts.size() < 2 || parts.contains(QLatin1String("..")) || parts.contains(QLatin1String(".")))
        throw Error(QStringLiteral("Chave de registro inválida: %1").arg(keyPath));
    m_organisation = parts.takeFirst();
    m_application = parts.takeFirst();
    m_group = parts.join(u'/');
}

QString RegistryKey::filePath() const
{
    return QDir(registryRoot()).filePath(m_organisation + u'/' + m_application + QStringLiteral(".conf"));
}

QString RegistryKey::readString(const QString& name) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(m_group);
    return settings.value(name).toString();
}

// Tells an absent value from one stored empty, which readString cannot.
bool RegistryKey::valueExists(const QString& name) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(m_group);
    return settings.contains(name);
}

void RegistryKey::writeString(const QString& name, const QString& value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(m_group);
    settings.setValue(name, value);
    settings.endGroup();
    // Writes now instead of when settings is destroyed; status() reports a failed write only after
    // this.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(QStringLiteral("Não foi possível gravar o valor %1 da chave %2 em %3")
                        .arg(name, m_organisation + u'\\' + m_application + u'\\' + m_group, filePath()));
}

} // namespace sys
