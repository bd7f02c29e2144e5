/*
 * Builds the JavaScript that plasmashell is asked to evaluate; nothing is run here. A path becomes
 * a percent-encoded file URL, then a quoted literal, and is then put into a script template. Both
 * scripts write each desktop's Image twice, the refresh path first and the real one last, and that
 * order must stay or the desktop would end up on the refresh path.
 */
#include "PlasmaScript.h"

#include <QUrl>

QString JavaScriptStringLiteral(const QString& text) {
    QString literal = QStringLiteral("'");
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            literal += QLatin1Char('\\') + c;
        else if (code < 0x20 || code == 0x7f || code == 0x2028 || code == 0x2029)
            // Line breaks end a literal; other control characters are spelled out to stay visible.
            literal += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        else
            literal += c;
    }
    return literal + QLatin1Char('\'');
}

QString PlasmaWallpaperScript(const QString& imagePath, const QString& refreshPath) {
    const auto url = [](const QString& path) {
        return JavaScriptStringLiteral(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    };
    // Both URLs go into one arg() call, which fills the places in a single pass. With chained
    // calls, percent codes in the first URL, such as %20 for a space, could be taken for places to
    // fill.
    return QStringLiteral("var url = %1;\n"
                          "var refresh = %2;\n"
                          "var all = desktops();\n"
                          "for (var i = 0; i < all.length; i++) {\n"
                          "    var d = all[i];\n"
                          "    d.wallpaperPlugin = 'org.kde.image';\n"
                          "    d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
                          "    d.writeConfig('Image', refresh);\n"
                          "    d.writeConfig('Image', url);\n"
                          "}\n")
        .arg(url(imagePath), url(refreshPath));
}

// Needs at least one monitor, because the script falls back on monitors[0] and reads its fields.
QString PlasmaMonitorsScript(const QList<TPlasmaMonitor>& monitors) {
    const auto url = [](const QString& path) {
        return JavaScriptStringLiteral(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    };
    // A monitor at (1920, 0) adds an entry beginning {x: 1920, y: 0. The numbers go in first and
    // the URLs together at the end, again because of their percent codes.
    QString list;
    for (const TPlasmaMonitor& monitor : monitors)
        list += QStringLiteral("    {x: %1, y: %2, url: %3, refresh: %4},\n")
                    .arg(monitor.Place.x())
                    .arg(monitor.Place.y())
                    .arg(url(monitor.ImagePath), url(monitor.RefreshPath));
    // A desktop on no screen, or on a screen none of the monitors is at, shows the first's.
    return QStringLiteral("var monitors = [\n%1];\n"
                          "var all = desktops();\n"
                          "for (var i = 0; i < all.length; i++) {\n"
                          "    var d = all[i];\n"
                          "    var m = monitors[0];\n"
                          "    var g = d.screen >= 0 ? screenGeometry(d.screen) : null;\n"
                          "    for (var j = 0; g && j < monitors.length; j++)\n"
                          "        if (monitors[j].x == g.x && monitors[j].y == g.y)\n"
                          "            m = monitors[j];\n"
                          "    d.wallpaperPlugin = 'org.kde.image';\n"
                          "    d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
                          "    d.writeConfig('Image', m.refresh);\n"
                          "    d.writeConfig('Image', m.url);\n"
                          "}\n")
        .arg(list);
}
