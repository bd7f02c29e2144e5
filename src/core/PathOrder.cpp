#include "PathOrder.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// One key per path, made once: collating on every comparison is far too slow.
template <class Key, class MakeKey>
void SortByKeys(QStringList& paths, qsizetype prefixLength, MakeKey makeKey) {
    const auto n = static_cast<std::size_t>(paths.size());
    std::vector<Key> keys;
    keys.reserve(n);
    for (const QString& path : std::as_const(paths))
        keys.push_back(makeKey(path.mid(prefixLength)));

    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byKey = keys[a].compare(keys[b]);
        if (byKey != 0)
            return byKey < 0;
        return QStringView(paths[a]).mid(prefixLength) < QStringView(paths[b]).mid(prefixLength);
    });

    QStringList sorted;
    sorted.reserve(paths.size());
    for (qsizetype i : order)
        if (sorted.isEmpty() || sorted.constLast() != paths[i])
            sorted.append(paths[i]);
    paths.swap(sorted);
}
} // namespace

void SortPathList(QStringList& paths, qsizetype prefixLength, const QLocale& locale) {
    if (paths.size() < 2)
        return;
    if (locale.language() == QLocale::C) {
        // The C locale's collator ignores the case setting in its sort keys: fold instead.
        SortByKeys<QString>(paths, prefixLength,
                            [](const QString& text) { return text.toCaseFolded(); });
        return;
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    SortByKeys<QCollatorSortKey>(paths, prefixLength,
                                 [&](const QString& text) { return collator.sortKey(text); });
}
