/*
 * Drives a TActionLabel with key, mouse and accessibility events and counts its clicked signals.
 * The fixture puts the label after a line edit in one layout, so focus has a place to start from
 * and to stay in. The count in m_clicked runs on through a test, so each expected number is a
 * running total.
 */
#include "ActionLabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
class ActionLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_label);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        m_edit->setFocus();
    }

    // The layout makes the window the parent of both widgets, which go with it. Being declared
    // last, the spy must stay below m_label, from which it is built.
    QWidget m_window;
    QLineEdit* m_edit = new QLineEdit;
    TActionLabel* m_label =
        new TActionLabel(QStringLiteral("NextWallpaperLabel"), QStringLiteral("Next"));
    QSignalSpy m_clicked{m_label, &TActionLabel::clicked};
};

TEST_F(ActionLabelTest, TabReachesItAndEnterOrSpaceActivatesIt) {
    QTest::keyClick(m_edit, Qt::Key_Tab);
    ASSERT_TRUE(m_label->hasFocus());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(m_label, key);
    QTest::keyClick(m_label, Qt::Key_A);
    QTest::keyPress(m_label, Qt::Key_Space); // held down: one press, however long
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(m_label, &repeat);
    // Return, Enter and Space give three, A none, and the held Space one for its press and none
    // for the repeat: 3 + 0 + 1 + 0.
    EXPECT_EQ(m_clicked.count(), 4);

    QTest::mouseClick(m_label, Qt::LeftButton);
    EXPECT_EQ(m_clicked.count(), 5);
    // Focus must leave the label first, or the click could not show whether it takes it.
    m_edit->setFocus();
    QTest::mouseClick(m_label, Qt::LeftButton);
    EXPECT_TRUE(m_edit->hasFocus()) << "a click takes no focus";
}

TEST_F(ActionLabelTest, ScreenReadersSeeALinkThatCanBePressed) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Next");
    EXPECT_TRUE(accessible->state().focusable);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_clicked.count(), 1);
}
} // namespace
