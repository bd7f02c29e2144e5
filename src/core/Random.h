#pragma once

#include "RandomSource.h"
#include "SecureRandom.h"

#include <QPoint>

#include <cstddef>
#include <functional>

// The program's random numbers: the kernel's random bytes, or, when they cannot be had, a mix
// value stirred by every draw, by the clock and by the mouse cursor's movements.
class TRandom final : public TRandomSource {
public:
    using TTicks = std::function<quint32()>;                                 // milliseconds
    using TSecureFill = std::function<bool(void* buffer, std::size_t size)>; // true: filled

    TRandom();
    TRandom(TTicks ticks, TSecureFill fill);

    // The creation step, run once the cursor can be read: remembers it and mixes it in.
    void Start(QPoint cursor);
    // Mixes the pair in and returns the new mix value.
    quint32 Mix(quint32 a, quint32 b);
    qint32 GetRandom() override;
    // Stirs the mix value when the cursor moved by 3 pixels or more on either axis.
    void MixCursorPosition(QPoint cursor);

    quint32 MixValue() const { return m_mix; }
    QPoint LastCursor() const { return m_lastCursor; }

private:
    TTicks m_ticks;
    TSecureFill m_fill;
    quint32 m_mix = 0;
    QPoint m_lastCursor;
};

extern TRandom Random;

// Milliseconds of the monotonic clock, wrapping at 32 bits.
quint32 MonotonicMilliseconds();
