#include "QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace {
QWidget* Owner() {
    return QApplication::activeWindow();
}

// "description (*.a *.b)": Qt separates the patterns of one filter by blanks.
QString QtFilter(const QString& description, const QString& filter) {
    return description + QStringLiteral(" (") + filter.split(u';', Qt::SkipEmptyParts).join(u' ') +
           u')';
}
} // namespace

QString TQtFileDialogs::ChooseDirectory(const QString& title) {
    return QFileDialog::getExistingDirectory(Owner(), title, QString(), QFileDialog::ShowDirsOnly);
}

QString TQtFileDialogs::ChooseOpenFile(const QString& description, const QString& filter,
                                       const QString& presetFile) {
    return QFileDialog::getOpenFileName(Owner(), QString(), presetFile,
                                        QtFilter(description, filter));
}

QString TQtFileDialogs::InputBox(const QString& caption, const QString& prompt,
                                 const QString& defaultText) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? answer : defaultText;
}
