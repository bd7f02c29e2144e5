#include "Application.h"

#include "TemporaryHome.h"

#include <gtest/gtest.h>

// A gtest main with the program's own application object, so that exceptions escaping event
// handlers take the program's road. Widgets are drawn off screen unless told otherwise.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TTemporaryHome home;
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
