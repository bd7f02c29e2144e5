#pragma once

#include "WallpaperSetter.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <optional>
#include <utility>

// Runs a setter until it answers, with the event loop running meanwhile as in the program.
// False with the reason when it fails, or gives no answer within limitMs.
inline bool SetWallpaperAndWait(TWallpaperSetter& setter, const QList<TScreenWallpaper>& wallpapers,
                                QString* error, int limitMs = 30000) {
    std::optional<std::pair<bool, QString>> answer;
    QEventLoop loop;
    const auto connection = QObject::connect(&setter, &TWallpaperSetter::Finished, &loop,
                                             [&](bool ok, const QString& reason) {
                                                 answer.emplace(ok, reason);
                                                 loop.quit();
                                             });
    setter.SetWallpaper(wallpapers);
    if (!answer) {
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(connection);
    if (!answer)
        answer.emplace(false, QStringLiteral("no answer within %1 ms").arg(limitMs));
    if (error)
        *error = answer->second;
    return answer->first;
}

// The same for a bitmap file alone, read back for the setters that show the picture itself.
inline bool SetWallpaperAndWait(TWallpaperSetter& setter, const QString& bmpPath, QString* error,
                                int limitMs = 30000) {
    return SetWallpaperAndWait(setter, {{QString(), QRect(), bmpPath, QImage(bmpPath)}}, error,
                               limitMs);
}
