/*
 * Reads, selects and sets combo box entries by their text, for editable boxes and fixed lists
 * alike. A fixed list cannot display a text it lacks, so SetComboBoxText shows it as the
 * placeholder and ComboBoxDisplayedText reads it from there. GetIntFromComboBox builds on this
 * pair to read a number and write the default back.
 */
#include "ComboBoxes.h"

#include "Dialogs.h"
#include "IntFromText.h"
#include "Operation.h"

#include <QComboBox>
#include <QLabel>

#include <limits>

qint32 GetIntFromComboBox(QComboBox* comboBox, qint32 minimum, qint32 maximum,
                          qint32 defaultValue) {
    TOperation op(__FILE__, "GetIntFromComboBox", __LINE__);
    qint32 value = defaultValue;
    // Starts as true, so the default is used unless the range test below is reached. An empty text
    // keeps defaultValue, which is tested against the limits like any other number.
    bool problem = true;
    op.Run(__LINE__, [&] {
        const QString text = ComboBoxDisplayedText(comboBox);
        if (!text.isEmpty())
            value = IntFromText(text);
        problem = value < minimum || value > maximum;
    });
    if (problem) {
        ShowWarningBox(QStringLiteral("Integer value outside limits.\nIt will be set to "
                                      "default.\n    * Minimum = %1\n    * Maximum = %2\n"
                                      "    * Default = %3")
                           .arg(minimum)
                           .arg(maximum)
                           .arg(defaultValue));
        comboBox->setFocus();
        value = defaultValue;
        SetComboBoxText(comboBox, QString::number(defaultValue));
    }
    op.Report();
    return value;
}

qint32 GetIntFromComboBoxFullRange(QComboBox* comboBox) {
    return GetIntFromComboBox(comboBox, std::numeric_limits<qint32>::min(),
                              std::numeric_limits<qint32>::max(), 0);
}

// Tries text, then fallbackText, then the first item. With items "A" and "B", the text "X" and the
// fallback "b" select "B"; if both strings are empty, "A" is selected.
void SelectComboBoxItem(QComboBox* comboBox, const QString& text, const QString& fallbackText) {
    const QString wanted = text.isEmpty() ? fallbackText : text;
    int index = wanted.isEmpty() ? 0 : FindComboBoxItem(comboBox, wanted);
    if (index < 0 && !fallbackText.isEmpty())
        index = FindComboBoxItem(comboBox, fallbackText);
    comboBox->setCurrentIndex(index < 0 ? 0 : index);
}

// Ignores case and returns the first match, so of two items that differ only in case the later one
// is never found.
int FindComboBoxItem(const QComboBox* comboBox, const QString& text) {
    for (int i = 0; i < comboBox->count(); ++i)
        if (comboBox->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ComboBoxDisplayedText(const QComboBox* comboBox) {
    if (comboBox->isEditable() || comboBox->currentIndex() >= 0)
        return comboBox->currentText();
    return comboBox->placeholderText();
}

void SetComboBoxText(QComboBox* comboBox, const QString& text) {
    if (comboBox->isEditable()) {
        comboBox->setEditText(text);
        return;
    }
    const int index = FindComboBoxItem(comboBox, text);
    if (index < 0)
        comboBox->setPlaceholderText(text);
    // For a missing text the index is -1, which clears the selection and lets the placeholder
    // appear.
    comboBox->setCurrentIndex(index);
}

QComboBox* NewDropDownList(const QString& objectName, const QStringList& items, QWidget* parent) {
    auto* comboBox = new QComboBox(parent);
    comboBox->setObjectName(objectName);
    comboBox->setEditable(false);
    comboBox->addItems(items);
    // Undoes the automatic selection of the first added item, so a new list starts with no choice.
    comboBox->setCurrentIndex(-1);
    comboBox->setMaxVisibleItems(16);
    return comboBox;
}

// Includes last only if the steps land on it: 0 to 10 by 4 gives 0, 4, 8. The step must be
// positive, or the loop does not end as intended; first above last gives an empty list.
QStringList NumberItems(int first, int last, int step) {
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

// Call it once per box, after the box has its final parent: each call adds another hidden label
// there.
void SetComboBoxCaption(QComboBox* comboBox, const QString& caption) {
    comboBox->setAccessibleName(caption);
    auto* label = new QLabel(caption, comboBox->parentWidget());
    label->setObjectName(comboBox->objectName() + QStringLiteral("Caption"));
    label->setBuddy(comboBox);
    label->hide();
}
