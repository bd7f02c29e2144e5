// The full rescan (walk, match, sort) of a large picture tree.
//
//   bench_scan --once DIR...   one LoadPictureFileNames over the directories (recursive),
//                              prints the count: for whole-process timing beside `find`;
//                              the scan's own CPU time goes to standard error
//   bench_scan --phases DIR    the walk and the sort of one fresh process, timed apart
//   bench_scan [gbench flags]  the inner parts over $TAPESTRYMIX_SCAN_DIR, or over a small
//                              generated tree when it is not set
#include "DirectoryList.h"
#include "FilesList.h"
#include "FunStatContext.h"
#include "PathOrder.h"
#include "PictureExtensions.h"
#include "PictureList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {
// The eight patterns the comparison with `find -iname` uses.
const TDecoderFormats Formats = {"bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff", "webp"};

QString g_root;

// User and system time of every thread of this process so far.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

TDirectoryList Directories(const QStringList& paths) {
    TDirectoryList list;
    for (const QString& path : paths)
        list.AddDirectory(path, true, true);
    return list;
}

QString MakeTree(QTemporaryDir& dir, int folders, int files) {
    const char* extensions[] = {"jpg", "JPG", "jpeg", "png",  "PNG",
                                "gif", "bmp", "tiff", "webp", "txt"};
    for (int d = 0; d < folders; ++d) {
        const QString folder = dir.filePath(QStringLiteral("Folder %1").arg(d, 4, 10, QChar('0')));
        QDir().mkpath(folder);
        for (int f = 0; f < files; ++f) {
            QFile file(folder + QStringLiteral("/IMG_%1.%2")
                                    .arg(d * files + f)
                                    .arg(QLatin1String(extensions[f % 10])));
            file.open(QIODevice::WriteOnly);
        }
    }
    return dir.path();
}

void BM_LoadPictureFileNames(benchmark::State& state) {
    const TDirectoryList directories = Directories({g_root});
    const QString filter = TPictureExtensions(Formats).Filter();
    TPictureList pictures;
    for (auto _ : state) {
        pictures.LoadPictureFileNames(directories, filter);
        benchmark::DoNotOptimize(pictures.Count());
    }
    state.counters["files"] = static_cast<double>(pictures.Count());
}
BENCHMARK(BM_LoadPictureFileNames)->Unit(benchmark::kMillisecond);

void BM_LoadFilesList(benchmark::State& state) {
    const QString filter = TPictureExtensions(Formats).Filter();
    for (auto _ : state) {
        TPathList list;
        LoadFilesList(g_root, filter, list, true);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_LoadFilesList)->Unit(benchmark::kMillisecond);

void BM_SortPathList(benchmark::State& state) {
    TPathList scanned;
    LoadFilesList(g_root, TPictureExtensions(Formats).Filter(), scanned, true);
    const QLocale locale =
        state.range(0) ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale::c();
    const qsizetype prefix = QFile::encodeName(DirectoryPrefix(g_root)).size();
    for (auto _ : state) {
        state.PauseTiming();
        TPathList list = scanned; // in the walk's order
        state.ResumeTiming();
        SortPathList(list, 0, prefix, locale);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetLabel(locale.name().toStdString());
}
BENCHMARK(BM_SortPathList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--once") {
        QStringList paths;
        for (int i = 2; i < argc; ++i)
            paths.append(QFile::decodeName(argv[i]));
        TPictureList pictures;
        const TDirectoryList directories = Directories(paths);
        const QString filter = TPictureExtensions(Formats).Filter();
        const double before = ProcessCpuMs();
        pictures.LoadPictureFileNames(directories, filter);
        // The scan alone, as the running program pays it: without this process's start.
        std::fprintf(stderr, "scan CPU: %.1f ms\n", ProcessCpuMs() - before);
        std::printf("%lld\n", static_cast<long long>(pictures.Count()));
        return FunStatContext.Failed() ? 1 : 0;
    }

    if (argc == 3 && QByteArray(argv[1]) == "--phases") {
        const QString root = QFile::decodeName(argv[2]);
        QElapsedTimer timer;
        timer.start();
        TPathList found;
        LoadFilesList(root, TPictureExtensions(Formats).Filter(), found, true);
        const qint64 walked = timer.nsecsElapsed();
        SortPathList(found, 0, QFile::encodeName(DirectoryPrefix(root)).size());
        const qint64 sorted = timer.nsecsElapsed();
        const qsizetype count = found.Count();
        found.Clear();
        const qint64 freed = timer.nsecsElapsed();
        std::printf("%lld files: walk %.1f ms, sort %.1f ms, free %.1f ms\n",
                    static_cast<long long>(count), walked / 1e6, (sorted - walked) / 1e6,
                    (freed - sorted) / 1e6);
        return 0;
    }

    std::unique_ptr<QTemporaryDir> generated;
    g_root = qEnvironmentVariable("TAPESTRYMIX_SCAN_DIR");
    if (g_root.isEmpty()) {
        generated = std::make_unique<QTemporaryDir>();
        g_root = MakeTree(*generated, 100, 100);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
