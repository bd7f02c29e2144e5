#include "OptionTable.h"

#include <exception>

void TOptionTable::AddOption(TSettings& settings, TOption option) {
    AddStep([&settings, option](TStoredTextList& list) { settings.Load(list, option); },
            [&settings, option](TStoredTextList& list) { settings.Save(list, option); });
}

void TOptionTable::AddStep(TStep load, TStep save) {
    m_entries.push_back({std::move(load), std::move(save)});
}

void TOptionTable::Load(TStoredTextList& list) const {
    // A value that stops its step (a colour that names no colour) fails the load, but the
    // steps after it still run: the save at the end writes every option, and would put
    // defaults over all that was not read.
    std::exception_ptr failure;
    for (const TEntry& entry : m_entries) {
        if (!entry.load)
            continue;
        try {
            entry.load(list);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TOptionTable::Save(TStoredTextList& list) const {
    for (const TEntry& entry : m_entries)
        if (entry.save)
            entry.save(list);
}
