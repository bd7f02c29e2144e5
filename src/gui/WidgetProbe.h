#pragma once

#include <QString>

// What the widget of that object name shows, looked for among the top-level windows and their
// children: "missing"; "hidden", or for a page behind another page of a shown tab widget "tab"
// and the place of its tab in its window (x y width height) and its caption; "mapping" while it
// is to show but its window is not on the screen yet; else "shown" or, with the keyboard focus,
// "focused", then its place in its window (x y width height) and its text (label, button, line
// edit or window title).
QString DescribeWidget(const QString& objectName);
