#pragma once

#include <QImage>
#include <QString>

// Writes the image as a 24-bit Windows bitmap (BMP), the format every desktop reads. The file is
// replaced atomically: the bitmap goes to a new file beside it, which then takes its name, so a
// desktop reading it meanwhile sees the old picture or the new one, never half of one. On
// failure returns false, leaves any old file as it was and, when error is given, says why.
bool SaveBmpFile(const QImage& image, const QString& path, QString* error);
