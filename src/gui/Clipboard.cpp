/*
 * Writes text to the system clipboard inside a TOperation, which collects a failure and shows it
 * after the attempt. Empty text is turned away with a warning before the operation starts.
 */
#include "Clipboard.h"

#include "Dialogs.h"
#include "Operation.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopyTextToClipboard(const QString& text, const QString& failureMessage, bool beep,
                         bool append) {
    if (text.isEmpty()) {
        ShowWarningBox(QStringLiteral("There is no text to copy to clipboard."));
        return false;
    }
    bool copied = false;
    TOperation op(__FILE__, "CopyTextToClipboard", __LINE__);
    op.Run(__LINE__, [&] {
        // QGuiApplication::clipboard() needs a GUI application object, so its presence is tested
        // first.
        QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::clipboard()
                                    : nullptr;
        if (!clipboard) {
            op.Fail(__LINE__, QStringLiteral("There is no clipboard."));
            return;
        }
        // Appending adds no separator: "ab" on the clipboard and "cd" as text give "abcd".
        clipboard->setText(append ? clipboard->text() + text : text);
        copied = true;
        if (beep)
            BeepDone();
    });
    op.Show(__LINE__, failureMessage.isEmpty() ? QStringLiteral("Failed to copy text to clipboard.")
                                               : failureMessage);
    return copied;
}
