/*
 * Draws a label's text through its own QTextLayout instead of QLabel's painting. Measuring and
 * painting share Layout, so lines break in the same places in both as long as they pass the same
 * content width. The height follows from the width, never the other way round.
 */
#include "WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>

TWrappingLabel::TWrappingLabel(const QString& objectName, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    // Ignored lets the layout make the label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

int TWrappingLabel::Layout(QTextLayout& layout, int width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins can use up the whole width; a line still gets at least one pixel.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return qCeil(y);
}

int TWrappingLabel::heightForWidth(int width) const {
    QTextLayout layout;
    const QMargins margins = contentsMargins();
    // Even a label without text stays one font line high.
    return qMax(fontMetrics().height(), Layout(layout, width - margins.left() - margins.right())) +
           margins.top() + margins.bottom();
}

QSize TWrappingLabel::sizeHint() const {
    const int width = qMax(1, this->width());
    return QSize(width, heightForWidth(width));
}

QSize TWrappingLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().height());
}

void TWrappingLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    const QRect area = contentsRect();
    Layout(layout, area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
