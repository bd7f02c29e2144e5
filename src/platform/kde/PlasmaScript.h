#pragma once

#include <QString>

// The text as a JavaScript string literal in single quotes, safe to paste into a script.
QString JavaScriptStringLiteral(const QString& text);

// The Plasma shell script that shows the image file on every desktop containment, passing
// through refreshPath first so that Plasma sees a change of path even for the same file.
QString PlasmaWallpaperScript(const QString& imagePath, const QString& refreshPath);
