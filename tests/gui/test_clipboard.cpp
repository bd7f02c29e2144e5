/*
 * Runs CopyTextToClipboard on the application's clipboard while a fake records message boxes and
 * beeps.
 */
#include "Clipboard.h"

#include "FakeDialogs.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {
TEST(ClipboardTest, ReplacesOrAppendsAndWarnsOnEmptyText) {
    TFakeDialogs dialogs;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("old"));

    EXPECT_FALSE(CopyTextToClipboard(QString(), QString(), true, false));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, "There is no text to copy to clipboard.");
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Warning);
    EXPECT_EQ(clipboard->text(), "old");
    EXPECT_EQ(dialogs.doneBeeps, 0);

    // The refused call left "old" in place, so this one, with false and true, gives "old more".
    // The next, with true and false, replaces that and brings the only beep.
    EXPECT_TRUE(CopyTextToClipboard(QStringLiteral(" more"), QString(), false, true));
    EXPECT_EQ(clipboard->text(), "old more");
    EXPECT_EQ(dialogs.doneBeeps, 0);
    EXPECT_TRUE(CopyTextToClipboard(QStringLiteral("new"), QString(), true, false));
    EXPECT_EQ(clipboard->text(), "new");
    EXPECT_EQ(dialogs.doneBeeps, 1);
    EXPECT_EQ(dialogs.boxes.size(), 1);
}
} // namespace
