#pragma once

#include "Settings.h"

#include <QString>

#include <functional>
#include <vector>

class TStoredTextList;

// The options file's content in file order: each option or other value declared once, with
// how it is read and written; loading and saving walk the same list in the same order.
class TOptionTable {
public:
    using TStep = std::function<void(TStoredTextList&)>;

    // One option of the settings, by its own rule.
    void AddOption(TSettings& settings, TOption option);
    // Any other value, or work that belongs between two keys.
    void AddStep(TStep load, TStep save);

    // Every step runs; the first error a step throws is thrown again at the end.
    void Load(TStoredTextList& list) const;
    void Save(TStoredTextList& list) const;

private:
    struct TEntry {
        TStep load;
        TStep save;
    };
    std::vector<TEntry> m_entries;
};
