#pragma once

#include "FileDialogs.h"

// The file and input dialogs as QFileDialog and QInputDialog, owned by the active window.
class TQtFileDialogs final : public TFileDialogs {
public:
    QString ChooseDirectory(const QString& title) override;
    QString ChooseOpenFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title) override;
    QString ChooseSaveFile(const QString& description, const QString& filter,
                           const QString& presetFile, const QString& title) override;
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
};
