#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// The side of the square panel that holds the desktop miniature.
constexpr int DesktopPositionPanelSide = 200;

// The desktop miniature of the position dialog, in box pixels: the desktop area fitted into the
// panel without enlarging, the calendar's present place and the size of the shape that follows
// the mouse. Rectangles are Qt rectangles: right and bottom lie one past their last pixel.
struct TDesktopPositionBox {
    QSize Area;    // the desktop area, at least 1 × 1
    QSize Box;     // the miniature
    QPoint Offset; // where the miniature sits in the panel: centred
    double ScaleX = 0;
    double ScaleY = 0;
    QRect Current;     // the calendar's present place
    QRect CurrentOval; // the oval's box around it
    QSize Moving;      // the calendar's size
    bool Oval = false;
    double EccentricityFactor = 1.0;

    // The moving rectangle centred on the mouse.
    QRect MovingAt(const QPoint& mouse) const;
    // The box of the ellipse drawn around a calendar rectangle when the oval is on.
    QRect OvalAround(const QRect& rect) const;
    // The position fractions a click stores for the moving rectangle: its corner clamped so that
    // the calendar lies inside the miniature (against its left or top edge when the calendar is
    // the larger), over the miniature's size. Always within 0 … 1.
    QPointF PositionOf(const QRect& moving) const;
};

// The miniature of the work area shrunk by the margin, with the calendar at the position and of
// the size given as fractions of that area. A desktop area of no size counts as one pixel.
TDesktopPositionBox ComputeDesktopPositionBox(const QRect& workArea, int margin, double positionX,
                                              double positionY, double sizeFractionX,
                                              double sizeFractionY, bool oval,
                                              double eccentricityFactor);
