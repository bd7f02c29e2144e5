#pragma once

#include "HelperProgram.h"
#include "WallpaperSetter.h"

#include <QStringList>

// sway: each output's background through swaymsg (one command per output, or every output the
// primary's picture); sway starts a new swaybg each time, which reads the file anew.
class TSwayWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TSwayWallpaperSetter(int timeoutMs = DesktopCallTimeoutMs);

    QString Name() const override { return QStringLiteral("sway"); }
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override;

    // swaymsg's arguments; empty when a path cannot be passed safely (see QuotedPath). Several
    // monitors get "output NAME bg ... fill" each, joined by ";", when every output's name is
    // plain (ASCII letters, digits, '-', '_', '.').
    static QStringList Arguments(const QList<TScreenWallpaper>& monitors);
    static QStringList Arguments(const QString& bmpPath);
    static bool IsPlainOutputName(const QString& name);
    // The path as one word of a sway command, or empty. sway strips one level of quotes, and
    // (depending on its version) backslashes, then expands the path with wordexp(3), which
    // would run $(...) and split at spaces: single quotes inside double quotes reach wordexp
    // whole. Quotes, backslashes, control characters and runs of spaces have no form that
    // every sway version reads back unchanged, so such paths are refused.
    static QString QuotedPath(const QString& path);

private:
    int m_timeoutMs;
    THelperProgram m_helper;
};
