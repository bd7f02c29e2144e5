#pragma once

#include <QColor>
#include <QImage>

struct TDesktopPositionBox;
class QRect;

// The system colours of the miniature.
struct TMiniatureColors {
    QColor Window;     // background
    QColor Highlight;  // the calendar's present place
    QColor ButtonFace; // the shape under the mouse
    QColor WindowText; // outlines and the frame
};

// The desktop position dialog's miniature, of the box's size: the present place of the
// calendar and, when given, the moving shape, each outlined, and a frame round the whole box.
// With the oval on both are ellipses in their oval boxes. Drawn at the device pixel ratio, so
// that it stays sharp on a dense screen.
QImage PaintDesktopMiniature(const TDesktopPositionBox& box, const QRect* moving,
                             const TMiniatureColors& colours, qreal pixelRatio = 1.0);
