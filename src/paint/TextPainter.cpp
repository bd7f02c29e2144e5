/*
 * Paints one text, with an optional box, shadow or outline, into a rectangle. The box goes down
 * first, then the text is broken into lines once, and each later pass reuses those lines and their
 * baselines, so shadow, outline and text line up. The shadow and the plain text are drawn with the
 * painter's font, while the outline works on a path built from the same font. Every pass that
 * changes the painter's state restores it afterwards.
 */
#include "TextPainter.h"

#include "Fonts.h"
#include "Operation.h"
#include "TranslucentColor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <limits>
#include <vector>

namespace {
// Baseline is the left end of the line's baseline in painter coordinates, before any shadow shift.
struct TLine {
    QString Text;
    QPointF Baseline;
};

// Lines of the text in the rectangle as a default string format places them: wrapped at word
// boundaries (a word longer than a line anywhere), a sixth of an em kept free at both ends of a
// line, the block aligned as asked, even where it overflows.
std::vector<TLine> LayOutText(QString text, const QFont& font, const QRectF& rect,
                              int horizontalAlignment, int verticalAlignment) {
    // QTextLayout breaks lines at the line separator, not at a newline. The swap is one character
    // for one, so the positions it reports fit this altered text.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // For a 48 pixel font this is 8, so a rectangle 400 wide leaves lines of 384.
    const qreal padding = font.pixelSize() / 6.0;
    const qreal width = rect.width() - 2 * padding;
    // A rectangle no wider than its two paddings has no room to wrap in; the text then breaks only
    // at its own line separators.
    const bool wrap = width > 0;

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    struct TBreak {
        int start;
        int length;
        qreal width;
    };
    // The breaks are gathered first because the top of a centred or far block depends on how many
    // lines there are.
    std::vector<TBreak> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? width : std::numeric_limits<qreal>::max() / 4);
        breaks.push_back({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();

    const QFontMetricsF metrics(font);
    const qreal lineSpacing = metrics.lineSpacing();
    const qreal blockHeight = lineSpacing * qreal(breaks.size());
    qreal top = rect.top();
    // A block taller than the rectangle gets a negative offset and sticks out equally at both
    // ends: three lines of 40 in a height of 100 start 10 above the top.
    if (verticalAlignment == saCenter)
        top += (rect.height() - blockHeight) / 2;
    else if (verticalAlignment == saFar)
        top = rect.bottom() - blockHeight;

    std::vector<TLine> lines;
    lines.reserve(breaks.size());
    for (const TBreak& b : breaks) {
        // Without wrapping this is minus the text's width, so centred text straddles the padded
        // left edge and far text ends at it.
        const qreal room = (wrap ? width : 0) - b.width;
        qreal x = rect.left() + padding;
        if (horizontalAlignment == saCenter)
            x += room / 2;
        else if (horizontalAlignment == saFar)
            x += room;
        // drawText and addText both take the baseline, hence the ascent added to the line's top.
        lines.push_back({text.mid(b.start, b.length), QPointF(x, top + metrics.ascent())});
        top += lineSpacing;
    }
    return lines;
}

// Translucency runs against alpha: 0 gives 255 and 30 gives 179. The colour has to go through
// fromRgba, since QColor's constructor from a QRgb ignores the alpha.
QColor Argb(TColor colour, int translucency) {
    return QColor::fromRgba(GetTranslucentColor(colour, translucency));
}

// Uses the font already set on the painter. The shift moves only the baselines, so the caller
// passes a clip that is already shifted; save and restore keep that clip and pen from reaching the
// next pass.
void DrawLines(QPainter& painter, const std::vector<TLine>& lines, const QPointF& shift,
               const QRectF& clip, const QColor& colour) {
    painter.save();
    // Pixels whose centres lie inside: with centres on whole coordinates, the device edges.
    painter.setClipRect(clip.translated(-0.5, -0.5), Qt::IntersectClip);
    painter.setPen(colour);
    for (const TLine& line : lines)
        painter.drawText(line.Baseline + shift, line.Text);
    painter.restore();
}

// Fill and frame are separate calls because each has its own translucency. The frame's pen is
// centred on the rectangle's edge, so its inner half lies over the fill.
void PaintBox(QPainter& painter, const TPaintTextParameters& p) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Argb(p.BoxFillColor, p.BoxFillTranslucency));
    painter.drawRect(p.Rect);
    painter.setPen(QPen(Argb(p.BoxFrameColor, p.BoxFrameTranslucency), p.BoxFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(p.Rect);
    painter.restore();
}
} // namespace

void PaintText(QPainter& painter, const TPaintTextParameters& p) {
    TOperation op(__FILE__, "PaintText", __LINE__);
    op.Run(__LINE__, [&] {
        if (p.BoxOn)
            PaintBox(painter, p);
        // Leaves only the lambda: the box stays painted and the report below still runs.
        // setPixelSize needs a size above zero.
        if (p.Text.isEmpty() || p.Size <= 0 || !IsFontFamilyInstalled(p.FontName))
            return;

        QFont font(p.FontName);
        font.setPixelSize(p.Size);
        font.setBold(p.Bold);
        font.setItalic(p.Italic);
        const std::vector<TLine> lines =
            LayOutText(p.Text, font, p.Rect, p.HorizontalAlignment, p.VerticalAlignment);
        painter.save();
        painter.setFont(font);
        // The shadow wins when both effects are on; the outline is then not drawn.
        if (p.ShadowOn || !p.OutlineOn) {
            if (p.ShadowOn && p.EffectTranslucency < 100) {
                const QPointF shift(p.ShadowShiftX, p.ShadowShiftY);
                DrawLines(painter, lines, shift, p.Rect.translated(shift),
                          Argb(p.EffectColor, p.EffectTranslucency));
            }
            if (p.TextTranslucency < 100)
                DrawLines(painter, lines, QPointF(), p.Rect, Argb(p.TextColor, p.TextTranslucency));
        } else {
            QPainterPath path; // odd-even filled, as glyph outlines expect
            for (const TLine& line : lines)
                path.addText(line.Baseline, font, line.Text);
            if (p.EffectTranslucency < 100) {
                QPen pen(Argb(p.EffectColor, p.EffectTranslucency), p.OutlineThickness);
                // Square corners stay square; sharp glyph tips are cut instead of spiking.
                pen.setJoinStyle(Qt::MiterJoin);
                pen.setMiterLimit(1);
                pen.setCapStyle(Qt::FlatCap);
                // Stroked before the fill, because the pen is centred on the glyph edge: with a
                // thickness of 4 an opaque fill covers the inner 2 pixels and leaves 2 outside.
                painter.strokePath(path, pen);
            }
            if (p.TextTranslucency < 100)
                painter.fillPath(path, Argb(p.TextColor, p.TextTranslucency));
        }
        painter.restore();
    });
    op.Report();
}
