#pragma once

#include <QString>

#include <functional>

class QObject;

// Tells the desktop tests what a widget, found by its object name, shows.
using TWidgetDescriber = std::function<QString(const QString& objectName)>;

// Only when TAPESTRYMIX_TEST_PROBE is set: answers the method Widget(name) of the interface
// org.tapestrymix.TestProbe at /org/tapestrymix/Tapestrymix/TestProbe on the session bus, so
// that tests find widgets by name instead of by screen position. Lives as long as owner.
void PublishTestProbe(QObject* owner, TWidgetDescriber describe);
