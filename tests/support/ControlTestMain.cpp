#include "TemporaryHome.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// A gtest main for the program without its window: the cursor, the screen and fonts need a GUI
// application (off screen); saved options write the autostart entry into a temporary home.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TTemporaryHome home;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
