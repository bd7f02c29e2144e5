// The cost of the change scheduler's tick: a tick with nothing to do (time, allocations), the
// power status query, and seven days of ticks on a moving clock (what happens, and memory).
#include "ChangeScheduler.h"
#include "Clock.h"
#include "PictureList.h"
#include "WallpaperBroadcast.h"
#include "linux/SysfsPowerStatus.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Every allocation of the process is counted (glibc's own allocator does the work).
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* memory, std::size_t size);
namespace {
std::atomic<long> Allocations{0};
} // namespace
extern "C" void* malloc(std::size_t size) noexcept {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* memory, std::size_t size) noexcept {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

namespace {
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

QStringList Names(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("/home/user/Pictures/holiday/picture-%1.jpg")
                     .arg(i, 5, 10, QLatin1Char('0'));
    return names;
}

// The real clock; the last change and broadcast just now, so nothing is due for an hour.
void IdleTick(benchmark::State& state) {
    TPictureList pictures;
    pictures.SetFileExists([](const QString&) { return true; });
    pictures.SetNames(Names(1000));
    pictures.SelectPicture(0, QString());
    TWallpaperBroadcast broadcast(pictures);
    broadcast.WritePayload = nullptr;
    broadcast.SetLastBroadcastTime(CurrentDateTime());
    TChangeScheduler scheduler(pictures, broadcast);
    scheduler.AcLineOnline = [] { return true; };
    int mixes = 0;
    scheduler.MixCursorPosition = [&mixes] { ++mixes; };
    const TScheduleSettings settings;
    const QDateTime lastRedraw = CurrentDateTime();
    long due = 0;
    const long before = Allocations.load();
    for (auto _ : state) {
        const TTickActions actions = scheduler.Tick(settings, lastRedraw);
        due += actions.Redraw || actions.Broadcast;
        benchmark::DoNotOptimize(NextTickWait(scheduler.SecondsUntilDue(settings, lastRedraw)));
    }
    state.counters["allocations_per_tick"] =
        double(Allocations.load() - before) / double(state.iterations());
    state.counters["ticks_with_work"] = double(due);
}
BENCHMARK(IdleTick);

// The machine's own /sys/class/power_supply.
void PowerStatusQuery(benchmark::State& state) {
    const TSysfsPowerStatus power;
    const long before = Allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(power.IsAcLineOnline());
    state.counters["allocations_per_query"] =
        double(Allocations.load() - before) / double(state.iterations());
}
BENCHMARK(PowerStatusQuery);

// Seven days of ticks with the default options (change and broadcast every hour, calendar
// shown), from a Monday 09:30:03, the clock moved by the waits the program's timer makes.
void SevenDays(benchmark::State& state) {
    for (auto _ : state) {
        TPictureList pictures;
        pictures.SetFileExists([](const QString&) { return true; });
        pictures.SetNames(Names(1000));
        const QDateTime start(QDate(2024, 5, 6), QTime(9, 30, 3));
        const QDateTime end = start.addDays(7);
        QDateTime now = start;
        SetClockForTesting([&now] { return now; });
        pictures.SelectPicture(0, QString());
        TWallpaperBroadcast broadcast(pictures);
        broadcast.WritePayload = nullptr;
        broadcast.SetLastBroadcastTime(start);
        TChangeScheduler scheduler(pictures, broadcast);
        QDateTime lastRedraw = start;
        long changes = 0, calendarRedraws = 0, broadcasts = 0, wakes = 0;
        long residentAfterDay1 = 0;
        const QDateTime day2 = start.addDays(1);
        while (now < end) {
            now = now.addMSecs(NextTickWait(scheduler.SecondsUntilDue({}, lastRedraw)));
            ++wakes;
            const TTickActions actions = scheduler.Tick({}, lastRedraw);
            changes += actions.Changed;
            broadcasts += actions.Broadcast;
            calendarRedraws += actions.Redraw && !actions.Changed;
            if (actions.Redraw)
                lastRedraw = now;
            if (residentAfterDay1 == 0 && now >= day2)
                residentAfterDay1 = ResidentKiB();
        }
        SetClockForTesting(nullptr);
        state.counters["changes"] = double(changes);
        state.counters["calendar_redraws"] = double(calendarRedraws);
        state.counters["broadcasts"] = double(broadcasts);
        state.counters["wakes_per_hour"] = double(wakes) / (7 * 24);
        state.counters["rss_growth_day1_to_day7_KiB"] = double(ResidentKiB() - residentAfterDay1);
    }
}
BENCHMARK(SevenDays)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
