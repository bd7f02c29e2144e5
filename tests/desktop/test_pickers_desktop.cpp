// The colour panels dragged with the real mouse on a real X server (started by
// pickers_tests.sh): the drag goes through the X server's drag and drop like a user's.
#include "MainForm.h"

#include "CalendarPage.h"
#include "ColorPanel.h"
#include "StockColors.h"

#include "FakeDialogs.h"
#include "RunEventsUntil.h"
#include "WallpaperTestServices.h"

#include <QApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {
const TColor Ochre = RGBColor(185, 110, 25);

class PickersDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_control.Wallpaper().SuspendWallpaperBuild = false;
        QObject::connect(&m_control.Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_builds.append(reload); });
        auto* pages = m_form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        auto* calendarPages = m_form.findChild<QTabWidget*>(QStringLiteral("CalendarPageControl"));
        ASSERT_TRUE(pages && calendarPages);
        pages->setCurrentWidget(m_form.findChild<QWidget*>(QStringLiteral("CalendarTabSheet")));
        calendarPages->setCurrentWidget(m_form.findChild<QWidget*>(QStringLiteral("TabSheet4")));
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }

    TColorPanel* Panel(const char* name) const {
        auto* panel = m_form.findChild<TColorPanel*>(QString::fromLatin1(name));
        EXPECT_NE(panel, nullptr) << name;
        return panel;
    }

    static QPoint Centre(const QWidget* widget) {
        return widget->mapToGlobal(widget->rect().center());
    }

    // Presses the left button at the first point, moves the real pointer in small steps through
    // the others and lets go at the last, as a user's hand would; returns once xdotool has sent
    // it all.
    static void DragAlong(const std::vector<QPoint>& points) {
        QStringList arguments{QStringLiteral("mousemove"), QString::number(points[0].x()),
                              QString::number(points[0].y()), QStringLiteral("mousedown"),
                              QStringLiteral("1")};
        for (size_t i = 1; i < points.size(); ++i) {
            for (int step = 1; step <= 6; ++step) {
                const QPoint p = points[i - 1] + (points[i] - points[i - 1]) * step / 6;
                arguments << QStringLiteral("mousemove") << QString::number(p.x())
                          << QString::number(p.y());
            }
        }
        arguments << QStringLiteral("mouseup") << QStringLiteral("1");
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        // The drag runs its own event loop inside the event that starts it: keep events going.
        ASSERT_TRUE(RunEventsUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    TFakeDialogs m_dialogs;
    TProgramControl m_control;
    TMainForm m_form{m_control};
    TWallpaperTestServices m_services{m_control};
    QList<bool> m_builds;
};

TEST_F(PickersDesktopTest, ADragOntoAnAcceptingPanelCopiesTheColourAndRedrawsOnce) {
    TColorPanel* source = Panel("CalendarFrameBack5ColorPanel");
    TColorPanel* target = Panel("CalendarFrameBack1ColorPanel");
    SetPanelColor(source, Ochre);
    m_builds.clear();
    DragAlong({Centre(source), Centre(target)});
    EXPECT_TRUE(RunEventsUntil([&] { return target->Color() == Ochre; }));
    EXPECT_EQ(target->toolTip(), GetColorPanelHint(Ochre));
    EXPECT_EQ(source->Color(), Ochre);
    EXPECT_EQ(m_builds, QList<bool>{false});
}

TEST_F(PickersDesktopTest, ADropOnThePanelItselfIsRefused) {
    TColorPanel* source = Panel("CalendarFrameBack5ColorPanel");
    TColorPanel* back2 = Panel("CalendarFrameBack2ColorPanel");
    const TColor before = source->Color();
    SetPanelColor(back2, Ochre);
    m_builds.clear();
    // Out of the panel and back: the drag is on, and ends where it began.
    DragAlong({Centre(source), Centre(source) + QPoint(60, 0), Centre(source)});
    DragAlong({Centre(back2), Centre(source)});
    // The second drop proves the first drag was delivered and done.
    EXPECT_TRUE(RunEventsUntil([&] { return source->Color() == Ochre; }));
    EXPECT_NE(before, Ochre);
    EXPECT_EQ(m_builds, QList<bool>{false}) << "only the second drop redraws";
}
} // namespace
