#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>

class QPainter;

// A path gradient over a rectangle or an ellipse: along every ray from the centre point the
// colour runs from the path's edge (position 0) to the centre (position 1) through the preset
// blend colours. With focus scales the centre colour fills the path scaled by them about the
// centre point, and the blend runs between that inner path and the edge.
struct TPathGradient {
    bool Ellipse = false; // else the rectangle
    QRect Bounds;         // the rectangle, or the ellipse's box
    QPoint Center;
    std::array<QRgb, 8> Colors{};     // 0xAARRGGBB, not premultiplied, edge first
    std::array<float, 8> Positions{}; // rising from 0 to 1
    float FocusScaleX = 0;
    float FocusScaleY = 0;
};

// The gradient's position (0 at the edge, 1 at and inside the focus path) at a point; below 0
// outside the path.
double PathGradientPosition(const TPathGradient& gradient, double x, double y);
// The blend colour at a position, premultiplied.
QRgb PathGradientColor(const TPathGradient& gradient, double position);

// The gradient's colours over its bounds in Format_ARGB32_Premultiplied; pixel (i, j) holds the
// colour at the point (Bounds.x() + i, Bounds.y() + j). A null image for empty bounds.
QImage RenderPathGradient(const TPathGradient& gradient);

// Fills the path with the gradient: the rectangle pixel-exact, the ellipse with the painter's
// antialiasing. The painter is set up by SetHighQualityPainting.
void FillPathGradient(QPainter& painter, const TPathGradient& gradient);
