#include "Clock.h"

namespace {
std::function<QDateTime()>& ClockOverride() {
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime CurrentDateTime() {
    auto& now = ClockOverride();
    return now ? now() : QDateTime::currentDateTime();
}

void SetClockForTesting(std::function<QDateTime()> now) {
    ClockOverride() = std::move(now);
}
