/*
 * Tests the message box helpers against TFakeDialogs, which stands in for the dialog service while
 * it exists, supplies the answer and records boxes and beeps. Once it is gone, the helpers must
 * cope without any service.
 */
#include "FakeDialogs.h"

#include <gtest/gtest.h>

namespace {
TEST(Dialogs, ResultsAndTheWarningBeepWhenNoBoxCanBeShown) {
    const struct {
        int answer; // what the box gave; 0: it could not be shown
        int result;
        bool yes;
        int warningBeeps;
    } cases[] = {
        {1, 1, true, 0}, {7, 7, false, 0}, {2, 2, false, 0}, {3, 2, false, 0}, {0, 2, false, 1}};
    for (const auto& c : cases) {
        TFakeDialogs dialogs;
        dialogs.answer = c.answer;
        EXPECT_EQ(ShowMessageBox(QString(), QString(), TMessageStyle::Plain), c.result);
        EXPECT_EQ(AskYesNo(QStringLiteral("Delete?")), c.yes) << c.answer;
        // Doubled because each case opens two boxes.
        EXPECT_EQ(dialogs.warningBeeps, 2 * c.warningBeeps) << c.answer;
        EXPECT_EQ(dialogs.boxes.last().title, QStringLiteral("Query"));
        EXPECT_EQ(dialogs.boxes.last().style, TMessageStyle::Question);
    }
    // The fakes went out of scope with the loop, so no service remains.
    ASSERT_EQ(DialogService(), nullptr);
    EXPECT_FALSE(AskYesNo(QStringLiteral("Delete?"))); // no service at all
}

TEST(Dialogs, BoxTitlesAndStyles) {
    TFakeDialogs dialogs;
    ShowInfoBox(QStringLiteral("i"));
    ShowWarningBox(QStringLiteral("w"));
    ShowErrorBox(QStringLiteral("e"));
    ASSERT_EQ(dialogs.boxes.size(), 3);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Message"));
    EXPECT_EQ(dialogs.boxes[0].style, TMessageStyle::Information);
    EXPECT_EQ(dialogs.boxes[1].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.boxes[1].style, TMessageStyle::Warning);
    EXPECT_EQ(dialogs.boxes[2].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.boxes[2].style, TMessageStyle::Error);
    EXPECT_EQ(dialogs.boxes[2].text, QStringLiteral("e"));
}
} // namespace
