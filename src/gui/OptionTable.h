#pragma once

#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;
class TStoredTextList;

// The options of the main window, each declared once with its section, key, control and
// default; loading and saving walk the same list in the same order.
class TOptionTable {
public:
    using TStep = std::function<void(TStoredTextList&)>;

    // The box starts in its default state, which a missing key keeps.
    void AddCheckBox(const QString& section, const QString& key, QCheckBox* box, bool checked);
    // The box starts on defaultText, which a missing or unknown value selects again.
    void AddComboBox(const QString& section, const QString& key, QComboBox* box,
                     const QString& defaultText);
    void AddFormPosition(const QString& section, const QString& xKey, const QString& yKey,
                         QWidget* form);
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
