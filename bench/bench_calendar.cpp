// A calendar redraw: the cached fitted picture copied, the calendar painted on the copy, the
// copy written as the wallpaper bitmap. The goal is under 40 ms at 1920 × 1080.
#include "SamplePicture.h"

#include "CalendarLayout.h"
#include "CalendarNames.h"
#include "CalendarPainter.h"
#include "CalendarSkin.h"
#include "PathGradient.h"
#include "TranslucentColor.h"

#include <QGuiApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {
const QRect Screen(0, 0, 1920, 1080);

// Computed on the first call and shared from then on. Callers that paint must take a copy, or the
// next benchmark would start from a picture with a calendar on it.
const QImage& Fitted() {
    static const QImage picture = SamplePlasma(Screen.width(), Screen.height());
    return picture;
}

// Where the bitmap goes: /tmp, or $TAPESTRYMIX_BENCH_BMP (a tmpfs path leaves the disk out).
QString BitmapPath() {
    // An unset variable and an empty one both come back as an empty string and give the default
    // path.
    const QString path = qEnvironmentVariable("TAPESTRYMIX_BENCH_BMP");
    return path.isEmpty() ? QStringLiteral("/tmp/bench_calendar.bmp") : path;
}

const TCalendarNames& Names() {
    static const TCalendarNames names = CalendarNamesFor(QLocale::system());
    return names;
}

// Turning SimpleBack off selects the gradient background; oval then chooses between the ellipse
// and the rectangle. The other values stay at the skin's defaults, so the two gradient benchmarks
// differ in shape alone.
TCalendarSkin GradientSkin(bool oval) {
    TCalendarSkin skin = WithInstalledFonts(TCalendarSkin());
    skin.SimpleBack = false;
    skin.OvalBack = oval;
    skin.OvalBackEccentricity = 130;
    return skin;
}

void PaintOnCopy(benchmark::State& state, const TCalendarSkin& skin) {
    const QRect desktop = DesktopArea(Screen, 20);
    for (auto _ : state) {
        // The copy is timed along with the painting, as in a real redraw. copy() duplicates the
        // pixels at once, whereas plain assignment would share them until the first write.
        QImage wallpaper = Fitted().copy();
        PaintCalendar(wallpaper, desktop, skin, Names());
        benchmark::DoNotOptimize(wallpaper.constBits());
    }
}

// The copy alone: subtract this from the calendar benchmarks to get the time of the painting
// itself.
void BM_CopyFittedPicture(benchmark::State& state) {
    for (auto _ : state) {
        QImage wallpaper = Fitted().copy();
        benchmark::DoNotOptimize(wallpaper.constBits());
    }
}
BENCHMARK(BM_CopyFittedPicture)->Unit(benchmark::kMillisecond);

void BM_CalendarSimpleBackground(benchmark::State& state) {
    PaintOnCopy(state, WithInstalledFonts(TCalendarSkin()));
}
BENCHMARK(BM_CalendarSimpleBackground)->Unit(benchmark::kMillisecond);

void BM_CalendarGradientRectangle(benchmark::State& state) {
    PaintOnCopy(state, GradientSkin(false));
}
BENCHMARK(BM_CalendarGradientRectangle)->Unit(benchmark::kMillisecond);

void BM_CalendarGradientOval(benchmark::State& state) {
    PaintOnCopy(state, GradientSkin(true));
}
BENCHMARK(BM_CalendarGradientOval)->Unit(benchmark::kMillisecond);

// The gradient alone, for the oval of the benchmarks above; arg 1 with unequal focus scales.
void BM_PathGradientOval(benchmark::State& state) {
    const TCalendarSkin skin = GradientSkin(true);
    // The fixed date keeps the layout the same whichever day the benchmark runs, and computing it
    // before the loop keeps it out of the timing.
    const TCalendarLayout layout = ComputeCalendarLayout(skin, Screen, QDate(2025, 10, 15));
    TPathGradient gradient;
    gradient.Ellipse = true;
    gradient.Bounds = layout.Back;
    gradient.Center = layout.GradientCenter;
    gradient.Positions = layout.BlendPositions;
    for (QRgb& colour : gradient.Colors)
        colour = GetTranslucentColor(skin.FrameBack5Color, 70);
    // With arg 0 the focus scales keep the defaults of TPathGradient.
    if (state.range(0) == 1) {
        gradient.FocusScaleX = 0.3f;
        gradient.FocusScaleY = 0.6f;
    }
    for (auto _ : state) {
        QImage image = RenderPathGradient(gradient);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The area of the oval's bounding rectangle, to set the time against when the layout changes
    // size.
    state.counters["pixels"] = double(gradient.Bounds.width()) * gradient.Bounds.height();
}
BENCHMARK(BM_PathGradientOval)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteBitmap(benchmark::State& state) {
    // Shares the pixels of the cached picture. Saving only reads them, so no copy is made or
    // timed.
    const QImage wallpaper = Fitted();
    const QString path = BitmapPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(wallpaper.save(path, "BMP"));
}
BENCHMARK(BM_WriteBitmap)->Unit(benchmark::kMillisecond);

// The whole redraw with the oval gradient background.
void BM_Redraw(benchmark::State& state) {
    const TCalendarSkin skin = GradientSkin(true);
    const QRect desktop = DesktopArea(Screen, 20);
    const QString path = BitmapPath();
    for (auto _ : state) {
        // Copy, paint and write are timed together here, so this is the figure to hold against the
        // 40 ms goal.
        QImage wallpaper = Fitted().copy();
        PaintCalendar(wallpaper, desktop, skin, Names());
        benchmark::DoNotOptimize(wallpaper.save(path, "BMP"));
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // Must come before QGuiApplication is constructed, which is when Qt picks its platform plugin.
    // The offscreen plugin needs no display; a platform set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
