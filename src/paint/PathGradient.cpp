#include "PathGradient.h"

#include "PaintQuality.h"
#include "ParallelRows.h"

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
        InvA = 1 / A;
        InvB = 1 / B;
        InvA2 = InvA * InvA;
        InvB2 = InvB * InvB;
        ShrinkX = 1 - ScaleX;
        ShrinkY = 1 - ScaleY;
        InvScaleX = ScaleX > 0 ? 1 / ScaleX : std::numeric_limits<double>::infinity();
        InvScaleY = ScaleY > 0 ? 1 / ScaleY : std::numeric_limits<double>::infinity();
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

    // Where the ellipse scaled about the centre by 1 − t (1 − scale) on each axis stands
    // relative to the point (negative while the point is inside it), and its slope in t.
    double ScaledEllipse(double vx, double vy, double t, double& slope) const {
        const double kx = 1 - t * ShrinkX, ky = 1 - t * ShrinkY;
        const double r = 1 / (kx * ky);
        const double invKx = ky * r, invKy = kx * r;
        const double qx = vx == 0 ? 0 : vx * invKx, qy = vy == 0 ? 0 : vy * invKy;
        const double x = (OffsetX + qx) * InvA, y = (OffsetY + qy) * InvB;
        slope = 2 * (x * qx * ShrinkX * invKx * InvA + y * qy * ShrinkY * invKy * InvB);
        return x * x + y * y - 1;
    }

    // The same at t = 0 (the path) and t = 1 (the focus path), without the slope.
    double Path(double vx, double vy) const {
        const double x = (OffsetX + vx) * InvA, y = (OffsetY + vy) * InvB;
        return x * x + y * y - 1;
    }
    double FocusPath(double vx, double vy) const {
        const double x = (OffsetX + (vx == 0 ? 0 : vx * InvScaleX)) * InvA;
        const double y = (OffsetY + (vy == 0 ? 0 : vy * InvScaleY)) * InvB;
        return x * x + y * y - 1;
    }

    // Unequal focus scales: the level t where the scaled ellipse passes through the point, by
    // Newton's method from a guess (the neighbouring pixel's level), kept inside a bracket.
    double EllipsePositionSolved(double vx, double vy, double guess = 0.5) const {
        if (Path(vx, vy) > 0)
            return Outside;
        if (!(FocusPath(vx, vy) > 0))
            return 1;
        double low = 0, high = 1;
        double t = guess > 0 && guess < 1 ? guess : 0.5;
        for (int i = 0; i < 50; ++i) {
            double slope = 0;
            const double g = ScaledEllipse(vx, vy, t, slope);
            if (g <= 0)
                low = t;
            else
                high = t;
            double next = t - g / slope;
            if (!(next > low && next < high))
                next = (low + high) / 2;
            // A ramp step is a thousandth; this is well inside it.
            if (std::abs(next - t) < 1e-5 || high - low < 1e-5)
                return next;
            t = next;
        }
        return t;
    }

    double EllipsePosition(double vx, double vy, double guess = 0.5) const {
        if (ScaleX != ScaleY)
            return EllipsePositionSolved(vx, vy, guess);
        const double fraction = EllipseFraction(vx, vy);
        if (!(fraction <= 1))
            return Outside;
        return ScaleX < 1 ? (1 - fraction) / (1 - ScaleX) : 1;
    }

    double Left, Top, Right, Bottom, Cx, Cy;
    double ScaleX, ScaleY;
    double A = 0, B = 0, OffsetX = 0, OffsetY = 0, CenterTerm = 0;
    double InvA = 0, InvB = 0, InvA2 = 0, InvB2 = 0;
    double ShrinkX = 0, ShrinkY = 0, InvScaleX = 0, InvScaleY = 0;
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
// One row of the rendered gradient: pixel i holds the colour at (Left + i, Top + j).
void RenderRow(const TPathGradient& gradient, const TGeometry& g, const std::vector<QRgb>& ramp,
               int j, QRgb* row, int width) {
    const double firstVx = g.Left - g.Cx;
    const double vy = g.Top + j - g.Cy;
    if (gradient.Ellipse && g.ScaleX == g.ScaleY) {
        const double focusFactor = g.ScaleX < 1 ? 1 / (1 - g.ScaleX) : 0;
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
        double position = 0.5;
        for (int i = 0; i < width; ++i) {
            position = g.EllipsePosition(firstVx + i, vy, position);
            row[i] = RampColor(ramp, position);
        }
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
    const bool solved = gradient.Ellipse && g.ScaleX != g.ScaleY;
    // Solving for the level costs about ten plain pixels.
    const long long work =
        static_cast<long long>(image.width()) * image.height() * (solved ? 10 : 1);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForRowBands(image.height(), work, [&](int first, int end) {
        for (int j = first; j < end; ++j)
            RenderRow(gradient, g, ramp, j, reinterpret_cast<QRgb*>(bits + j * stride),
                      image.width());
    });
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
