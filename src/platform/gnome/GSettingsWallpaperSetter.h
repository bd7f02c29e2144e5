#pragma once

#include "WallpaperSetter.h"

#include <QList>

// GNOME and the desktops built on its settings (Cinnamon, MATE): the background keys of
// GSettings, written through GIO so that the value reaches dconf before the call returns.
// The desktops watch the file they show, so a rewritten file is shown again without a change
// of the key.
class TGSettingsWallpaperSetter final : public TWallpaperSetter {
public:
    enum class TFlavour { Gnome, Cinnamon, Mate };

    // One key to write: a file URI or a plain path; optional keys are skipped when the
    // installed schema lacks them (picture-uri-dark before GNOME 42).
    struct TKey {
        const char* Name;
        bool Uri;
        bool Optional;
    };

    explicit TGSettingsWallpaperSetter(TFlavour flavour) : m_flavour(flavour) {}

    QString Name() const override;
    bool SetWallpaper(const QString& bmpPath, QString* error) override;

    const char* SchemaId() const;
    QList<TKey> Keys() const;

private:
    TFlavour m_flavour;
};
