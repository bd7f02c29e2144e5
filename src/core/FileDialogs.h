#pragma once

#include "ColorValue.h"

#include <QString>

// Whether an open dialog takes only an existing file or any name typed (a file to create or an
// empty one to load).
enum class TOpenFileName { Existing, Any };

// The modal dialogs that ask the user for a directory, a file, a line of text or a colour,
// provided by the user interface (or a fake in tests).
class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // The chosen directory; empty when cancelled. startDirectory: where the dialog opens; empty
    // for the dialog's own choice.
    virtual QString ChooseDirectory(const QString& title, const QString& startDirectory) = 0;
    // The chosen file; empty when cancelled. filter: ";"-separated wildcard patterns shown
    // under description; presetFile: the file name the dialog starts with (a wildcard name
    // shows its directory); title: empty for the platform's own.
    virtual QString ChooseOpenFile(const QString& description, const QString& filter,
                                   const QString& presetFile, const QString& title,
                                   TOpenFileName name) = 0;
    // As ChooseOpenFile, for a file to write; an existing file is taken without a question.
    virtual QString ChooseSaveFile(const QString& description, const QString& filter,
                                   const QString& presetFile, const QString& title) = 0;
    // The answer; defaultText when cancelled.
    virtual QString InputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // The system colour dialog, starting from colour; false when cancelled.
    virtual bool ChooseColor(TColor& colour) = 0;
};

// Installs the service (null: every dialog counts as cancelled). Returns the previous.
TFileDialogs* SetFileDialogs(TFileDialogs* dialogs);

QString ChooseDirectory(const QString& title, const QString& startDirectory = QString());
QString ChooseOpenFile(const QString& description, const QString& filter, const QString& presetFile,
                       const QString& title = QString(),
                       TOpenFileName name = TOpenFileName::Existing);
QString ChooseSaveFile(const QString& description, const QString& filter, const QString& presetFile,
                       const QString& title = QString());
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText);
bool ChooseColor(TColor& colour);
