// Decoding a large JPEG and fitting it to a 1920 x 1080 desktop, beside libjpeg-turbo's djpeg.
//
//   bench_fit [gbench flags]   the whole load and fit, with and without colour effects, its
//                              parts, and `djpeg -outfile /dev/null` as a separate process, on
//                              $TAPESTRYMIX_FIT_JPEG or a generated 6000 x 4000 JPEG (quality 92)
//   bench_fit --once FILE [--effects]   one load and fit, for whole-process timing beside djpeg
//   bench_fit --write-jpeg FILE         writes the generated JPEG
#include "Bicubic.h"
#include "BrightnessNormalization.h"
#include "ColorStatistics.h"
#include "FunStatContext.h"
#include "PictureLoader.h"
#include "TilePicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {
constexpr int DesktopWidth = 1920;
constexpr int DesktopHeight = 1080;

QString g_jpeg;

// Smooth colour fields with fine grain, which compresses about as a photograph does.
bool WritePlasmaJpeg(const QString& path) {
    QImage image(6000, 4000, QImage::Format_RGB32);
    std::mt19937 random(92);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double u = x / 6000.0, v = y / 4000.0;
            const int r = int(127 + 100 * std::sin(7 * u + 3 * std::sin(5 * v))) + grain(random);
            const int g = int(127 + 100 * std::sin(9 * v + 4 * u * v)) + grain(random);
            const int b = int(127 + 100 * std::cos(11 * u * v + 2 * u)) + grain(random);
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    return writer.write(image);
}

TTilePictureSettings Settings(bool effects) {
    TTilePictureSettings settings;
    settings.FillingColor = RGBColor(40, 60, 90);
    if (effects) {
        settings.UseNormalizeBrightness = true;
        settings.NormalizeBrightnessMethod = BalancedScalingMethod;
        settings.NormalizeBrightnessLevel = 0.5;
        settings.UseColorRotation = true;
        settings.Gamma = 150;
    }
    return settings;
}

bool LoadAndFit(const QString& path, bool effects, QImage& fitted) {
    double skew = 0.0, factor = 0.0;
    LoadTilePictureToBitmap(path, Settings(effects), DesktopHeight, DesktopWidth, fitted, skew,
                            factor);
    return !FunStatContext.Failed() && !fitted.isNull();
}

void BM_LoadAndFit(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    QImage fitted;
    for (auto _ : state) {
        if (!LoadAndFit(g_jpeg, effects, fitted)) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(fitted.constBits());
    }
}
BENCHMARK(BM_LoadAndFit)
    ->ArgName("effects")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: libjpeg-turbo's own command-line decoder, a whole process per run.
void BM_DjpegProcess(benchmark::State& state) {
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg not installed (libjpeg-turbo-progs)");
        return;
    }
    for (auto _ : state) {
        if (QProcess::execute(
                djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), g_jpeg}) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
    }
}
BENCHMARK(BM_DjpegProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding alone: full size, and the reduced DCT scale a 1920 x 1080 desktop allows.
void BM_Decode(benchmark::State& state) {
    const QSize minimum = state.range(0) ? QSize(DesktopWidth, DesktopHeight) : QSize();
    for (auto _ : state) {
        TPictureLoader loader;
        if (!loader.Open(g_jpeg) || !loader.Decode(minimum)) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(loader.Image().constBits());
    }
}
BENCHMARK(BM_Decode)
    ->ArgName("reduced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QImage DecodedPicture(bool reduced) {
    TPictureLoader loader;
    if (!loader.Open(g_jpeg) ||
        !loader.Decode(reduced ? QSize(DesktopWidth, DesktopHeight) : QSize()))
        return QImage();
    return loader.Image();
}

// The scaled draw onto the desktop, from the full and the reduced decode, on 1 or 2 threads.
void BM_DrawScaled(benchmark::State& state) {
    const QImage source = DecodedPicture(state.range(0) != 0);
    QImage target(DesktopWidth, DesktopHeight, FittedPictureFormat);
    target.fill(Qt::black);
    for (auto _ : state)
        DrawScaledBicubic(source, target, target.size(), {}, int(state.range(1)));
}
BENCHMARK(BM_DrawScaled)
    ->ArgNames({"reduced", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Statistics(benchmark::State& state) {
    QImage source = DecodedPicture(false);
    const TBgraPixels pixels{source.bits(), source.width(), source.height(), source.bytesPerLine()};
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPictureColorStatistics(pixels));
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Normalize(benchmark::State& state) {
    QImage source = DecodedPicture(false);
    const TBgraPixels pixels{source.bits(), source.width(), source.height(), source.bytesPerLine()};
    // The same picture each time, taken as a dark one to brighten: one table for every pixel,
    // or one for each pixel's brightness.
    const QString method = state.range(0) ? BalancedScalingMethod : DirectScalingMethod;
    for (auto _ : state)
        NormalizePictureBrightness(pixels, method, 0.1, 0.1, 0.1, 0.9);
}
BENCHMARK(BM_Normalize)
    ->ArgName("balanced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--once") == 0) {
        QImage fitted;
        const bool effects = argc == 4 && std::strcmp(argv[3], "--effects") == 0;
        return LoadAndFit(QString::fromLocal8Bit(argv[2]), effects, fitted) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-jpeg") == 0)
        return WritePlasmaJpeg(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    QTemporaryDir dir;
    g_jpeg = qEnvironmentVariable("TAPESTRYMIX_FIT_JPEG");
    if (g_jpeg.isEmpty()) {
        g_jpeg = dir.filePath(QStringLiteral("big.jpg"));
        if (!WritePlasmaJpeg(g_jpeg)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(g_jpeg));
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
