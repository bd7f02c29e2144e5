// Loading and saving a large options file: 1000 sections of 30 keys, about 1 MB.
#include "StoredTextList.h"
#include "StoredValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// The generator, the reading callback and the writing loop share these counts, so they go through
// the same 30,000 keys.
constexpr int SectionCount = 1000;
constexpr int KeyCount = 30;

QString SectionName(int s) {
    return QStringLiteral("Section%1").arg(s);
}
QString KeyName(int k) {
    return QStringLiteral("SomeOptionKey%1").arg(k);
}

// Odd keys get a number and even keys a path: in section 2, key 3 becomes SomeOptionKey3=63, while
// the value of key 4 is a path ending in 4. Lines end in CR LF and a blank line closes each
// section.
QByteArray MakeFile() {
    QByteArray bytes;
    for (int s = 0; s < SectionCount; ++s) {
        bytes += "[" + SectionName(s).toLatin1() + "]\r\n";
        for (int k = 0; k < KeyCount; ++k) {
            bytes += KeyName(k).toLatin1() + '=';
            bytes += k % 2 ? QByteArray::number(s * KeyCount + k)
                           : QByteArray("/home/user/Pictures/Wallpapers/") + QByteArray::number(k);
            bytes += "\r\n";
        }
        bytes += "\r\n";
    }
    return bytes;
}

class TBenchFile {
public:
    // path is built from dir, so dir must stay declared before it: members are initialised in the
    // order of declaration.
    TBenchFile() : path(dir.filePath(QStringLiteral("Tapestrymix.ini"))) {
        // The file is closed when the constructor ends, so its content is written out before a
        // benchmark opens it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(MakeFile());
    }
    QTemporaryDir dir;
    QString path;
};

// Created on the first call and shared by the benchmarks; the temporary directory goes with it at
// program exit.
TBenchFile& BenchFile() {
    static TBenchFile file;
    return file;
}

void BM_Load(benchmark::State& state) {
    TStoredTextList list(BenchFile().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Load());
    // Total bytes over all iterations, from which the library reports a rate per second.
    state.SetBytesProcessed(state.iterations() * QFile(BenchFile().path).size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Load with a callback that reads every key, as the options loader does.
void BM_LoadAndReadEveryKey(benchmark::State& state) {
    TStoredTextList list(BenchFile().path);
    qint64 sum = 0;
    list.OnLoad = [&](TStoredTextList& loaded, quint8) {
        for (int s = 0; s < SectionCount; ++s) {
            const QString section = SectionName(s);
            for (int k = 0; k < KeyCount; ++k) {
                // Reset for each key, so that a read which leaves it untouched adds 0 and not the
                // previous key's number. Half of the keys hold a path, so text that is not a
                // number is read too.
                qint32 value = 0;
                ReadIntSTL(loaded, section, KeyName(k), value, 1 << 30, 0);
                sum += value;
            }
        }
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Load());
    // Uses the sum, so the compiler cannot drop the additions as dead code.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LoadAndReadEveryKey)->Unit(benchmark::kMillisecond);

// The content turned into file bytes, without touching the disk.
void BM_Format(benchmark::State& state) {
    TStoredTextList list(BenchFile().path);
    // Loaded once before the loop, so only the formatting is timed.
    list.Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.ToBytes());
}
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);

// The whole atomic save: temporary file, write, flush to disk, rename.
void BM_Save(benchmark::State& state) {
    TStoredTextList list(BenchFile().path);
    list.Load();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Save(false));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Writing every key through the typed helpers, as the options saver does after Clear.
void BM_ClearAndWriteEveryKey(benchmark::State& state) {
    // The list is not loaded here: each pass clears it and fills it anew. Unlike in the generated
    // file, every value is a number, up to 999 * 30 + 29 = 29999.
    TStoredTextList list(BenchFile().path);
    for (auto _ : state) {
        list.Clear();
        for (int s = 0; s < SectionCount; ++s) {
            const QString section = SectionName(s);
            for (int k = 0; k < KeyCount; ++k)
                WriteIntSTL(list, section, KeyName(k), s * KeyCount + k);
        }
    }
}
BENCHMARK(BM_ClearAndWriteEveryKey)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // The BENCHMARK lines only register their functions; they run inside RunSpecifiedBenchmarks,
    // when this object already exists.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
