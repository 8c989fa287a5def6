#pragma once

#include <QString>

namespace sys {

// The counterpart of a key of the current user's registry, kept by QSettings in an ini file.
//
// A key path is written as the registry writes it, for example
// "Software\Velmarto\preferencias\NotaEntradaImportacaoXML". The leading "Software" (the root of
// every program's settings) is dropped; the next part is the organisation, the one after it the
// application, and the rest the group inside the application's settings, so the example is group
// "NotaEntradaImportacaoXML" of the file "Velmarto/preferencias.conf" under the registry root: the
// file where QSettings keeps organisation "Velmarto", application "preferencias" on Linux.
// Value names are matched exactly.
class RegistryKey {
public:
    // Throws sys::Error when the path names no organisation and application.
    explicit RegistryKey(const QString& keyPath);

    const QString& organisation() const { return m_organisation; }
    const QString& application() const { return m_application; }
    const QString& group() const { return m_group; } // "" or "a/b"
    QString filePath() const;

    // An absent value reads as empty, as the registry reader does.
    QString readString(const QString& name) const;
    bool valueExists(const QString& name) const;
    // Written to disk at once; throws sys::Error when it cannot be.
    void writeString(const QString& name, const QString& value);

private:
    QString m_organisation;
    QString m_application;
    QString m_group;
};

// The folder that holds the organisations' settings: the user's configuration folder
// (XDG_CONFIG_HOME, else ~/.config) unless set here. Tests point it at a folder of their own;
// an empty path restores the default.
void setRegistryRoot(const QString& folder);
QString registryRoot();

// Points the registry at a folder while alive and gives the root before back.
class ScopedRegistryRoot {
private:
    QString m_previous;

public:
    explicit ScopedRegistryRoot(const QString& folder);
    ~ScopedRegistryRoot();
    ScopedRegistryRoot(const ScopedRegistryRoot&) = delete;
    ScopedRegistryRoot& operator=(const ScopedRegistryRoot&) = delete;
};

} // namespace sys
