#pragma once

#include <QImage>

// The program's icon: a framed landscape with a calendar sheet, painted at any size.
QImage PaintAppIcon(int size);
