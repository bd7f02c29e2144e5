#include "DesktopPositionBox.h"

#include "CalendarLayout.h"
#include "FitPictureSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// round(v) = floor(v + 1/2), kept in the int range; a value that is not a number is 0.
int Round(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::floor(value + 0.5);
    constexpr double Low = std::numeric_limits<int>::min();
    constexpr double High = std::numeric_limits<int>::max();
    return int(std::clamp(rounded, Low, High));
}

int Ceil(double value) {
    constexpr double High = std::numeric_limits<int>::max();
    return int(std::clamp(std::ceil(value), 0.0, High));
}

// A fraction of the desktop area as the settings may hold it; far beyond the area is as good
// as a hundred times it, and keeps every product in range.
double Fraction(double value, double low) {
    return std::isfinite(value) ? std::clamp(value, low, 100.0) : 0.0;
}

// A rectangle from its edges; a right edge left of the left one gives no width.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// The box size in the panel: W × H fitted without enlarging, the height over the width.
QSize FitIntoPanel(QSize area) {
    int width = 0;
    int height = 0;
    FitPictureSize(area.width(), area.height(), DesktopPositionPanelSide, DesktopPositionPanelSide,
                   0, 0, false, false, width, height);
    return QSize(std::max(1, width), std::max(1, height));
}

int ClampedCorner(int corner, int box, int moving) {
    return std::clamp(corner, 0, std::max(0, box - moving));
}
} // namespace

QRect TDesktopPositionBox::MovingAt(const QPoint& mouse) const {
    return QRect(QPoint(mouse.x() - Moving.width() / 2, mouse.y() - Moving.height() / 2), Moving);
}

QRect TDesktopPositionBox::OvalAround(const QRect& rect) const {
    const int diagonal = OvalDiagonal(rect.width(), rect.height());
    const int width = Ceil(double(diagonal) * EccentricityFactor);
    return QRect(rect.left() + (rect.width() - width) / 2,
                 rect.top() + (rect.height() - diagonal) / 2, width, diagonal);
}

QPointF TDesktopPositionBox::PositionOf(const QRect& moving) const {
    const int x = ClampedCorner(moving.left(), Box.width(), Moving.width());
    const int y = ClampedCorner(moving.top(), Box.height(), Moving.height());
    return QPointF(double(x) / Box.width(), double(y) / Box.height());
}

TDesktopPositionBox ComputeDesktopPositionBox(const QRect& workArea, int margin, double positionX,
                                              double positionY, double sizeFractionX,
                                              double sizeFractionY, bool oval,
                                              double eccentricityFactor) {
    TDesktopPositionBox b;
    const QRect area = DesktopArea(workArea, margin);
    const int w = std::max(1, area.width());
    const int h = std::max(1, area.height());
    b.Area = QSize(w, h);
    b.Oval = oval;
    b.EccentricityFactor = std::isfinite(eccentricityFactor) ? eccentricityFactor : 1.0;

    // In desktop pixels.
    const int left = Round(w * Fraction(positionX, -100));
    const int top = Round(h * Fraction(positionY, -100));
    const int width = Round(w * Fraction(sizeFractionX, 0));
    const int height = Round(h * Fraction(sizeFractionY, 0));
    const double right = double(left) + width;
    const double bottom = double(top) + height;

    b.Box = FitIntoPanel(b.Area);
    b.ScaleX = double(b.Box.width()) / w;
    b.ScaleY = double(b.Box.height()) / h;
    b.Offset = QPoint((DesktopPositionPanelSide - b.Box.width()) / 2,
                      (DesktopPositionPanelSide - b.Box.height()) / 2);

    b.Current = FromEdges(Round(left * b.ScaleX), Round(top * b.ScaleY), Round(right * b.ScaleX),
                          Round(bottom * b.ScaleY));
    b.Moving = QSize(Round(width * b.ScaleX), Round(height * b.ScaleY));
    b.CurrentOval = b.OvalAround(b.Current);
    return b;
}
