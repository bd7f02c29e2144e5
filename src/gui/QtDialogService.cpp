/*
 * Shows messages as modal Qt boxes and turns the button pressed into a number for the caller. The
 * style picks both the icon and the buttons: a question offers Yes and No, the rest only OK.
 * MessageBox blocks until the box is closed.
 */
#include "QtDialogService.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon IconOf(TMessageStyle style) {
    switch (style) {
    case TMessageStyle::Information:
        return QMessageBox::Information;
    case TMessageStyle::Warning:
        return QMessageBox::Warning;
    case TMessageStyle::Error:
        return QMessageBox::Critical;
    case TMessageStyle::Question:
        return QMessageBox::Question;
    case TMessageStyle::Plain:
        break;
    }
    // Reached by the plain style and by a value outside the enumeration.
    return QMessageBox::NoIcon;
}
} // namespace

int TQtDialogService::MessageBox(const QString& title, const QString& text, TMessageStyle style) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0; // no widgets, no box
    const QMessageBox::StandardButtons buttons =
        style == TMessageStyle::Question ? QMessageBox::Yes | QMessageBox::No
                                         : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(IconOf(style), title, text, buttons);
    // File names and messages are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    // OK and Yes share 1, so a caller can test for agreement without regard to the style.
    case QMessageBox::Ok:
    case QMessageBox::Yes:
        return 1;
    case QMessageBox::No:
        return 7;
    default:
        return 2;
    }
}

void TQtDialogService::BeepDone() {
    QApplication::beep();
}

void TQtDialogService::BeepWarning() {
    QApplication::beep();
}
