#pragma once

#include <QString>

// Equal when only ASCII letters differ in case; every other character must match exactly.
bool SameTextAscii(QStringView text, QLatin1String other);
