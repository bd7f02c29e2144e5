#pragma once

#include "Dialogs.h"

// Message boxes as QMessageBox, application-modal; both beeps are the system beep.
class TQtDialogService final : public TDialogService {
public:
    int MessageBox(const QString& title, const QString& text, TMessageStyle style) override;
    void BeepDone() override;
    void BeepWarning() override;
};
