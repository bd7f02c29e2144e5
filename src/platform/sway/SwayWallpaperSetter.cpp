#include "SwayWallpaperSetter.h"

#include "FailWith.h"
#include "HelperProgram.h"

#include <QFileInfo>

QString TSwayWallpaperSetter::QuotedPath(const QString& path) {
    if (path.isEmpty() || path.contains(QLatin1String("  ")))
        return QString();
    for (const QChar c : path)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') ||
            c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    return QStringLiteral("\"'") + path + QStringLiteral("'\"");
}

QStringList TSwayWallpaperSetter::Arguments(const QString& bmpPath) {
    const QString word = QuotedPath(bmpPath);
    if (word.isEmpty())
        return {};
    return {QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"), word,
            QStringLiteral("fill")};
}

bool TSwayWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    const QStringList arguments = Arguments(bmpPath);
    if (arguments.isEmpty())
        return FailWith(error,
                        QStringLiteral("sway cannot be given the path %1 safely (quotes, "
                                       "backslashes, control characters or repeated spaces).")
                            .arg(bmpPath));
    // sway only warns in its log about a file it cannot read, and answers success.
    if (!QFileInfo(bmpPath).isReadable())
        return FailWith(error, QStringLiteral("Cannot read the picture %1.").arg(bmpPath));
    return RunHelperProgram(QStringLiteral("swaymsg"), arguments, error);
}
