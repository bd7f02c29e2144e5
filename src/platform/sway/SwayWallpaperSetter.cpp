#include "SwayWallpaperSetter.h"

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

TSwayWallpaperSetter::TSwayWallpaperSetter(int timeoutMs) : m_timeoutMs(timeoutMs) {
    connect(&m_helper, &THelperProgram::Finished, this, &TWallpaperSetter::Finished);
}

void TSwayWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QString bmpPath = wallpapers.value(0).BmpPath;
    const QStringList arguments = Arguments(bmpPath);
    QString refusal;
    if (arguments.isEmpty())
        refusal = QStringLiteral("sway cannot be given the path %1 safely (quotes, backslashes, "
                                 "control characters or repeated spaces).")
                      .arg(bmpPath);
    // sway only warns in its log about a file it cannot read, and answers success.
    else if (!QFileInfo(bmpPath).isReadable())
        refusal = QStringLiteral("Cannot read the picture %1.").arg(bmpPath);
    if (!refusal.isEmpty()) {
        emit Finished(false, refusal);
        return;
    }
    m_helper.Start(QStringLiteral("swaymsg"), arguments, m_timeoutMs);
}
