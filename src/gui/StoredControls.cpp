/*
 * Carries the state of check boxes, combo boxes and window positions to and from a stored text
 * list, each under a section and key. Writers take what the control shows. Check box and position
 * readers start from the control's present state and set the result back, while the combo box
 * reader falls back on a text its caller gives.
 */
#include "StoredControls.h"

#include "ComboBoxes.h"
#include "StoredTextList.h"
#include "StoredValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WriteCheckBoxSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QCheckBox* checkBox) {
    WriteBoolSTL(list, section, key, checkBox->isChecked());
}

void ReadCheckBoxSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     QCheckBox* checkBox) {
    // Starts as the box's own state, so a value the reader leaves alone changes nothing on screen.
    bool checked = checkBox->isChecked();
    ReadBoolSTL(list, section, key, checked);
    checkBox->setChecked(checked);
}

void WriteComboBoxSTL(TStoredTextList& list, const QString& section, const QString& key,
                      const QComboBox* comboBox) {
    WriteTextSTL(list, section, key, ComboBoxDisplayedText(comboBox));
}

void ReadComboBoxSTL(const TStoredTextList& list, const QString& section, const QString& key,
                     const QString& defaultText, QComboBox* comboBox) {
    QString value = list.ReadString(section, key, defaultText);
    if (value.isEmpty())
        value = defaultText;
    if (comboBox->isEditable()) {
        // Changes only the text; the current index stays as it was.
        comboBox->setEditText(value);
        return;
    }
    const int index = FindComboBoxItem(comboBox, value);
    // No match gives a negative index, which would clear the selection, so item 0 is taken.
    comboBox->setCurrentIndex(index < 0 ? 0 : index);
}

void WriteFormPositionSTL(TStoredTextList& list, const QString& section, const QString& xKey,
                          const QWidget* form, const QString& yKey) {
    // pos() and the move() used when reading both count the window frame, so a stored position
    // does not drift.
    WriteFormPositionSTL(list, section, xKey, form->pos(), yKey);
}

void ReadFormPositionSTL(const TStoredTextList& list, const QString& section, const QString& xKey,
                         QWidget* form, const QString& yKey) {
    // Logical pixels, like the window's own position.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    QPoint position = form->pos();
    ReadFormPositionSTL(list, section, xKey, position, yKey, workArea);
    form->move(position);
}
