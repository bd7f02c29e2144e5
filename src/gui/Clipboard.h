#pragma once

#include <QString>

// Puts text on the clipboard, or with append adds it to the end of the clipboard's text. An
// empty text warns "There is no text to copy to clipboard."; a failure is shown with
// failureMessage ("Failed to copy text to clipboard." when empty). Returns success.
bool CopyTextToClipboard(const QString& text, const QString& failureMessage, bool beep,
                         bool append);
