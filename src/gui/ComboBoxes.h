#pragma once

#include <QString>

#include <QStringList>

class QComboBox;
class QWidget;

// Every combo box of the program is a drop-down list of numbers or names; these read a number
// out of its text and select items by text. Item texts are compared with letter case ignored.

// Converts the box's text; an empty text gives defaultValue. A text that is no integer or lies
// outside minimum..maximum warns the user, focuses the box and sets it to defaultValue.
qint32 GetIntFromComboBox(QComboBox* comboBox, qint32 minimum, qint32 maximum, qint32 defaultValue);
qint32 GetIntFromComboBoxFullRange(QComboBox* comboBox);

// Selects the first item equal to text (fallbackText when text is empty); when there is none,
// the item equal to fallbackText, else item 0.
void SelectComboBoxItem(QComboBox* comboBox, const QString& text, const QString& fallbackText);

// The index of the first item equal to text, or -1.
int FindComboBoxItem(const QComboBox* comboBox, const QString& text);
// The text the box shows: its current item's, or with no item selected the placeholder that
// SetComboBoxText put there.
QString ComboBoxDisplayedText(const QComboBox* comboBox);
// An editable box takes the text; a drop-down list selects the item equal to it, or, when no
// item is, shows the text as a placeholder with no item selected, so that the list itself
// keeps only the designed items.
void SetComboBoxText(QComboBox* comboBox, const QString& text);

// Names the box for screen readers when its caption is no label of its own (a check box before
// it, a column's header). On Linux the toolkit names a combo box only by the label whose buddy it
// is, and gives its current text as its name otherwise: a hidden label beside it carries the
// name. The box must sit in its final parent.
void SetComboBoxCaption(QComboBox* comboBox, const QString& caption);

// A drop-down list (no free text) holding the items, none selected yet.
QComboBox* NewDropDownList(const QString& objectName, const QStringList& items, QWidget* parent);
// The decimal texts first, first + step, ... up to last.
QStringList NumberItems(int first, int last, int step);
