/*
 * Checks the functions that move the state of widgets to and from a stored text list. Reading
 * tests build a list from literal lines under the section Main, apply it to a widget and look at
 * the widget. Writing tests go the other way, from a widget into an empty list, and compare its
 * bytes or a value read back. The widgets keep their state between steps, so the order of the
 * calls within a test matters.
 */
#include "StoredControls.h"

#include "StoredTextList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
const QString S = QStringLiteral("Main");

// Puts the section line first, so callers pass key lines alone and look them up under S.
TStoredTextList ListWith(const QByteArray& lines) {
    TStoredTextList list(QString{});
    list.FromBytes("[Main]\n" + lines);
    return list;
}

TEST(StoredControlsTest, CheckBoxes) {
    const TStoredTextList list = ListWith("On=TRUE\nLower=true\n");
    QCheckBox box;
    ReadCheckBoxSTL(list, S, QStringLiteral("On"), &box);
    EXPECT_TRUE(box.isChecked());
    ReadCheckBoxSTL(list, S, QStringLiteral("Missing"), &box);
    EXPECT_TRUE(box.isChecked()) << "a missing key keeps the box's state";
    // The box is still checked here, so the false result comes from the read: lower-case "true"
    // doesn't count as TRUE.
    ReadCheckBoxSTL(list, S, QStringLiteral("Lower"), &box);
    EXPECT_FALSE(box.isChecked());

    TStoredTextList written(QString{});
    WriteCheckBoxSTL(written, S, QStringLiteral("A"), &box);
    box.setChecked(true);
    WriteCheckBoxSTL(written, S, QStringLiteral("B"), &box);
    // Both keys land in one section in the order written, with CR LF line ends and a blank line
    // after the section.
    EXPECT_EQ(written.ToBytes(), QByteArray("[Main]\r\nA=FALSE\r\nB=TRUE\r\n\r\n"));
}

TEST(StoredControlsTest, ComboBoxSelectsTheMatchingItemOrTheFirst) {
    const TStoredTextList list = ListWith("Lower=w\nDigit=1\nEmpty=\n");
    QComboBox hotkey;
    for (char c = 'A'; c <= 'Z'; ++c)
        hotkey.addItem(QString(QLatin1Char(c)));
    const struct {
        // Stored "w" finds item W whatever its case. "1" matches no item and selects the first, A.
        // An empty or missing value takes the default, W.
        const char* key;
        const char* shown;
    } cases[] = {{"Lower", "W"}, {"Digit", "A"}, {"Empty", "W"}, {"Missing", "W"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Index 5 is F, which no case expects, so a read that changed nothing would show up.
        hotkey.setCurrentIndex(5);
        ReadComboBoxSTL(list, S, QString::fromLatin1(c.key), QStringLiteral("W"), &hotkey);
        EXPECT_EQ(hotkey.currentText(), QString::fromLatin1(c.shown));
    }

    QComboBox editable;
    editable.setEditable(true);
    editable.addItem(QStringLiteral("A"));
    // An editable box can show text outside its items, so "1" stays instead of falling back to A.
    ReadComboBoxSTL(list, S, QStringLiteral("Digit"), QStringLiteral("W"), &editable);
    EXPECT_EQ(editable.currentText(), QStringLiteral("1"));

    TStoredTextList written(QString{});
    // Counting from A at 0, index 22 is W.
    hotkey.setCurrentIndex(22);
    WriteComboBoxSTL(written, S, QStringLiteral("Hotkey"), &hotkey);
    EXPECT_EQ(written.ReadString(S, QStringLiteral("Hotkey"), QString()), QStringLiteral("W"));
}

TEST(StoredControlsTest, FormPositionStaysOnThePrimaryWorkArea) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const int insideX = work.left() + 10;
    const int insideY = work.top() + 20;
    // One pixel past nine tenths of the width: a work area 1000 wide gives 901.
    const int outsideX = static_cast<int>(0.9 * work.width()) + 1;
    const TStoredTextList list = ListWith(
        QStringLiteral("X=%1\nY=%2\nFar=%3\n").arg(insideX).arg(insideY).arg(outsideX).toLatin1());
    QWidget form;
    form.resize(200, 100);
    ReadFormPositionSTL(list, S, QStringLiteral("X"), &form, QStringLiteral("Y"));
    EXPECT_EQ(form.pos(), QPoint(insideX, insideY));
    EXPECT_EQ(form.size(), QSize(200, 100));
    ReadFormPositionSTL(list, S, QStringLiteral("Far"), &form, QStringLiteral("Y"));
    // The two coordinates are judged apart: the far x falls back to the left edge, while y keeps
    // its stored value.
    EXPECT_EQ(form.pos(), QPoint(work.left(), insideY));

    TStoredTextList written(QString{});
    // Different offsets for x and y would reveal swapped keys.
    form.move(work.left() + 7, work.top() + 9);
    WriteFormPositionSTL(written, S, QStringLiteral("XPos"), &form, QStringLiteral("YPos"));
    EXPECT_EQ(written.ToBytes(), QStringLiteral("[Main]\r\nXPos=%1\r\nYPos=%2\r\n\r\n")
                                     .arg(work.left() + 7)
                                     .arg(work.top() + 9)
                                     .toLatin1());
}
} // namespace
