/*
 * Checks the message boxes of TQtDialogService by driving them as a user would. The service is
 * installed as the current dialog service, and each case then calls ShowMessageBox, which holds
 * the test until its box closes. A timer queued beforehand runs inside that wait, copies the box's
 * properties into locals and presses a button. The locals are compared once the call has returned.
 */
#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
TEST(QtDialogService, BoxesHaveTheirTitleIconButtonsAndResult) {
    TQtDialogService service;
    // The earlier service is kept and put back at the end, because this one lives on the test's
    // stack.
    TDialogService* previous = SetDialogService(&service);
    const struct {
        TMessageStyle style;
        const char* title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press; // NoButton: Escape
        int result;
    } cases[] = {
        {TMessageStyle::Plain, "Error", QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, 1},
        {TMessageStyle::Information, "Message", QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok, 1},
        {TMessageStyle::Warning, "Warning", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
         1},
        {TMessageStyle::Error, "Error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, 1},
        {TMessageStyle::Question, "Query", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1},
        {TMessageStyle::Question, "Query", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 7},
    };
    for (const auto& c : cases) {
        // The tag and the ampersand make the text sensitive to markup handling: the first case
        // must come back as "<b>Error</b> & more", letter for letter.
        const QString text = QStringLiteral("<b>%1</b> & more").arg(c.title);
        QString title, shownText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // Starts at a value other than the expected PlainText, so the check below can't pass
        // unless the timer's code ran.
        Qt::TextFormat format = Qt::AutoText;
        // Must be queued before ShowMessageBox, which doesn't return while the box is open.
        // Capturing by reference works because the locals outlive that call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            shownText = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            format = box->textFormat();
            // The click closes the box and decides the result: Yes gives 1 and No gives 7.
            box->button(c.press)->click();
        });
        EXPECT_EQ(ShowMessageBox(QString::fromLatin1(c.title), text, c.style), c.result) << c.title;
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(format, Qt::PlainText); // names are never read as markup
        EXPECT_EQ(icon, c.icon) << c.title;
        EXPECT_EQ(buttons, c.buttons) << c.title;
    }
    SetDialogService(previous);
}
} // namespace
