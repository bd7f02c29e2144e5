/*
 * Checks that an open dialog accepts a typed name for which no file exists. AnswerOpenDialog
 * queues the answer first, then ChooseOpenFile blocks in its modal dialog, where the queued code
 * fills in the name and accepts.
 */
#include "QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Types the name into the open dialog's file name box and accepts it, once the dialog shows.
void AnswerOpenDialog(const QString& name, QString& title) {
    // The name is copied, but title is a reference, so the caller's string must live until the
    // dialog has been answered.
    QTimer::singleShot(0, [name, &title] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* edit =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            ADD_FAILURE() << "no file dialog with a file name box";
            // Closing whatever is modal ends the blocked call, so the test fails instead of
            // hanging.
            if (modal)
                modal->close();
            return;
        }
        title = dialog->windowTitle();
        edit->setText(name);
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept"); // the Open button
    });
}

TEST(QtFileDialogs, AnOpenDialogForAnyNameTakesAFileThatDoesNotExist) {
    QTemporaryDir dir;
    TQtFileDialogs dialogs;
    QString title;
    AnswerOpenDialog(QStringLiteral("abc"), title);
    // The suggested path holds the pattern *.csk as its name. The typed "abc" replaces it and
    // comes back without an added extension.
    EXPECT_EQ(dialogs.ChooseOpenFile(QStringLiteral("Skins"), QStringLiteral("*.csk"),
                                     dir.filePath(QStringLiteral("*.csk")),
                                     QStringLiteral("Load calendar skin"), TOpenFileName::Any),
              dir.filePath(QStringLiteral("abc")));
    EXPECT_EQ(title, QStringLiteral("Load calendar skin"));
}
} // namespace
