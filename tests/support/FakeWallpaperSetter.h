#pragma once

#include "WallpaperSetter.h"

#include <QStringList>

// Records the files it is asked to show and answers at once, or, when Hold is set, when the
// test calls Answer(); fails with FailWith when that is set.
class TFakeWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TFakeWallpaperSetter(QString name = QStringLiteral("fake"))
        : m_name(std::move(name)) {}

    QString Name() const override { return m_name; }
    bool NeedsWholeDesktop() const override { return WholeDesktop; }
    void SetWallpaper(const QList<TScreenWallpaper>& wallpapers) override {
        Paths << wallpapers.value(0).BmpPath;
        Last = wallpapers;
        Waiting = true;
        if (!Hold)
            Answer();
    }
    void Answer() {
        Waiting = false;
        emit Finished(FailWith.isEmpty(), FailWith);
    }

    QStringList Paths;
    QList<TScreenWallpaper> Last;
    QString FailWith;
    bool Hold = false;
    bool Waiting = false;
    bool WholeDesktop = false; // asks for the whole desktop's picture beside the monitors'

private:
    QString m_name;
};
