#include "CompositeWallpaperSetter.h"

#include <QStringList>

TCompositeWallpaperSetter::TCompositeWallpaperSetter(
    std::vector<std::unique_ptr<TWallpaperSetter>> setters)
    : m_setters(std::move(setters)) {}

QString TCompositeWallpaperSetter::Name() const {
    QStringList names;
    for (const auto& setter : m_setters)
        names << setter->Name();
    return names.join(QLatin1String(" + "));
}

bool TCompositeWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    QStringList failures;
    for (const auto& setter : m_setters) {
        QString reason;
        if (!setter->SetWallpaper(bmpPath, &reason))
            failures << QStringLiteral("%1: %2").arg(setter->Name(), reason);
    }
    if (error)
        *error = failures.join(QLatin1String(" "));
    return failures.isEmpty();
}
