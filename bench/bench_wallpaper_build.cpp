// The whole wallpaper build of the program, in process: TMainForm::SetFileAsWallpaper with a
// reload (decode, fit, calendar, BMP file, root pixmap) and without one (calendar, BMP file,
// root pixmap), on the X server of $DISPLAY through the program's own wallpaper setter.
//
//   bench_wallpaper_build PICTURE [benchmark flags]   the benchmarks
//   bench_wallpaper_build PICTURE --once [--redraw]   one build (for whole-process timing)
//
// The bitmap goes to a temporary $XDG_DATA_HOME unless the caller sets one.
#include "FunStatContext.h"
#include "MainForm.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {
TMainForm* g_form = nullptr;
QString g_setterFailure; // the root pixmap setter answers before the build returns

bool Build(bool reload) {
    g_setterFailure.clear();
    g_form->SetFileAsWallpaper(reload);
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
BENCHMARK(BM_ReloadBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_RedrawBuild(benchmark::State& state) {
    for (auto _ : state)
        if (!Build(false))
            state.SkipWithError("the build failed");
}
BENCHMARK(BM_RedrawBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s PICTURE [--once [--redraw] | benchmark flags]\n", argv[0]);
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dataHome;
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    if (qEnvironmentVariableIsEmpty("TAPESTRYMIX_WALLPAPER_BACKEND"))
        qputenv("TAPESTRYMIX_WALLPAPER_BACKEND", "x11");
    QApplication app(argc, argv);
    TMainForm form;
    g_form = &form;
    QObject::connect(&form.WallpaperBuilder(), &TWallpaperBuilder::Applied,
                     [](bool ok, const QString& error) {
                         if (!ok)
                             g_setterFailure = error;
                     });
    form.SuspendWallpaperBuild = false;
    form.PictureList().SetCurrentPicture(picture);

    if (argc >= 3 && std::strcmp(argv[2], "--once") == 0) {
        const bool redraw = argc >= 4 && std::strcmp(argv[3], "--redraw") == 0;
        // A redraw needs a kept picture: one reload first.
        if (redraw && !Build(true))
            return 1;
        return Build(!redraw) ? 0 : 1;
    }
    if (!Build(true)) // warms the fonts and the X connection up
        return 1;
    argv[1] = argv[0];
    --argc;
    ++argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
