#include "Random.h"

#include <QtEndian>

#include <cerrno>
#include <ctime>
#include <sys/random.h>

TRandom Random;

quint32 MonotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms =
        static_cast<quint64>(now.tv_sec) * 1000u + static_cast<quint64>(now.tv_nsec) / 1000000u;
    return static_cast<quint32>(ms);
}

bool FillSecureRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // Never wait for the entropy pool on the user-interface thread.
        const ssize_t got = ::getrandom(bytes + done, size - done, GRND_NONBLOCK);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

TRandom::TRandom() : TRandom(&MonotonicMilliseconds, &FillSecureRandom) {}

TRandom::TRandom(TTicks ticks, TSecureFill fill)
    : m_ticks(std::move(ticks)), m_fill(std::move(fill)) {}

void TRandom::Start(QPoint cursor) {
    m_lastCursor = cursor;
    Mix(static_cast<quint32>(cursor.x()), static_cast<quint32>(cursor.y()));
}

quint32 TRandom::Mix(quint32 a, quint32 b) {
    const quint32 v = qbswap(static_cast<quint32>(m_mix + a + b)) + m_ticks();
    m_mix = (v >> 5) | (v << 27);
    return m_mix;
}

qint32 TRandom::GetRandom() {
    quint32 v = Mix(0, 0);
    quint32 secure = 0;
    if (m_fill && m_fill(&secure, sizeof secure))
        v = secure;
    return static_cast<qint32>(v);
}

void TRandom::MixCursorPosition(QPoint cursor) {
    const qint64 dx = static_cast<qint64>(cursor.x()) - m_lastCursor.x();
    const qint64 dy = static_cast<qint64>(cursor.y()) - m_lastCursor.y();
    if (dx > -3 && dx < 3 && dy > -3 && dy < 3)
        return;
    m_lastCursor = cursor;
    Mix(static_cast<quint32>(cursor.x()), static_cast<quint32>(cursor.y()));
}
