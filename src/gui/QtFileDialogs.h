/*
 * Declares the Qt version of the program's file, text and colour dialogs. It holds no state, so
 * the calls need no particular order.
 */
#pragma once

#include "FileDialogs.h"

// The dialogs as QFileDialog, QInputDialog and QColorDialog, owned by the active window.
class TQtFileDialogs final : public TFileDialogs {
public:
    QString ChooseDirectory(const QString& title, const QString& startDirectory) override;
    QString ChooseOpenFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title,
                           TOpenFileName name) override;
    QString ChooseSaveFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title) override;
    // Returns defaultText when cancelled.
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    // The colour passed in is also the one the dialog starts with.
    bool ChooseColor(TColor& colour) override;
};
