/*
 * Paints the icon from shapes sized as fractions of the requested edge length, so the design
 * scales without stored pictures. The order matters, back to front: framed sky, hills, then the
 * sheet over the frame's upper right corner.
 */
#include "AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage PaintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners are never painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF frame(0.06 * s, 0.12 * s, 0.88 * s, 0.76 * s);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(60, 155, 220));
    sky.setColorAt(1, QColor(200, 255, 255));
    // The outline never gets thinner than a pixel: size 48 gives 2, size 16 gives 1.
    p.setPen(QPen(QColor(50, 60, 85), qMax(1.0, s / 24)));
    p.setBrush(sky);
    p.drawRoundedRect(frame, s / 12, s / 12);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left(), frame.top() + 0.55 * frame.height());
    hills.quadTo(frame.left() + 0.35 * frame.width(), frame.top() + 0.25 * frame.height(),
                 frame.left() + 0.65 * frame.width(), frame.top() + 0.6 * frame.height());
    hills.quadTo(frame.left() + 0.8 * frame.width(), frame.top() + 0.45 * frame.height(),
                 frame.right(), frame.top() + 0.55 * frame.height());
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 180, 15));
    p.save();
    // Keeps the hills' square lower corners off the outer part of the outline. The clip must end
    // before the sheet, which rises above the frame.
    p.setClipRect(frame.adjusted(1, 1, -1, -1));
    p.drawPath(hills);
    p.restore();
    const QRectF sheet(0.56 * s, 0.04 * s, 0.38 * s, 0.38 * s);
    p.setPen(QPen(QColor(130, 0, 0), qMax(1.0, s / 32)));
    p.setBrush(QColor(255, 255, 215));
    p.drawRect(sheet);
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() / 3),
               QColor(210, 0, 0));
    return image;
}
