// The stock colours dialog where no window can be shown: a program without a widget application.
#include "ColorDialog.h"
#include "FunStatContext.h"
#include "StockColors.h"

#include "FakeErrorPresenter.h"

#include <gtest/gtest.h>

TEST(ColorFormFailureTest, ADialogThatCannotBeShownIsReportedAndCountsAsACancel) {
    TFakeErrorPresenter errors;
    TColor colour = RGBColor(185, 110, 25);
    bool called = false;
    EXPECT_FALSE(ColorFormDialog(colour, [&](TColor) { called = true; }));
    EXPECT_EQ(colour, RGBColor(185, 110, 25));
    EXPECT_FALSE(called);
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].failureMessage, "Failed to show color dialog.");
    FunStatContext.Reset(fsPerfect);
}
