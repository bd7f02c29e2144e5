#include "PathOrder.h"

#include "AsciiCollation.h"

#include <QCollator>

#include <algorithm>
#include <exception>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// Below this many paths a second thread costs more than it saves.
constexpr std::size_t ParallelThreshold = 8192;

// A view of entries from..end of paths, to sort them alone.
class TTail {
public:
    TTail(const TPathBuffer& paths, qsizetype from) : m_paths(paths), m_from(from) {}
    qsizetype Count() const { return m_paths.Count() - m_from; }
    QByteArrayView At(qsizetype i) const { return m_paths.At(m_from + i); }

private:
    const TPathBuffer& m_paths;
    qsizetype m_from;
};

bool IsAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

// The compared part of path i as text, in scratch (reused, so mostly without allocation).
const QString& KeyText(const TTail& paths, qsizetype i, qsizetype prefixLength, QString& scratch) {
    const QByteArrayView tail = paths.At(i).sliced(prefixLength);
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

// One key per path, as bytes in one buffer; append(i, tail, key) adds the key of path i.
class TByteKeys {
public:
    template <class Append> TByteKeys(const TTail& paths, qsizetype prefixLength, Append append) {
        m_ends.reserve(static_cast<std::size_t>(paths.Count()));
        qsizetype length = 0;
        for (qsizetype i = 0; i < paths.Count(); ++i)
            length += paths.At(i).size() - prefixLength;
        m_text.reserve(length);
        for (qsizetype i = 0; i < paths.Count(); ++i) {
            append(i, paths.At(i).sliced(prefixLength), m_text);
            m_ends.push_back(m_text.size());
        }
    }

    int Compare(qsizetype a, qsizetype b) const { return Key(a).compare(Key(b)); }

private:
    QByteArrayView Key(qsizetype i) const {
        const auto at = static_cast<std::size_t>(i);
        const qsizetype begin = at == 0 ? 0 : m_ends[at - 1];
        return QByteArrayView(m_text.constData() + begin, m_ends[at] - begin);
    }
    QByteArray m_text;
    std::vector<qsizetype> m_ends;
};

// Case-folded text as UTF-8: byte order is code point order, case ignored.
TByteKeys FoldedKeys(const TTail& paths, qsizetype prefixLength) {
    QString scratch;
    return TByteKeys(paths, prefixLength, [&](qsizetype i, QByteArrayView tail, QByteArray& key) {
        if (!IsAscii(tail)) {
            key.append(KeyText(paths, i, prefixLength, scratch).toCaseFolded().toUtf8());
            return;
        }
        for (char c : tail)
            key.append(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
    });
}

// The locale's own order for printable ASCII text, one rank byte per character.
TByteKeys RankKeys(const TTail& paths, qsizetype prefixLength, const TAsciiCollation& ascii) {
    return TByteKeys(paths, prefixLength, [&](qsizetype, QByteArrayView tail, QByteArray& key) {
        for (char c : tail)
            key.append(static_cast<char>(ascii.Rank(c)));
    });
}

qsizetype CountBeyondAscii(const TTail& paths, qsizetype prefixLength) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < paths.Count(); ++i)
        if (!TAsciiCollation::IsPrintableAscii(paths.At(i).sliced(prefixLength)))
            ++count;
    return count;
}

// The locale's collation keys, case ignored, made on every core.
class TCollationKeys {
public:
    TCollationKeys(const TTail& paths, qsizetype prefixLength, const QLocale& locale) {
        m_keys.resize(static_cast<std::size_t>(paths.Count()));
        InChunks(m_keys.size(), [&](std::size_t begin, std::size_t end) {
            QCollator collator(locale); // one per thread
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            QString scratch;
            for (std::size_t i = begin; i < end; ++i)
                m_keys[i].emplace(collator.sortKey(
                    KeyText(paths, static_cast<qsizetype>(i), prefixLength, scratch)));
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
    TMixedKeys(const TTail& paths, qsizetype prefixLength, const QLocale& locale,
               const TAsciiCollation& ascii)
        : m_paths(paths), m_prefixLength(prefixLength), m_collator(locale),
          m_ranks(paths, prefixLength, [&](qsizetype, QByteArrayView tail, QByteArray& key) {
              if (TAsciiCollation::IsPrintableAscii(tail))
                  for (char c : tail)
                      key.append(static_cast<char>(ascii.Rank(c)));
          }) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_keys.resize(static_cast<std::size_t>(paths.Count()));
        for (qsizetype i = 0; i < paths.Count(); ++i)
            if (!TAsciiCollation::IsPrintableAscii(paths.At(i).sliced(prefixLength)))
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
    QString Text(qsizetype i) const {
        return QString::fromUtf8(m_paths.At(i).sliced(m_prefixLength));
    }

    const TTail& m_paths;
    qsizetype m_prefixLength;
    QCollator m_collator;
    TByteKeys m_ranks;
    std::vector<std::optional<QCollatorSortKey>> m_keys;
};

// The order of the paths by one key per path, made once: collating on every comparison is
// far too slow. Long lists are sorted in halves on two cores, then merged.
template <class Keys>
std::vector<qsizetype> Order(const TTail& paths, qsizetype prefixLength, const Keys& keys) {
    const auto less = [&](qsizetype a, qsizetype b) {
        const int byKey = keys.Compare(a, b);
        if (byKey != 0)
            return byKey < 0;
        return paths.At(a).sliced(prefixLength).compare(paths.At(b).sliced(prefixLength)) < 0;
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

} // namespace

void SortPathList(TPathBuffer& paths, qsizetype from, qsizetype prefixLength,
                  const QLocale& locale) {
    const TTail tail(paths, from);
    if (tail.Count() < 2)
        return;
    std::vector<qsizetype> order;
    const TAsciiCollation* ascii = nullptr;
    const bool isLong = static_cast<std::size_t>(tail.Count()) >= ParallelThreshold;
    const qsizetype beyondAscii = isLong ? CountBeyondAscii(tail, prefixLength) : 0;
    if (locale.language() == QLocale::C) {
        // The C locale's collator ignores the case setting in its sort keys: fold instead.
        order = Order(tail, prefixLength, FoldedKeys(tail, prefixLength));
    } else if (isLong && beyondAscii <= tail.Count() / 32 &&
               (ascii = TAsciiCollation::For(locale)) != nullptr) {
        // The same order as the collator's, at a fraction of its cost.
        if (beyondAscii == 0)
            order = Order(tail, prefixLength, RankKeys(tail, prefixLength, *ascii));
        else
            order = Order(tail, prefixLength, TMixedKeys(tail, prefixLength, locale, *ascii));
    } else {
        order = Order(tail, prefixLength, TCollationKeys(tail, prefixLength, locale));
    }
    std::vector<QByteArrayView> sorted;
    sorted.reserve(order.size());
    for (qsizetype i : order)
        if (sorted.empty() || sorted.back() != tail.At(i))
            sorted.push_back(tail.At(i));
    paths.ReplaceTail(from, sorted);
}

void SortPathList(QStringList& paths, qsizetype prefixLength, const QLocale& locale) {
    if (paths.isEmpty())
        return;
    TPathBuffer buffer;
    for (const QString& path : std::as_const(paths))
        buffer.Append(path);
    SortPathList(buffer, 0, paths.constFirst().left(prefixLength).toLocal8Bit().size(), locale);
    paths = buffer.ToStringList();
}
