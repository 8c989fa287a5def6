#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace host {

// The installation settings of one run: a copy of the installation's settings file with the
// scenario's keys written over it, in a private folder, which NORVA_INI names while the run lasts
// (the environment's own variables still win, as they do for the installation).
class RunSettings {
    std::optional<QTemporaryDir> m_dir;
    std::optional<QByteArray> m_previous; // NORVA_INI before the run
    bool m_applied = false;

public:
    RunSettings();
    ~RunSettings();
    RunSettings(const RunSettings&) = delete;
    RunSettings& operator=(const RunSettings&) = delete;

    // The run's private folder (the peers' authorities are written there); a HostError when none
    // can be made.
    QString folder();
    // Writes the keys into section [Norva] of the run's file and points NORVA_INI at it.
    void apply(const std::vector<std::pair<QString, QString>>& settings);
};

} // namespace host
