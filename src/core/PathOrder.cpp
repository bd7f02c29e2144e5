#include "PathOrder.h"

#include "AsciiCollation.h"

#include <QCollator>

#include <algorithm>
#include <bit>
#include <exception>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// Below this many paths a second thread costs more than it saves.
constexpr std::size_t ParallelThreshold = 8192;

// Texts one after another in one buffer, each found by where it ends.
class TPackedTexts {
public:
    void Reserve(qsizetype count, qsizetype bytes) {
        m_ends.reserve(static_cast<std::size_t>(count));
        m_text.reserve(bytes);
    }
    void Clear() {
        m_text.clear();
        m_ends.clear();
    }
    // Where the next text is written; End() closes it.
    QByteArray& Text() { return m_text; }
    void End() { m_ends.push_back(m_text.size()); }

    qsizetype Count() const { return static_cast<qsizetype>(m_ends.size()); }
    QByteArrayView At(qsizetype i) const {
        const auto at = static_cast<std::size_t>(i);
        const qsizetype begin = at == 0 ? 0 : m_ends[at - 1];
        return QByteArrayView(m_text.constData() + begin, m_ends[at] - begin);
    }

private:
    QByteArray m_text;
    std::vector<qsizetype> m_ends;
};
using TTail = TPackedTexts;

// The compared parts of the entries from..end of paths: each path less its prefix.
TTail Tails(const TPathList& paths, qsizetype from, qsizetype prefixLength) {
    TTail tails;
    qsizetype length = 0;
    for (qsizetype i = from; i < paths.Count(); ++i)
        length += paths.Folder(paths.FolderOf(i)).size() + paths.Name(i).size();
    tails.Reserve(paths.Count() - from, length);
    for (qsizetype i = from; i < paths.Count(); ++i) {
        const QByteArrayView folder = paths.Folder(paths.FolderOf(i));
        const QByteArrayView name = paths.Name(i);
        const qsizetype inFolder = std::min(prefixLength, folder.size());
        tails.Text().append(folder.sliced(inFolder));
        tails.Text().append(name.sliced(std::min(prefixLength - inFolder, name.size())));
        tails.End();
    }
    return tails;
}

bool IsAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

// The compared part of path i as text, in scratch (reused, so mostly without allocation).
const QString& KeyText(const TTail& paths, qsizetype i, QString& scratch) {
    const QByteArrayView tail = paths.At(i);
    if (!IsAscii(tail)) {
        scratch = QString::fromUtf8(tail);
        return scratch;
    }
    scratch.resize(tail.size());
    char16_t* out = reinterpret_cast<char16_t*>(scratch.data());
    for (char c : tail)
        *out++ = static_cast<char16_t>(c);
    return scratch;
}

unsigned Cores() {
    return std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
}

// Runs job(0) .. job(workers - 1), each on a thread of its own where one can be had, and
// passes the first failure on to the caller once all have ended.
template <class Job> void InParallel(std::size_t workers, Job job) {
    std::vector<std::exception_ptr> failures(workers);
    const auto guarded = [&](std::size_t w) {
        try {
            job(w);
        } catch (...) {
            failures[w] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(guarded, w);
        } catch (const std::system_error&) {
            guarded(w); // no thread to be had: here, then
        }
    }
    guarded(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// Runs make(begin, end) over [0, n), in one chunk per core for long lists.
template <class Make> void InChunks(std::size_t n, Make make) {
    const std::size_t workers = n < ParallelThreshold ? 1 : Cores();
    InParallel(workers, [&](std::size_t w) { make(n * w / workers, n * (w + 1) / workers); });
}

// Keys compared byte by byte give the order of their texts, case ignored, and a text's key is
// its characters' keys one after the other: case-folded UTF-8 (the C locale), or one rank per
// character (a locale that collates printable ASCII character by character).
class TCharKeys {
public:
    explicit TCharKeys(const TAsciiCollation* ascii) : m_ascii(ascii) {}

    // Appends the key of text; false when text has a character the ranks do not know.
    bool Append(QByteArrayView text, QByteArray& key) const {
        const qsizetype at = key.size();
        if (!m_ascii && !IsAscii(text)) {
            key.append(QString::fromUtf8(text).toCaseFolded().toUtf8());
            return true;
        }
        key.resize(at + text.size());
        char* out = key.data() + at;
        if (!m_ascii) {
            for (char c : text)
                *out++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
            return true;
        }
        char any = 0;
        for (char c : text) {
            const char rank = static_cast<char>(m_ascii->Rank(c));
            any |= static_cast<char>(c & 0x80);
            *out++ = rank;
            if (rank == 0)
                return false;
        }
        return any == 0;
    }
    // A folder's key must end in a byte no name has, so that names and subtrees never tie.
    bool SlashIsUnique() const {
        if (!m_ascii)
            return true;
        for (char c = 0x20; c < 0x7F; ++c)
            if (c != '/' && m_ascii->Rank(c) == m_ascii->Rank('/'))
                return false;
        return true;
    }

private:
    const TAsciiCollation* m_ascii;
};

// One key per path, as bytes in one buffer; append(tail, key) adds the key of a path.
class TByteKeys {
public:
    template <class Append> TByteKeys(const TTail& paths, Append append) {
        qsizetype length = 0;
        for (qsizetype i = 0; i < paths.Count(); ++i)
            length += paths.At(i).size();
        m_keys.Reserve(paths.Count(), length);
        for (qsizetype i = 0; i < paths.Count(); ++i) {
            append(paths.At(i), m_keys.Text());
            m_keys.End();
        }
    }

    int Compare(qsizetype a, qsizetype b) const { return m_keys.At(a).compare(m_keys.At(b)); }

private:
    TPackedTexts m_keys;
};

// Case-folded text as UTF-8 (the C locale), or the locale's ranks for printable ASCII text.
TByteKeys CharKeys(const TTail& paths, const TCharKeys& keys) {
    return TByteKeys(paths, [&](QByteArrayView tail, QByteArray& key) { keys.Append(tail, key); });
}

qsizetype CountBeyondAscii(const TTail& paths) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < paths.Count(); ++i)
        if (!TAsciiCollation::IsPrintableAscii(paths.At(i)))
            ++count;
    return count;
}

// The locale's collation keys, case ignored, made on every core.
class TCollationKeys {
public:
    TCollationKeys(const TTail& paths, const QLocale& locale) {
        m_keys.resize(static_cast<std::size_t>(paths.Count()));
        InChunks(m_keys.size(), [&](std::size_t begin, std::size_t end) {
            QCollator collator(locale); // one per thread
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            QString scratch;
            for (std::size_t i = begin; i < end; ++i)
                m_keys[i].emplace(
                    collator.sortKey(KeyText(paths, static_cast<qsizetype>(i), scratch)));
        });
    }

    int Compare(qsizetype a, qsizetype b) const {
        return m_keys[static_cast<std::size_t>(a)]->compare(*m_keys[static_cast<std::size_t>(b)]);
    }

private:
    std::vector<std::optional<QCollatorSortKey>> m_keys;
};

// Rank keys for the printable ASCII paths, the collator's keys for the few others, and the
// collator itself between one of each: the collator's order throughout.
class TMixedKeys {
public:
    TMixedKeys(const TTail& paths, const QLocale& locale, const TAsciiCollation& ascii)
        : m_paths(paths), m_collator(locale),
          m_ranks(paths, [&](QByteArrayView tail, QByteArray& key) {
              if (TAsciiCollation::IsPrintableAscii(tail))
                  TCharKeys(&ascii).Append(tail, key);
          }) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_keys.resize(static_cast<std::size_t>(paths.Count()));
        for (qsizetype i = 0; i < paths.Count(); ++i)
            if (!TAsciiCollation::IsPrintableAscii(paths.At(i)))
                m_keys[static_cast<std::size_t>(i)].emplace(m_collator.sortKey(Text(i)));
    }

    int Compare(qsizetype a, qsizetype b) const {
        const std::optional<QCollatorSortKey>& keyA = m_keys[static_cast<std::size_t>(a)];
        const std::optional<QCollatorSortKey>& keyB = m_keys[static_cast<std::size_t>(b)];
        if (!keyA && !keyB)
            return m_ranks.Compare(a, b);
        if (keyA && keyB)
            return keyA->compare(*keyB);
        return m_collator.compare(Text(a), Text(b)); // set up by sortKey above: safe to share
    }

private:
    QString Text(qsizetype i) const { return QString::fromUtf8(m_paths.At(i)); }

    const TTail& m_paths;
    QCollator m_collator;
    TByteKeys m_ranks;
    std::vector<std::optional<QCollatorSortKey>> m_keys;
};

// The order of the paths by one key per path, made once: collating on every comparison is
// far too slow. Long lists are sorted in halves on two cores, then merged.
template <class Keys> std::vector<qsizetype> Order(const TTail& paths, const Keys& keys) {
    const auto less = [&](qsizetype a, qsizetype b) {
        const int byKey = keys.Compare(a, b);
        if (byKey != 0)
            return byKey < 0;
        return paths.At(a).compare(paths.At(b)) < 0;
    };
    std::vector<qsizetype> order(static_cast<std::size_t>(paths.Count()));
    std::iota(order.begin(), order.end(), 0);
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2);
    if (order.size() < ParallelThreshold || Cores() < 2) {
        std::sort(order.begin(), order.end(), less);
        return order;
    }
    InParallel(2, [&](std::size_t half) {
        if (half == 0)
            std::sort(order.begin(), middle, less);
        else
            std::sort(middle, order.end(), less);
    });
    std::vector<qsizetype> merged(order.size());
    std::merge(order.begin(), middle, middle, order.end(), merged.begin(), less);
    return merged;
}

// The whole-path order of the entries, with exact duplicates dropped.
TPathOrder FullOrder(const TTail& tail, const QLocale& locale) {
    std::vector<qsizetype> order;
    const TAsciiCollation* ascii = nullptr;
    const bool isLong = static_cast<std::size_t>(tail.Count()) >= ParallelThreshold;
    const qsizetype beyondAscii = isLong ? CountBeyondAscii(tail) : 0;
    if (locale.language() == QLocale::C) {
        // The C locale's collator ignores the case setting in its sort keys: fold instead.
        order = Order(tail, CharKeys(tail, TCharKeys(nullptr)));
    } else if (isLong && beyondAscii <= tail.Count() / 32 &&
               (ascii = TAsciiCollation::For(locale)) != nullptr) {
        // The same order as the collator's, at a fraction of its cost.
        if (beyondAscii == 0)
            order = Order(tail, CharKeys(tail, TCharKeys(ascii)));
        else
            order = Order(tail, TMixedKeys(tail, locale, *ascii));
    } else {
        order = Order(tail, TCollationKeys(tail, locale));
    }
    TPathOrder unique;
    unique.reserve(order.size());
    for (qsizetype i : order)
        if (unique.empty() || tail.At(unique.back()) != tail.At(i))
            unique.push_back(static_cast<quint32>(i));
    return unique;
}

// The files of one folder, sorted, at [Begin, End) of the grouped entries.
struct TFolderRun {
    qsizetype Begin = 0;
    qsizetype End = 0;
    QByteArrayView Tail; // the folder's path less the prefix
    QByteArray Key;
};

// Scratch of SortRun, kept from one folder to the next.
struct TRunScratch {
    TPackedTexts Keys;
    std::vector<quint64> Words;
    std::vector<quint32> Sorted;
};

// Sorts the names of a run by key, ties by their bytes, exact duplicates dropped; End moves.
// Each name's place and the first key bytes past the start all the names share go into one
// word: a plain sort of integers settles most of the order, and the few words that tie are
// sorted by their whole keys.
bool SortRun(const TPathList& paths, qsizetype from, const TCharKeys& keys, TPathOrder& grouped,
             TFolderRun& run, TRunScratch& scratch) {
    const auto count = static_cast<std::size_t>(run.End - run.Begin);
    const auto at = [&](std::size_t k) { return grouped[static_cast<std::size_t>(run.Begin) + k]; };
    TPackedTexts& keyTexts = scratch.Keys;
    keyTexts.Clear();
    for (std::size_t k = 0; k < count; ++k) {
        if (!keys.Append(paths.Name(from + at(k)), keyTexts.Text()))
            return false;
        keyTexts.End();
    }
    const auto key = [&](std::size_t k) { return keyTexts.At(static_cast<qsizetype>(k)); };
    qsizetype common = key(0).size();
    for (std::size_t k = 1; k < count && common > 0; ++k) {
        const QByteArrayView a = key(0).first(common);
        const QByteArrayView b = key(k);
        common =
            std::mismatch(a.begin(), a.end(), b.begin(), b.begin() + std::min(common, b.size()))
                .first -
            a.begin();
    }
    // The place takes the low bytes the count needs; the key bytes, big-endian, the others. No
    // key byte is zero, so a key padded with zeros still comes before the longer ones it starts.
    const int placeBits = 8 * ((std::bit_width(count - 1) + 7) / 8);
    const quint64 placeMask = (quint64(1) << placeBits) - 1;
    const auto word = [&](std::size_t k) {
        const QByteArrayView rest = key(k).sliced(common);
        quint64 value = 0;
        for (qsizetype b = 0; b < (64 - placeBits) / 8; ++b)
            value = value << 8 | (b < rest.size() ? static_cast<unsigned char>(rest[b]) : 0u);
        return value << placeBits | k;
    };
    const auto name = [&](std::size_t k) { return paths.Name(from + at(k)); };
    const auto less = [&](quint64 a, quint64 b) {
        a &= placeMask;
        b &= placeMask;
        const int byKey = key(a).compare(key(b));
        return byKey != 0 ? byKey < 0 : name(a).compare(name(b)) < 0;
    };
    std::vector<quint64>& words = scratch.Words;
    words.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        words[k] = word(k);
    std::sort(words.begin(), words.end());
    std::vector<quint32>& sorted = scratch.Sorted;
    sorted.clear();
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i + 1;
        while (j < count && words[j] >> placeBits == words[i] >> placeBits)
            ++j;
        if (j - i > 1)
            std::sort(words.begin() + static_cast<std::ptrdiff_t>(i),
                      words.begin() + static_cast<std::ptrdiff_t>(j), less);
        // Equal names have equal keys, so a repeated name follows its first one.
        for (std::size_t t = i; t < j; ++t) {
            const std::size_t k = words[t] & placeMask;
            if (t == i || name(k) != paths.Name(from + sorted.back()))
                sorted.push_back(at(k));
        }
        i = j;
    }
    std::copy(sorted.cbegin(), sorted.cend(), grouped.begin() + run.Begin);
    run.End = run.Begin + static_cast<qsizetype>(sorted.size());
    return true;
}

// The whole-path order found folder by folder: each folder's names sorted alone, then merged
// as the folders lie in the tree. As keys compare character by character and a folder's key
// ends in "/", a name falls before or after a subfolder's whole subtree as it compares with the
// subfolder's path. Empty where that does not hold: a path shorter than the prefix, a character
// without a rank, or two folders whose keys tie (letter case), whose files interleave.
std::optional<TPathOrder> TreeOrder(const TPathList& paths, qsizetype from, qsizetype prefixLength,
                                    const TCharKeys& keys) {
    if (!keys.SlashIsUnique())
        return std::nullopt;
    const qsizetype n = paths.Count() - from;
    // The entries grouped by folder, in their order; a walk gives them so already.
    quint32 low = paths.FolderOf(from);
    quint32 high = low;
    bool isGrouped = true;
    for (qsizetype i = from + 1; i < paths.Count(); ++i) {
        const quint32 folder = paths.FolderOf(i);
        isGrouped = isGrouped && folder >= paths.FolderOf(i - 1);
        low = std::min(low, folder);
        high = std::max(high, folder);
    }
    std::vector<qsizetype> starts(high - low + 2, 0);
    for (qsizetype i = from; i < paths.Count(); ++i)
        ++starts[paths.FolderOf(i) - low + 1];
    std::vector<TFolderRun> runs;
    for (quint32 f = low; f <= high; ++f) {
        const qsizetype count = starts[f - low + 1];
        starts[f - low + 1] += starts[f - low];
        if (count == 0)
            continue;
        const QByteArrayView folder = paths.Folder(f);
        if (folder.size() < prefixLength)
            return std::nullopt;
        TFolderRun run;
        run.Begin = starts[f - low];
        run.End = starts[f - low + 1];
        run.Tail = folder.sliced(prefixLength);
        if (!keys.Append(run.Tail, run.Key))
            return std::nullopt;
        runs.push_back(std::move(run));
    }
    TPathOrder grouped(static_cast<std::size_t>(n));
    if (isGrouped)
        std::iota(grouped.begin(), grouped.end(), 0u);
    else
        for (qsizetype i = 0; i < n; ++i)
            grouped[static_cast<std::size_t>(starts[paths.FolderOf(from + i) - low]++)] =
                static_cast<quint32>(i);

    TRunScratch scratch;
    for (TFolderRun& run : runs)
        if (!SortRun(paths, from, keys, grouped, run, scratch))
            return std::nullopt;
    std::sort(runs.begin(), runs.end(), [](const TFolderRun& a, const TFolderRun& b) {
        const int byKey = a.Key.compare(b.Key);
        return byKey != 0 ? byKey < 0 : a.Tail.compare(b.Tail) < 0;
    });

    // Walks the folders in order, each open until one outside it comes; an open folder's names
    // go out up to the next subfolder's place.
    struct TOpen {
        const TFolderRun* Run;
        qsizetype Next;
    };
    std::vector<TOpen> open;
    TPathOrder order;
    order.reserve(static_cast<std::size_t>(n));
    QByteArray name;
    for (const TFolderRun& run : runs) {
        while (!open.empty() && !run.Tail.startsWith(open.back().Run->Tail)) {
            TOpen& top = open.back();
            if (run.Key.startsWith(top.Run->Key))
                return std::nullopt;
            for (; top.Next < top.Run->End; ++top.Next)
                order.push_back(grouped[static_cast<std::size_t>(top.Next)]);
            open.pop_back();
        }
        if (!open.empty()) {
            TOpen& parent = open.back();
            const QByteArrayView place = QByteArrayView(run.Key).sliced(parent.Run->Key.size());
            for (; parent.Next < parent.Run->End; ++parent.Next) {
                const quint32 entry = grouped[static_cast<std::size_t>(parent.Next)];
                name.clear();
                keys.Append(paths.Name(from + entry), name);
                if (QByteArrayView(name).compare(place) > 0)
                    break;
                order.push_back(entry);
            }
        }
        open.push_back({&run, run.Begin});
    }
    for (auto top = open.rbegin(); top != open.rend(); ++top)
        for (; top->Next < top->Run->End; ++top->Next)
            order.push_back(grouped[static_cast<std::size_t>(top->Next)]);
    return order;
}

} // namespace

void SortPathList(TPathList& paths, qsizetype from, qsizetype prefixLength, const QLocale& locale) {
    if (paths.Count() - from < 2)
        return;
    std::optional<TPathOrder> order;
    if (locale.language() == QLocale::C) {
        order = TreeOrder(paths, from, prefixLength, TCharKeys(nullptr));
    } else if (static_cast<std::size_t>(paths.Count() - from) >= ParallelThreshold) {
        if (const TAsciiCollation* ascii = TAsciiCollation::For(locale))
            order = TreeOrder(paths, from, prefixLength, TCharKeys(ascii));
    }
    if (!order)
        order = FullOrder(Tails(paths, from, prefixLength), locale);
    paths.ReorderTail(from, *order);
}

void SortPathList(QStringList& paths, qsizetype prefixLength, const QLocale& locale) {
    if (paths.isEmpty())
        return;
    TPathList list;
    for (const QString& path : std::as_const(paths))
        list.Append(path);
    SortPathList(list, 0, paths.constFirst().left(prefixLength).toLocal8Bit().size(), locale);
    paths = list.ToStringList();
}
