#include "TestProbe.h"

// Without D-Bus the desktop tests have nobody to ask.
void PublishTestProbe(QObject*, TWidgetDescriber) {}
