/*
 * Forwards requests for a directory, file, text or colour to the installed dialog service, and
 * answers as if cancelled when there is none.
 */
#include "FileDialogs.h"

namespace {
TFileDialogs* g_dialogs = nullptr;
}

// The pointer is stored without taking ownership, so the service must outlive its installation.
// Returning the previous one lets a caller put it back afterwards.
TFileDialogs* SetFileDialogs(TFileDialogs* dialogs) {
    TFileDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

QString ChooseDirectory(const QString& title, const QString& startDirectory) {
    return g_dialogs ? g_dialogs->ChooseDirectory(title, startDirectory) : QString();
}

QString ChooseOpenFile(const QString& description, const QString& filter, const QString& presetFile,
                       const QString& title, TOpenFileName name) {
    return g_dialogs ? g_dialogs->ChooseOpenFile(description, filter, presetFile, title, name)
                     : QString();
}

QString ChooseSaveFile(const QString& description, const QString& filter, const QString& presetFile,
                       const QString& title) {
    return g_dialogs ? g_dialogs->ChooseSaveFile(description, filter, presetFile, title)
                     : QString();
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText) {
    return g_dialogs ? g_dialogs->InputBox(caption, prompt, defaultText) : defaultText;
}

// Without a service, colour is left as it was.
bool ChooseColor(TColor& colour) {
    return g_dialogs && g_dialogs->ChooseColor(colour);
}
