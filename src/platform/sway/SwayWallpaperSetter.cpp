/*
 * Builds one swaymsg command line for the monitors' pictures and runs it through the helper
 * program. Names and paths are checked first, because sway parses the joined arguments as command
 * text. A refused picture ends in Finished(false) without starting swaymsg; otherwise the helper's
 * own Finished is passed on.
 */
#include "SwayWallpaperSetter.h"

#include <QFileInfo>

QString TSwayWallpaperSetter::QuotedPath(const QString& path) {
    // Empty doubles as the refusal, so an empty path is refused too. Single spaces pass: /tmp/a
    // b.bmp becomes "'/tmp/a b.bmp'".
    if (path.isEmpty() || path.contains(QLatin1String("  ")))
        return QString();
    for (const QChar c : path)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') ||
            c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    return QStringLiteral("\"'") + path + QStringLiteral("'\"");
}

QStringList TSwayWallpaperSetter::Arguments(const QString& bmpPath) {
    return Arguments({{QString(), QRect(), bmpPath, QImage()}});
}

// The name goes into the command unquoted, so a space or semicolon in it would change the
// command's meaning.
bool TSwayWallpaperSetter::IsPlainOutputName(const QString& name) {
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
              u == u'-' || u == u'_' || u == u'.'))
            return false;
    }
    return true;
}

QStringList TSwayWallpaperSetter::Arguments(const QList<TScreenWallpaper>& monitors) {
    QStringList arguments;
    // One monitor, or outputs sway could not be told safely: every output the primary's.
    bool named = monitors.size() > 1;
    // One unsuitable name turns naming off for the whole list.
    for (const TScreenWallpaper& monitor : monitors)
        named = named && IsPlainOutputName(monitor.ScreenName);
    // Two monitors DP-1 and DP-2 give: output DP-1 bg "'/a.bmp'" fill ; output DP-2 bg "'/b.bmp'"
    // fill. With DP 2 as the second name, the result is: output * bg "'/a.bmp'" fill.
    for (const TScreenWallpaper& monitor : monitors) {
        const QString word = QuotedPath(monitor.BmpPath);
        // One refused path empties the whole result, so no monitor is changed alone.
        if (word.isEmpty())
            return {};
        if (!arguments.isEmpty())
            arguments << QStringLiteral(";");
        arguments << QStringLiteral("output") << (named ? monitor.ScreenName : QStringLiteral("*"))
                  << QStringLiteral("bg") << word << QStringLiteral("fill");
        // The asterisk already covers the outputs; another round would override the first picture.
        if (!named)
            break;
    }
    return arguments;
}

TSwayWallpaperSetter::TSwayWallpaperSetter(int timeoutMs) : m_timeoutMs(timeoutMs) {
    connect(&m_helper, &THelperProgram::Finished, this, &TWallpaperSetter::Finished);
}

void TSwayWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    const QList<TScreenWallpaper> monitors = MonitorWallpapers(wallpapers);
    const QString bmpPath = monitors.value(0).BmpPath;
    const QStringList arguments = Arguments(monitors);
    QString refusal;
    // Also taken when there are no monitors at all, since the list of arguments is then empty.
    if (arguments.isEmpty())
        refusal = QStringLiteral("sway cannot be given the path %1 safely (quotes, backslashes, "
                                 "control characters or repeated spaces).")
                      .arg(bmpPath);
    // sway only warns in its log about a file it cannot read, and answers success.
    for (const TScreenWallpaper& monitor : monitors)
        if (refusal.isEmpty() && !QFileInfo(monitor.BmpPath).isReadable())
            refusal = QStringLiteral("Cannot read the picture %1.").arg(monitor.BmpPath);
    if (!refusal.isEmpty()) {
        emit Finished(false, refusal);
        return;
    }
    // The outcome arrives through the connection made in the constructor.
    m_helper.Start(QStringLiteral("swaymsg"), arguments, m_timeoutMs);
}
