// The whole wallpaper build of the program, in process: TMainForm::SetFileAsWallpaper with a
// reload (decode, fit, calendar, BMP file, root pixmap; wall time and the CPU time of every
// thread of the process) and without one (calendar, BMP file, root pixmap), on the X server of
// $DISPLAY through the program's own wallpaper setter.
//
//   bench_wallpaper_build PICTURE [EFFECT] [benchmark flags]   the benchmarks
//   bench_wallpaper_build PICTURE [EFFECT] --once [--redraw]   one build (whole-process timing)
//   bench_wallpaper_build PICTURE... [EFFECT] --series N       N reloads going round the
//       pictures, then idle: prints the resident memory after each build and once settled
//
// EFFECT is --normalize (brightness normalization, the default method and level) or --rotate
// (colour rotation); both may be given. They are set on the main window's own check boxes.
// --screens=Same|Each|Span chooses how several monitors are covered (bench/monitors_build.sh).
// The bitmap goes to a temporary $XDG_DATA_HOME unless the caller sets one.
#include "FunStatContext.h"
#include "MainForm.h"
#include "ProgramControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
TProgramControl* g_control = nullptr;
QString g_setterFailure; // the root pixmap setter answers before the build returns

bool Build(bool reload) {
    g_setterFailure.clear();
    g_control->Wallpaper().SetFileAsWallpaper(reload);
    if (FunStatContext.Failed()) {
        std::fprintf(stderr, "%s\n", qPrintable(FunStatContext.GetReportText()));
        return false;
    }
    if (!g_setterFailure.isEmpty()) {
        std::fprintf(stderr, "Failed to set wallpaper: %s\n", qPrintable(g_setterFailure));
        return false;
    }
    return true;
}

void BM_ReloadBuild(benchmark::State& state) {
    for (auto _ : state)
        if (!Build(true))
            state.SkipWithError("the build failed");
}
BENCHMARK(BM_ReloadBuild)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_RedrawBuild(benchmark::State& state) {
    for (auto _ : state)
        if (!Build(false))
            state.SkipWithError("the build failed");
}
BENCHMARK(BM_RedrawBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);

// The resident and peak resident size of this process, in MB.
QString ResidentMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    QString resident, peak;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && (fields[0] == "VmRSS:" || fields[0] == "VmHWM:"))
            (fields[0] == "VmRSS:" ? resident : peak) =
                QString::number(fields[1].toLongLong() / 1024);
    }
    return QStringLiteral("resident %1 MB, peak %2 MB").arg(resident, peak);
}

// Lets the event loop run for a while, as the idle program in the tray does.
void Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

int Series(const QStringList& pictures, int count) {
    for (int i = 0; i < count; ++i) {
        const QString& picture = pictures[i % pictures.size()];
        g_control->Pictures().SetCurrentPicture(picture);
        if (!Build(true))
            return 1;
        Idle(0);
        std::printf("build %d (%s): %s\n", i + 1, qPrintable(QFileInfo(picture).fileName()),
                    qPrintable(ResidentMemory()));
    }
    int idle = 0;
    for (int seconds : {1, 5, 15}) {
        Idle((seconds - idle) * 1000);
        idle = seconds;
        std::printf("idle %d s: %s\n", seconds, qPrintable(ResidentMemory()));
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // The pictures come first, then the flags.
    QStringList pictures;
    int first = 1;
    for (; first < argc && argv[first][0] != '-'; ++first)
        pictures.append(QString::fromLocal8Bit(argv[first]));
    bool normalize = false, rotate = false;
    QString screens = QStringLiteral("Same");
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--normalize") == 0)
            normalize = true;
        else if (std::strcmp(argv[first], "--rotate") == 0)
            rotate = true;
        else if (std::strncmp(argv[first], "--screens=", 10) == 0)
            screens = QString::fromLatin1(argv[first] + 10);
        else
            break;
    }
    if (pictures.isEmpty() || !std::all_of(pictures.begin(), pictures.end(),
                                           [](const QString& p) { return QFile::exists(p); })) {
        std::fprintf(stderr,
                     "usage: %s PICTURE... [--normalize] [--rotate] [--screens=Same|Each|Span] "
                     "[--once [--redraw] | --series N | benchmark flags]\n",
                     argv[0]);
        return 2;
    }
    const QString picture = pictures.front();
    QTemporaryDir dataHome;
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // The window empties the broadcast store when it goes: a running program's is left alone.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    if (qEnvironmentVariableIsEmpty("TAPESTRYMIX_WALLPAPER_BACKEND"))
        qputenv("TAPESTRYMIX_WALLPAPER_BACKEND", "x11");
    QApplication app(argc, argv);
    TProgramControl control;
    TMainForm form(control);
    g_control = &control;
    QObject::connect(&control.Wallpaper().Builder(), &TWallpaperBuilder::Applied,
                     [](bool ok, const QString& error) {
                         if (!ok)
                             g_setterFailure = error;
                     });
    form.findChild<QCheckBox*>(QStringLiteral("UsePictureNormalizeBrightnessCheckBox"))
        ->setChecked(normalize);
    form.findChild<QCheckBox*>(QStringLiteral("UseColorsAutoRotationCheckBox"))->setChecked(rotate);
    control.Settings().SetText(TOption::MultiScreen, screens);
    control.Wallpaper().SuspendWallpaperBuild = false;
    control.Pictures().SetCurrentPicture(picture);

    const auto flag = [&](int at, const char* name) {
        return at < argc && std::strcmp(argv[at], name) == 0;
    };
    if (flag(first, "--series") && first + 1 < argc)
        return Series(pictures, std::atoi(argv[first + 1]));
    if (flag(first, "--once")) {
        const bool redraw = flag(first + 1, "--redraw");
        // A redraw needs a kept picture: one reload first.
        if (redraw && !Build(true))
            return 1;
        return Build(!redraw) ? 0 : 1;
    }
    if (!Build(true)) // warms the fonts and the X connection up
        return 1;
    // The benchmark library sees the program name and what follows the pictures and effects.
    argv[first - 1] = argv[0];
    argc -= first - 1;
    argv += first - 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
