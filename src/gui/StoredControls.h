#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QWidget;
class TStoredTextList;

// Controls in a stored text list, through the typed values of StoredValues.h.

void WriteCheckBoxSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QCheckBox* checkBox);
void ReadCheckBoxSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     QCheckBox* checkBox);

// Writes the text the box shows.
void WriteComboBoxSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QComboBox* comboBox);
// A missing or empty value counts as defaultText. A drop-down list selects the first item
// equal to it (case ignored), else item 0; an editable box takes it as its text.
void ReadComboBoxSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     const QString& defaultText, QComboBox* comboBox);

// The window's top-left corner, kept on the primary screen's work area when read.
void WriteFormPositionSTL(TStoredTextList& list, const QString& section, const QString& xKey,
                          const QWidget* form, const QString& yKey);
void ReadFormPositionSTL(const TStoredTextList& list, const QString& section, const QString& xKey,
                         QWidget* form, const QString& yKey);
