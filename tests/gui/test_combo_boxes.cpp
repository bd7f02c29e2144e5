/*
 * Reads integers out of real Qt combo boxes, selects items by text and finds menu entries by tag,
 * checking the result and often the widget's state afterwards. A TFakeDialogs on the stack
 * collects the warnings, so a test can count them and compare their text. Conversion errors also
 * land in the global FunStatContext, which outlives a test; code that provokes one resets it to
 * fsPerfect before going on, or a later status check would see the old error.
 */
#include "ComboBoxes.h"

#include "FakeDialogs.h"
#include "FunStatContext.h"
#include "MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Both ends are included: Steps(5, 95, 5) yields "5", "10" and so on up to "95", 19 items. The
// step must be positive or the loop does not end.
QStringList Steps(int from, int to, int step) {
    QStringList items;
    for (int i = from; i <= to; i += step)
        items.append(QString::number(i));
    return items;
}

// The index is set after the items because filling an empty combo box selects its first one;
// passing -1 then clears that selection. The caller owns the box, which has no parent.
std::unique_ptr<QComboBox> Box(const QStringList& items, int current = 0) {
    auto box = std::make_unique<QComboBox>();
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

QString LimitsWarning(const char* minimum, const char* maximum, const char* defaultValue) {
    return QStringLiteral("Integer value outside limits.\nIt will be set to default.\n"
                          "    * Minimum = %1\n    * Maximum = %2\n    * Default = %3")
        .arg(QLatin1String(minimum), QLatin1String(maximum), QLatin1String(defaultValue));
}

TEST(GetIntFromComboBoxTest, ReadsTheNumberShown) {
    TFakeDialogs dialogs;
    auto box = Box({QStringLiteral("-1"), QStringLiteral("100"), QStringLiteral("$10")});
    EXPECT_EQ(GetIntFromComboBox(box.get(), -1, 1000, 300), -1);
    box->setCurrentIndex(2);
    // A leading $ marks hexadecimal, so "$10" reads as 16.
    EXPECT_EQ(GetIntFromComboBox(box.get(), -1, 1000, 300), 16);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(FunStatContext.Status, fsPerfect);

    auto empty = Box({});
    EXPECT_EQ(GetIntFromComboBoxFullRange(empty.get()), 0) << "an empty box gives the default";
    auto unselected = Box({QStringLiteral("5")}, -1);
    EXPECT_EQ(GetIntFromComboBoxFullRange(unselected.get()), 0);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST(GetIntFromComboBoxTest, OutOfRangeWarnsAndResetsTheBox) {
    TFakeDialogs dialogs;
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("250")});
    box->setCurrentIndex(2);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus starts on another widget in an active window, so that the last check can only pass
    // if the warning path moved it to the box.
    other->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(box->hasFocus());

    // 250 exceeds the maximum of 100: the call returns the default 50 and, as "50" is an item,
    // selects it at index 1.
    EXPECT_EQ(GetIntFromComboBox(box, 0, 100, 50), 50);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, LimitsWarning("0", "100", "50"));
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Warning);
    EXPECT_EQ(box->currentText(), QStringLiteral("50"));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(FunStatContext.Status, fsPerfect) << "a range problem is no conversion error";
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
}

TEST(GetIntFromComboBoxTest, TextThatIsNoNumberShowsTheDefaultAsPlaceholder) {
    TFakeDialogs dialogs;
    auto box = Box({QStringLiteral("Direct scaling"), QStringLiteral("5")});
    EXPECT_EQ(GetIntFromComboBoxFullRange(box.get()), 0);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, LimitsWarning("-2147483648", "2147483647", "0"));
    EXPECT_EQ(FunStatContext.RaiseFunction, QStringLiteral("GetIntFromComboBox"));
    EXPECT_EQ(FunStatContext.Description,
              QStringLiteral("Unhandled exception: 'Direct scaling' is not a valid integer value"));
    FunStatContext.Reset(fsPerfect);

    // "0" is no item: nothing is selected and the box shows the default as its placeholder.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->count(), 2) << "the list keeps only its own items";
    EXPECT_EQ(ComboBoxDisplayedText(box.get()), QStringLiteral("0"));
    EXPECT_EQ(GetIntFromComboBoxFullRange(box.get()), 0);
    EXPECT_EQ(dialogs.boxes.size(), 1) << "the default now passes without a message";

    box->setCurrentIndex(1);
    EXPECT_EQ(ComboBoxDisplayedText(box.get()), QStringLiteral("5"));

    auto editable = Box({QStringLiteral("1")});
    editable->setEditable(true);
    // An editable box takes the default as its edit text, although "7" is not an item.
    editable->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(GetIntFromComboBox(editable.get(), 0, 10, 7), 7);
    EXPECT_EQ(editable->currentText(), QStringLiteral("7"));
    FunStatContext.Reset(fsPerfect);
}

TEST(SelectComboBoxItemTest, SelectsByTextThenFallbackThenFirst) {
    const struct {
        const char* text;
        const char* fallback;
        const char* selected;
    } cases[] = {
        {"35", "", "35"}, {"33", "", "5"},   {"33", "50", "50"}, {"", "50", "50"},
        {"", "", "5"},    {"33", "44", "5"}, {"95", "50", "95"},
    };
    // Starts on "20", which no case expects, so a call that leaves the selection alone fails. "33"
    // is not an item: with fallback "50" it gives "50", with "44", also absent, the first item
    // "5".
    auto box = Box(Steps(5, 95, 5), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.fallback);
        SelectComboBoxItem(box.get(), QString::fromLatin1(c.text), QString::fromLatin1(c.fallback));
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.selected));
    }

    auto methods = Box({QStringLiteral("Direct scaling"), QStringLiteral("Balanced scaling")});
    SelectComboBoxItem(methods.get(), QStringLiteral("balanced SCALING"), QString());
    EXPECT_EQ(methods->currentIndex(), 1);

    auto empty = Box({});
    SelectComboBoxItem(empty.get(), QStringLiteral("5"), QStringLiteral("6"));
    EXPECT_EQ(empty->currentIndex(), -1);
}

TEST(FindMenuItemByTagTest, SkipsSeparatorsAndUntaggedEntries) {
    QMenu menu;
    QAction* untagged = menu.addAction(QStringLiteral("Normalize"));
    QAction* separator = menu.addSeparator();
    // The separator carries the wanted tag and comes first, so a search by data alone would return
    // it.
    separator->setData(70);
    QAction* eighty = menu.addAction(QStringLiteral("80"));
    eighty->setData(80);
    QAction* seventy = menu.addAction(QStringLiteral("70"));
    seventy->setData(70);
    QAction* again = menu.addAction(QStringLiteral("70 again"));
    again->setData(70);

    EXPECT_EQ(FindMenuItemByTag(&menu, 70), seventy);
    EXPECT_EQ(FindMenuItemByTag(&menu, 80), eighty);
    EXPECT_EQ(FindMenuItemByTag(&menu, 60), nullptr);
    // An action without data converts to 0, so looking for 0 must not return the untagged entry.
    EXPECT_EQ(FindMenuItemByTag(&menu, 0), nullptr) << untagged->text().toStdString();
}
} // namespace
