#include "OptionTable.h"

#include "ComboBoxes.h"
#include "StoredControls.h"

#include <QCheckBox>
#include <QComboBox>

#include <exception>

void TOptionTable::AddCheckBox(const QString& section, const QString& key, QCheckBox* box,
                               bool checked) {
    box->setChecked(checked);
    AddStep([=](TStoredTextList& list) { ReadCheckBoxSTL(list, section, key, box); },
            [=](TStoredTextList& list) { WriteCheckBoxSTL(list, section, key, box); });
}

void TOptionTable::AddComboBox(const QString& section, const QString& key, QComboBox* box,
                               const QString& defaultText) {
    SelectComboBoxItem(box, defaultText, QString());
    AddStep([=](TStoredTextList& list) { ReadComboBoxSTL(list, section, key, defaultText, box); },
            [=](TStoredTextList& list) { WriteComboBoxSTL(list, section, key, box); });
}

void TOptionTable::AddFormPosition(const QString& section, const QString& xKey, const QString& yKey,
                                   QWidget* form) {
    AddStep([=](TStoredTextList& list) { ReadFormPositionSTL(list, section, xKey, form, yKey); },
            [=](TStoredTextList& list) { WriteFormPositionSTL(list, section, xKey, form, yKey); });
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
