#include "Application.h"

#include <gtest/gtest.h>

// The desktop finds the menu entry, and with it the icon and name, of the program's windows.
TEST(Application, NamesItsDesktopEntry) {
    ASSERT_NE(qobject_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.tapestrymix.Tapestrymix"));
}
