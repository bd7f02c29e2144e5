/*
 * Shifts a painter by half a pixel with antialiasing on, and cancels both within a scope, whose
 * save and restore must nest with the caller's.
 */
#include "PaintQuality.h"

#include <QPainter>

void SetHighQualityPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(0.5, 0.5);
}

TAliasedPainting::TAliasedPainting(QPainter& painter) : m_painter(painter) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.translate(-0.5, -0.5);
}

TAliasedPainting::~TAliasedPainting() {
    m_painter.restore();
}
