#include "PathGradient.h"

#include "PaintQuality.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr double Outside = -1.0;
constexpr int RampSteps = 1024;

// The position along one axis of a rectangle: the level where the rectangle, scaled about the
// centre by 1 − t (1 − scale), passes through a point at the fraction u of the way to the edge.
double AxisPosition(double u, double scale) {
    if (scale < 1)
        return (1 - u) / (1 - scale);
    return u <= 1 ? std::numeric_limits<double>::max() : Outside;
}

// Distances from the centre point to the path's edges, and the ellipse's terms relative to it.
struct TGeometry {
    explicit TGeometry(const TPathGradient& g)
        : Left(g.Bounds.x()), Top(g.Bounds.y()), Right(g.Bounds.x() + g.Bounds.width()),
          Bottom(g.Bounds.y() + g.Bounds.height()), Cx(g.Center.x()), Cy(g.Center.y()),
          ScaleX(g.FocusScaleX), ScaleY(g.FocusScaleY) {
        A = g.Bounds.width() / 2.0;
        B = g.Bounds.height() / 2.0;
        OffsetX = Cx - (Left + A);
        OffsetY = Cy - (Top + B);
        InvA2 = 1 / (A * A);
        InvB2 = 1 / (B * B);
        CenterTerm = OffsetX * OffsetX * InvA2 + OffsetY * OffsetY * InvB2 - 1;
    }

    // Fraction of the way from the centre to the edge along x (or y) for an offset v.
    static double AxisFraction(double v, double positiveReach, double negativeReach) {
        if (v == 0)
            return 0;
        const double reach = v > 0 ? positiveReach : negativeReach;
        return reach > 0 ? std::abs(v) / reach : std::numeric_limits<double>::infinity();
    }

    double RectanglePosition(double vx, double vy) const {
        const double ux = AxisFraction(vx, Right - Cx, Cx - Left);
        const double uy = AxisFraction(vy, Bottom - Cy, Cy - Top);
        return std::min(AxisPosition(ux, ScaleX), AxisPosition(uy, ScaleY));
    }

    // The fraction of the way from the centre to the ellipse along the ray through offset v.
    double EllipseFraction(double vx, double vy) const {
        const double a = vx * vx * InvA2 + vy * vy * InvB2;
        if (a == 0)
            return CenterTerm <= 0 ? 0 : std::numeric_limits<double>::infinity();
        const double b = OffsetX * vx * InvA2 + OffsetY * vy * InvB2;
        const double d = b * b - a * CenterTerm;
        if (d < 0)
            return std::numeric_limits<double>::infinity();
        const double reach = -b + std::sqrt(d);
        return reach > 0 ? a / reach : std::numeric_limits<double>::infinity();
    }

    // Where the ellipse scaled about the centre by (kx, ky) stands relative to the point:
    // negative while the point is inside it.
    double ScaledEllipse(double vx, double vy, double kx, double ky) const {
        const double x = (OffsetX + vx / kx) / A;
        const double y = (OffsetY + vy / ky) / B;
        return x * x + y * y - 1;
    }

    // Unequal focus scales: the level t where the ellipse scaled by 1 − t (1 − scale) on each
    // axis passes through the point, found by regula falsi (Illinois) with bisection where the
    // scaled ellipse degenerates.
    double EllipsePositionSolved(double vx, double vy) const {
        auto level = [&](double t) {
            return ScaledEllipse(vx, vy, 1 - t * (1 - ScaleX), 1 - t * (1 - ScaleY));
        };
        double low = 0, high = 1;
        double gLow = level(low);
        if (gLow > 0)
            return Outside;
        double gHigh = level(high);
        if (gHigh <= 0)
            return 1;
        int side = 0;
        for (int i = 0; i < 60 && high - low > 1e-6; ++i) {
            double t = (low + high) / 2;
            if (std::isfinite(gHigh) && gHigh != gLow)
                t = low - gLow * (high - low) / (gHigh - gLow);
            if (!(t > low && t < high))
                t = (low + high) / 2;
            const double g = level(t);
            if (g <= 0) {
                low = t;
                gLow = g;
                if (side == -1)
                    gHigh /= 2;
                side = -1;
            } else {
                high = t;
                gHigh = g;
                if (side == 1)
                    gLow /= 2;
                side = 1;
            }
        }
        return (low + high) / 2;
    }

    double EllipsePosition(double vx, double vy) const {
        if (ScaleX != ScaleY)
            return EllipsePositionSolved(vx, vy);
        const double fraction = EllipseFraction(vx, vy);
        if (!(fraction <= 1))
            return Outside;
        return ScaleX < 1 ? (1 - fraction) / (1 - ScaleX) : 1;
    }

    double Left, Top, Right, Bottom, Cx, Cy;
    double ScaleX, ScaleY;
    double A = 0, B = 0, OffsetX = 0, OffsetY = 0, InvA2 = 0, InvB2 = 0, CenterTerm = 0;
};

QRgb Mix(QRgb from, QRgb to, double f) {
    auto channel = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
    return qRgba(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                 channel(qBlue(from), qBlue(to)), channel(qAlpha(from), qAlpha(to)));
}

// Premultiplied colours for positions 0, 1/RampSteps, …, 1.
std::vector<QRgb> Ramp(const TPathGradient& gradient) {
    std::vector<QRgb> ramp(RampSteps + 1);
    for (int i = 0; i <= RampSteps; ++i)
        ramp[size_t(i)] = PathGradientColor(gradient, double(i) / RampSteps);
    return ramp;
}

QRgb RampColor(const std::vector<QRgb>& ramp, double position) {
    const double t = position <= 0 ? 0 : position >= 1 ? 1 : position;
    return ramp[size_t(t * RampSteps + 0.5)];
}
} // namespace

double PathGradientPosition(const TPathGradient& gradient, double x, double y) {
    const TGeometry geometry(gradient);
    const double vx = x - geometry.Cx, vy = y - geometry.Cy;
    const double position =
        gradient.Ellipse ? geometry.EllipsePosition(vx, vy) : geometry.RectanglePosition(vx, vy);
    return std::min(position, 1.0);
}

QRgb PathGradientColor(const TPathGradient& gradient, double position) {
    const auto& p = gradient.Positions;
    const auto& c = gradient.Colors;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (position <= p[i + 1]) {
            const double span = double(p[i + 1]) - double(p[i]);
            const double f = span > 0 ? std::clamp((position - p[i]) / span, 0.0, 1.0) : 1.0;
            return qPremultiply(Mix(c[i], c[i + 1], f));
        }
    }
    return qPremultiply(c.back());
}

QImage RenderPathGradient(const TPathGradient& gradient) {
    if (gradient.Bounds.width() <= 0 || gradient.Bounds.height() <= 0)
        return {};
    // One pixel more each way, for the pixels the ellipse's antialiased edge touches.
    QImage image(gradient.Bounds.width() + 1, gradient.Bounds.height() + 1,
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const TGeometry g(gradient);
    const std::vector<QRgb> ramp = Ramp(gradient);
    const int width = image.width();
    const double firstVx = g.Left - g.Cx;
    const bool uniformEllipse = gradient.Ellipse && g.ScaleX == g.ScaleY;
    const double focusFactor = g.ScaleX < 1 ? 1 / (1 - g.ScaleX) : 0;

    for (int j = 0; j < image.height(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        const double vy = g.Top + j - g.Cy;
        if (uniformEllipse) {
            // The ray's quadratic, with the y terms fixed along the row.
            const double ay = vy * vy * g.InvB2;
            const double by = g.OffsetY * vy * g.InvB2;
            const double bx = g.OffsetX * g.InvA2;
            for (int i = 0; i < width; ++i) {
                const double vx = firstVx + i;
                const double a = ay + vx * vx * g.InvA2;
                const double b = by + bx * vx;
                const double d = b * b - a * g.CenterTerm;
                double position = Outside;
                if (a == 0) {
                    position = g.CenterTerm <= 0 ? 1 : Outside;
                } else if (d >= 0) {
                    const double reach = -b + std::sqrt(d);
                    if (reach > 0 && a <= reach) // the fraction a / reach is at most 1
                        position = focusFactor > 0 ? (1 - a / reach) * focusFactor : 1;
                }
                row[i] = RampColor(ramp, position);
            }
        } else if (gradient.Ellipse) {
            for (int i = 0; i < width; ++i)
                row[i] = RampColor(ramp, g.EllipsePosition(firstVx + i, vy));
        } else {
            const double uy = TGeometry::AxisFraction(vy, g.Bottom - g.Cy, g.Cy - g.Top);
            const double rowPosition = AxisPosition(uy, g.ScaleY);
            const double reachRight = g.Right - g.Cx, reachLeft = g.Cx - g.Left;
            for (int i = 0; i < width; ++i) {
                const double ux = TGeometry::AxisFraction(firstVx + i, reachRight, reachLeft);
                row[i] = RampColor(ramp, std::min(AxisPosition(ux, g.ScaleX), rowPosition));
            }
        }
    }
    return image;
}

void FillPathGradient(QPainter& painter, const TPathGradient& gradient) {
    const QImage image = RenderPathGradient(gradient);
    if (image.isNull())
        return;
    const QRect& bounds = gradient.Bounds;
    if (!gradient.Ellipse) {
        TAliasedPainting aliased(painter);
        painter.drawImage(bounds.topLeft(), image, QRect(QPoint(0, 0), bounds.size()));
        return;
    }
    // The brush pixel (i, j) lands on the pixel whose centre is the point (x + i, y + j).
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(bounds.x() - 0.5, bounds.y() - 0.5));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(QRectF(bounds));
    painter.restore();
}
