/*
 * Asks the user for directories, files, a line of text or a colour through Qt's dialogs. Each call
 * blocks until its dialog closes and keeps nothing afterwards. The file methods share two helpers,
 * which turn the program's filter and preset name into the forms Qt expects. Cancelling gives an
 * empty string for paths, the default for text and false for a colour.
 */
#include "QtFileDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

namespace {
// Null when no window of the program is active; the dialog then simply has no parent.
QWidget* Owner() {
    return QApplication::activeWindow();
}

// "description (*.a *.b)": Qt separates the patterns of one filter by blanks.
QString QtFilter(const QString& description, const QString& filter) {
    // "Pictures" with "*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)". Empty parts are dropped, so
    // a trailing semicolon does no harm.
    return description + QStringLiteral(" (") + filter.split(u';', Qt::SkipEmptyParts).join(u' ') +
           u')';
}

// A wildcard file name such as "*.csk" only says where to look; the filter lists the files.
QString StartPath(const QString& presetFile) {
    const QFileInfo info(presetFile);
    if (info.fileName().contains(u'*') || info.fileName().contains(u'?'))
        return info.path();
    return presetFile;
}
} // namespace

QString TQtFileDialogs::ChooseDirectory(const QString& title, const QString& startDirectory) {
    return QFileDialog::getExistingDirectory(Owner(), title, startDirectory,
                                             QFileDialog::ShowDirsOnly);
}

QString TQtFileDialogs::ChooseOpenFile(const QString& description, const QString& filter,
                                       const QString& presetFile, const QString& title,
                                       TOpenFileName name) {
    if (name == TOpenFileName::Existing)
        return QFileDialog::getOpenFileName(Owner(), title, StartPath(presetFile),
                                            QtFilter(description, filter));
    // The desktops' own open dialogs insist on an existing file; Qt's takes any name.
    QFileDialog dialog(Owner(), title, StartPath(presetFile), QtFilter(description, filter));
    dialog.setObjectName(QStringLiteral("OpenAnyFileDialog"));
    // Must stay together with AnyFile below, or a name that does not exist yet could be refused.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TQtFileDialogs::ChooseSaveFile(const QString& description, const QString& filter,
                                       const QString& presetFile, const QString& title) {
    // Qt's overwrite question is turned off, so the name of an existing file comes back without a
    // warning.
    return QFileDialog::getSaveFileName(Owner(), title, StartPath(presetFile),
                                        QtFilter(description, filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString TQtFileDialogs::InputBox(const QString& caption, const QString& prompt,
                                 const QString& defaultText) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled box and an unchanged text look the same to the caller, but an emptied text that
    // was accepted is returned as empty.
    return ok ? answer : defaultText;
}

bool TQtFileDialogs::ChooseColor(TColor& colour) {
    const QColor chosen = QColorDialog::getColor(
        QColor(ColorRed(colour), ColorGreen(colour), ColorBlue(colour)), Owner());
    // Qt reports a cancelled dialog as an invalid colour; the caller's value is then left
    // untouched.
    if (!chosen.isValid())
        return false;
    colour = RGBColor(chosen.red(), chosen.green(), chosen.blue());
    return true;
}
