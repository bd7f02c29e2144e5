#pragma once

#include "ScopedVariable.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// A fresh HOME with its XDG folders (and machine-wide settings folder) for as long as it lives, so
// that nothing a test runs (an options save that writes the autostart entry, say) reaches the
// user's real settings.
class TTemporaryHome {
public:
    TTemporaryHome()
        : m_home(Set("HOME", QString())), m_config(Set("XDG_CONFIG_HOME", "/.config")),
          m_data(Set("XDG_DATA_HOME", "/.local/share")),
          m_state(Set("XDG_STATE_HOME", "/.local/state")),
          m_cache(Set("XDG_CACHE_HOME", "/.cache")),
          m_configDirs(Set("XDG_CONFIG_DIRS", "/etc-xdg")) {}

    QString Path() const { return m_dir.path(); }
    QString ConfigHome() const { return m_dir.path() + QStringLiteral("/.config"); }
    QString DataHome() const { return m_dir.path() + QStringLiteral("/.local/share"); }
    // The machine-wide settings, which Qt looks up once per process.
    QString ConfigDirs() const { return m_dir.path() + QStringLiteral("/etc-xdg"); }

private:
    std::unique_ptr<TScopedVariable> Set(const char* name, const QString& below) {
        QDir().mkpath(m_dir.path() + below);
        return std::make_unique<TScopedVariable>(name, QFile::encodeName(m_dir.path() + below));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TScopedVariable> m_home, m_config, m_data, m_state, m_cache, m_configDirs;
};
