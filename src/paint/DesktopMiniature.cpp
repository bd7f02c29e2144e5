/*
 * Draws a small picture of the desktop in layers: background, present place, moving shape, then
 * the frame, so that later ones cover earlier ones.
 */
#include "DesktopMiniature.h"

#include "DesktopPositionBox.h"

#include <QPainter>

namespace {
// A shape filled with the brush and outlined along its inner pixels.
void DrawShape(QPainter& painter, const TDesktopPositionBox& box, const QRect& rect,
               const QColor& fill, const QColor& outline) {
    painter.setBrush(fill);
    painter.setPen(QPen(outline, 1));
    if (box.Oval) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A pen one unit wide is centred on its path. Moving the path in by half a unit keeps it
        // inside: a width of 10 is drawn from 0.5 to 9.5.
        painter.drawEllipse(QRectF(box.OvalAround(rect)).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else if (!rect.isEmpty()) {
        painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
} // namespace

QImage PaintDesktopMiniature(const TDesktopPositionBox& box, const QRect* moving,
                             const TMiniatureColors& colours, qreal pixelRatio) {
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    QImage image(box.Box * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Set before the painter is made, so that it draws in the box's own units: a 100 x 80 box at
    // ratio 1.5 has 150 x 120 pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(colours.Window);
    QPainter painter(&image);
    DrawShape(painter, box, box.Current, colours.Highlight, colours.WindowText);
    if (moving)
        DrawShape(painter, box, *moving, colours.ButtonFace, colours.WindowText);
    // With a brush left set, the frame would be filled and hide the shapes.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.WindowText, 1));
    painter.drawRect(QRectF(QPointF(0, 0), QSizeF(box.Box)).adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}
