#pragma once

#include "WallpaperSetter.h"

#include <QList>
#include <QTimer>

class QThread;

// GNOME and the desktops built on its settings (Cinnamon, MATE): the background keys of
// GSettings, written through GIO on a thread of their own, which answers once dconf has the
// values (or within the time limit).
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

    explicit TGSettingsWallpaperSetter(TFlavour flavour, int timeoutMs = DesktopCallTimeoutMs);

    QString Name() const override;
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;
    bool NeedsWholeDesktop() const override { return true; }

    static const char* SchemaId(TFlavour flavour);
    static QList<TKey> Keys(TFlavour flavour);
    // Writes the keys and waits until dconf has them. False with the reason when the schema
    // or a key is missing, a key is locked, or the store forgets or refuses the values.
    // spanned: the picture covers several monitors, so picture-options is set to "spanned";
    // otherwise a "spanned" left there goes back to the desktop's default.
    static bool Write(TFlavour flavour, const QString& bmpPath, QString* error,
                      bool spanned = false);

private:
    TFlavour m_flavour;
    int m_timeoutMs;
    // The thread of the last change while it runs; after the time limit it is left to end
    // on its own, and no other change starts until it has.
    QThread* m_worker = nullptr;
    QTimer m_timeLimit;
};
