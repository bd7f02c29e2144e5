#include "SwayWallpaperSetter.h"

#include "HelperProgram.h"

QString TSwayWallpaperSetter::QuotedPath(const QString& path) {
    // Single quotes keep wordexp from expanding anything; a quote inside closes, escapes, reopens.
    QString shellWord = QStringLiteral("'");
    for (const QChar c : path) {
        if (c == QLatin1Char('\''))
            shellWord += QLatin1String("'\\''");
        else
            shellWord += c;
    }
    shellWord += QLatin1Char('\'');
    // Double quotes keep the word whole in sway's own parser, which also drops one backslash.
    QString swayWord = QStringLiteral("\"");
    for (const QChar c : shellWord) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            swayWord += QLatin1Char('\\');
        swayWord += c;
    }
    return swayWord + QLatin1Char('"');
}

QStringList TSwayWallpaperSetter::Arguments(const QString& bmpPath) {
    return {QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"),
            QuotedPath(bmpPath), QStringLiteral("fill")};
}

bool TSwayWallpaperSetter::SetWallpaper(const QString& bmpPath, QString* error) {
    return RunHelperProgram(QStringLiteral("swaymsg"), Arguments(bmpPath), error);
}
