/*
 * Drives the calendar's position setting from the label click on the main form, through the modal
 * dialog, to the stored skin and the request for a new wallpaper. A TModalAction has to exist
 * before the click, because the click returns only after the dialog has closed; its function acts
 * on the dialog and must end it. The stored position is a fraction of the desktop area, so the
 * expected values are miniature pixels divided by its 200 × 147 size. Build requests are recorded
 * with their reload argument, which lets a test tell no request from one or several.
 */
#include "MainForm.h"

#include "ActionLabel.h"
#include "DesktopPositionDialog.h"

#include "FakeDialogs.h"
#include "ModalAction.h"
#include "WallpaperTestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
// A 1024 × 768 work area with margin 20: a 984 × 728 desktop area in a 200 × 147 box, where the
// calendar of a tenth of the area is 20 × 15.
class DesktopPositionTest : public ::testing::Test {
protected:
    // The program control comes first because the form and the services are built on it. The
    // signal is connected last, so changes made by the set-up itself are not recorded.
    void SetUp() override {
        m_control = std::make_unique<TProgramControl>();
        m_form = std::make_unique<TMainForm>(*m_control);
        m_services = std::make_unique<TWallpaperTestServices>(*m_control, QSize(1024, 768));
        Child<QComboBox>("DesktopMarginComboBox")->setCurrentText(QStringLiteral("20"));
        PlaceCalendar(0.7, 0.15);
        m_control->Wallpaper().SuspendWallpaperBuild = false;
        QObject::connect(&m_control->Wallpaper(), &TWallpaperControl::BuildRequested,
                         [this](bool reload) { m_builds.append(reload); });
    }
    // Releases the form and the services before the control they were given by reference.
    void TearDown() override {
        m_form.reset();
        EXPECT_EQ(DesktopPositionForm, nullptr) << "owned by the window";
        m_services.reset();
        m_control.reset();
    }

    template <class T> T* Child(const char* name) const {
        T* child = m_form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void ClickSetPosition() const {
        emit Child<TActionLabel>("CalendarSetDesktopPositionLabel")->clicked();
    }
    // Moves the mouse over the miniature (when moveTo is set) and clicks there.
    static void ClickBox(QWidget* dialog, std::optional<QPoint> moveTo) {
        auto* box = dialog->findChild<QWidget*>(QStringLiteral("PaintBox"));
        ASSERT_NE(box, nullptr);
        if (moveTo) {
            QMouseEvent move(QEvent::MouseMove, QPointF(*moveTo),
                             box->mapToGlobal(QPointF(*moveTo)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(box, &move);
        }
        // Without a move the click lands on (1, 1); a result elsewhere then shows that the click's
        // own point was not used.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, moveTo.value_or(QPoint(1, 1)));
    }
    QPointF Position() const {
        const TCalendarSkin& skin = m_control->Settings().CalendarSkin();
        return QPointF(skin.RectLeft, skin.RectTop);
    }
    void PlaceCalendar(double left, double top) {
        // Works on a copy and writes it back whole, so the other skin values keep what they had.
        TCalendarSkin skin = m_control->Settings().CalendarSkin();
        skin.RectLeft = left;
        skin.RectTop = top;
        m_control->Settings().SetCalendarSkin(skin);
    }

    TFakeDialogs m_dialogs;
    std::unique_ptr<TProgramControl> m_control;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TWallpaperTestServices> m_services;
    QList<bool> m_builds;
};

TEST_F(DesktopPositionTest, TheDialogShowsTheMiniatureOfTheDesktopArea) {
    TModalAction look([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Desktop position");
        EXPECT_GE(dialog->width(), 300);
        EXPECT_GE(dialog->height(), 330);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label15"))->text(),
                  "Move the mouse cursor over the box below and click to set the new position "
                  "(on the desktop) of the object");
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("PaintBoxPanel"))->size(),
                  QSize(200, 200));
        // The height is 200 * 728 / 984 = 147.97, cut to 147, and the top is (200 - 147) / 2 =
        // 26.5, cut to 26.
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("PaintBox"))->geometry(),
                  QRect(0, 26, 200, 147));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(),
                  "&Cancel");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(Child<TActionLabel>("CalendarSetDesktopPositionLabel")->isHidden());
    ClickSetPosition();
    ASSERT_TRUE(look.Ran);
    EXPECT_EQ(Position(), QPointF(0.7, 0.15)) << "Escape changes nothing";
    EXPECT_TRUE(m_builds.isEmpty());
}

TEST_F(DesktopPositionTest, AClickAtEachCornerStoresTheClampedFractionsAndRedrawsOnce) {
    // The 20 × 15 calendar must stay inside the 200 × 147 box, so its left edge stops at 200 - 20
    // = 180 and its top at 147 - 15 = 132. A mouse at (199, 146) therefore stores 180/200 = 0.9
    // and 132/147.
    const struct {
        QPoint mouse;
        QPointF position;
    } corners[] = {
        {QPoint(0, 0), QPointF(0, 0)},
        {QPoint(199, 0), QPointF(180 / 200.0, 0)},
        {QPoint(0, 146), QPointF(0, 132 / 147.0)},
        {QPoint(199, 146), QPointF(180 / 200.0, 132 / 147.0)},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.mouse.x() * 1000 + c.mouse.y());
        m_builds.clear();
        TModalAction click([&](QWidget* dialog) { ClickBox(dialog, c.mouse); });
        ClickSetPosition();
        ASSERT_TRUE(click.Ran);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(m_builds, QList<bool>{false});
    }

    // A click before any move uses the shape where it was last shown.
    PlaceCalendar(0.5, Position().y());
    // The 0.5 just stored is not taken up: the result is still 180/200, where the loop's last
    // corner left the shape.
    TModalAction click([](QWidget* dialog) { ClickBox(dialog, std::nullopt); });
    ClickSetPosition();
    EXPECT_EQ(Position(), QPointF(180 / 200.0, 132 / 147.0));
}

TEST_F(DesktopPositionTest, CancelChangesNothingAndAHiddenCalendarOnlyWarns) {
    TModalAction cancel([](QWidget* dialog) {
        auto* box = dialog->findChild<QWidget*>(QStringLiteral("PaintBox"));
        // Moves the shape first, so that Cancel has a pending change to discard.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), box->mapToGlobal(QPointF(50, 50)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    });
    ClickSetPosition();
    ASSERT_TRUE(cancel.Ran);
    EXPECT_EQ(Position(), QPointF(0.7, 0.15));
    EXPECT_TRUE(m_builds.isEmpty());

    Child<QCheckBox>("ShowCalendarCheckBox")->setChecked(false);
    // Drops whatever unchecking the box requested, so that the final check covers the click alone.
    m_builds.clear();
    // Closes a dialog that should not appear, so the test would fail instead of hanging.
    TModalAction none([](QWidget* dialog) { dialog->close(); });
    ClickSetPosition();
    EXPECT_FALSE(none.Ran) << "no dialog";
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].text, "The calendar is not displayed on the wallpaper.");
    EXPECT_EQ(m_dialogs.boxes[0].style, TMessageStyle::Warning);
    EXPECT_TRUE(m_builds.isEmpty());
}
} // namespace
