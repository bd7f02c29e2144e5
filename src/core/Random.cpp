/*
 * Keeps one 32-bit value that the start, the cursor and the draws all stir through Mix, and hands
 * it out only when the secure fill fails.
 */
#include "Random.h"

#include <QDeadlineTimer>
#include <QtEndian>

TRandom Random;

quint32 MonotonicMilliseconds() {
    return static_cast<quint32>(QDeadlineTimer::current(Qt::PreciseTimer).deadline());
}

TRandom::TRandom() : TRandom(&MonotonicMilliseconds, &FillSecureRandom) {}

TRandom::TRandom(TTicks ticks, TSecureFill fill)
    : m_ticks(std::move(ticks)), m_fill(std::move(fill)) {}

void TRandom::Start(QPoint cursor) {
    m_lastCursor = cursor;
    Mix(static_cast<quint32>(cursor.x()), static_cast<quint32>(cursor.y()));
}

quint32 TRandom::Mix(quint32 a, quint32 b) {
    // The byte swap carries the low bits, where small inputs differ, to the top: 0x00000001
    // becomes 0x01000000.
    const quint32 v = qbswap(static_cast<quint32>(m_mix + a + b)) + m_ticks();
    m_mix = (v >> 5) | (v << 27);
    return m_mix;
}

qint32 TRandom::GetRandom() {
    // Stirred before the secure fill is tried, so the fallback moves on with successful draws too.
    quint32 v = Mix(0, 0);
    quint32 secure = 0;
    if (m_fill && m_fill(&secure, sizeof secure))
        v = secure;
    return static_cast<qint32>(v);
}

void TRandom::MixCursorPosition(QPoint cursor) {
    const qint64 dx = static_cast<qint64>(cursor.x()) - m_lastCursor.x();
    const qint64 dy = static_cast<qint64>(cursor.y()) - m_lastCursor.y();
    // m_lastCursor stays put here, so slow movement adds up: 2 pixels and 2 more count as 4.
    if (dx > -3 && dx < 3 && dy > -3 && dy < 3)
        return;
    m_lastCursor = cursor;
    Mix(static_cast<quint32>(cursor.x()), static_cast<quint32>(cursor.y()));
}
