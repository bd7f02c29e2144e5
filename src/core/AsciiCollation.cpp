/*
 * Ranks the printable ASCII characters of a locale by asking QCollator, so that texts can be
 * compared by rank without it. The ranks are handed out only if they reproduce the collator's
 * order for every text of one and two characters. The outcome, null included, is kept per locale
 * name, so a locale that fails is not tried again.
 */
#include "AsciiCollation.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <vector>

namespace {
constexpr char First = 0x20;
constexpr char Last = 0x7E;

// The collator and the ranks give differences of different size, so only their signs can be
// compared.
int Sign(int v) {
    return (v > 0) - (v < 0);
}
} // namespace

bool TAsciiCollation::IsPrintableAscii(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= First && c <= Last; });
}

const TAsciiCollation* TAsciiCollation::For(const QLocale& locale) {
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<TAsciiCollation>> known;
    // Held through the whole computation, so two threads do not work out the same locale twice.
    // Entries are not removed, which keeps the returned pointers valid.
    const std::lock_guard<std::mutex> lock(mutex);
    const QString name = locale.bcp47Name();
    const auto found = known.find(name);
    if (found != known.end())
        return found->second.get();

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto table = std::make_unique<TAsciiCollation>();
    bool simple = true;

    // Ranks from the order of the single characters; an ignorable one rules the locale out.
    std::vector<QString> singles;
    for (char c = First; c <= Last; ++c) {
        singles.push_back(QString(QLatin1Char(c)));
        if (collator.compare(singles.back(), QString()) <= 0)
            simple = false;
    }
    std::stable_sort(singles.begin(), singles.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    // Sorting has put equal characters side by side, so a look at the neighbour before is enough.
    // At most 95 ranks arise, which fit a quint8.
    quint8 rank = 0;
    for (std::size_t i = 0; i < singles.size(); ++i) {
        if (i == 0 || collator.compare(singles[i - 1], singles[i]) != 0)
            ++rank;
        table->m_ranks[static_cast<unsigned char>(singles[i][0].toLatin1())] = rank;
    }

    // Every text of one and two characters must sort as its ranks do.
    std::vector<QString> texts;
    for (char a = First; a <= Last; ++a) {
        texts.push_back(QString(QLatin1Char(a)));
        for (char b = First; b <= Last; ++b)
            texts.push_back(QString(QLatin1Char(a)) + QLatin1Char(b));
    }
    // A key is made once per text, because sorting the 95 + 95 * 95 = 9120 texts compares each of
    // them many times.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    const auto byRanks = [&](const QString& a, const QString& b) {
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
            const int d = table->Rank(a[i].toLatin1()) - table->Rank(b[i].toLatin1());
            if (d != 0)
                return d;
        }
        return Sign(static_cast<int>(a.size() - b.size()));
    };
    // Neighbours are enough: if both orders agree on each adjacent pair, ties included, they agree
    // on all pairs, since both are transitive.
    for (std::size_t i = 1; simple && i < order.size(); ++i) {
        const std::size_t a = order[i - 1], b = order[i];
        if (Sign(keys[a].compare(keys[b])) != Sign(byRanks(texts[a], texts[b])))
            simple = false;
    }

    if (!simple)
        table.reset();
    return known.emplace(name, std::move(table)).first->second.get();
}
