#pragma once

#include "WallpaperSetter.h"

#include <QStringList>

// Records the files it is asked to show; fails with FailWith when that is set.
class TFakeWallpaperSetter final : public TWallpaperSetter {
public:
    explicit TFakeWallpaperSetter(QString name = QStringLiteral("fake"))
        : m_name(std::move(name)) {}

    QString Name() const override { return m_name; }
    bool SetWallpaper(const QString& bmpPath, QString* error) override {
        Paths << bmpPath;
        if (error)
            *error = FailWith;
        return FailWith.isEmpty();
    }

    QStringList Paths;
    QString FailWith;

private:
    QString m_name;
};
