#pragma once

#include <QString>

enum class TMessageStyle { Plain, Information, Warning, Error, Question };

// Message boxes and beeps, provided by the user interface (or a fake in tests).
class TDialogService {
public:
    virtual ~TDialogService() = default;
    // Returns 1 for OK or Yes, 7 for No, 2 for anything else, 0 when no box could be shown.
    virtual int MessageBox(const QString& title, const QString& text, TMessageStyle style) = 0;
    virtual void BeepDone() = 0;
    virtual void BeepWarning() = 0;
};

// Installs the service (null: boxes cannot be shown, beeps are silent). Returns the previous.
TDialogService* SetDialogService(TDialogService* service);
TDialogService* DialogService();

int ShowMessageBox(const QString& title, const QString& text, TMessageStyle style);
void ShowInfoBox(const QString& text);
void ShowWarningBox(const QString& text);
void ShowErrorBox(const QString& text);
bool AskYesNo(const QString& text);
void BeepDone();
void BeepWarning();
