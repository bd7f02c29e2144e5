#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// The text as a JavaScript string literal in single quotes, safe to paste into a script.
QString JavaScriptStringLiteral(const QString& text);

// The Plasma shell script that shows the image file on every desktop containment, passing
// through refreshPath first so that Plasma sees a change of path even for the same file.
QString PlasmaWallpaperScript(const QString& imagePath, const QString& refreshPath);

// One monitor's picture for the Plasma script: where the monitor's top left corner is.
struct TPlasmaMonitor {
    QPoint Place;
    QString ImagePath;
    QString RefreshPath;
};

// The script that shows each monitor's file on the desktop containment of the screen at its
// place, the first monitor's on any other.
QString PlasmaMonitorsScript(const QList<TPlasmaMonitor>& monitors);
