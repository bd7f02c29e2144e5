/*
 * Sends message boxes and beeps to the one installed dialog service. All the boxes pass through
 * ShowMessageBox, which settles what happens when no box can be shown.
 */
#include "Dialogs.h"

namespace {
// Not owned: nothing here deletes it, so whoever installs a service must keep it alive until it is
// replaced.
TDialogService* g_service = nullptr;
}

TDialogService* SetDialogService(TDialogService* service) {
    TDialogService* previous = g_service;
    g_service = service;
    return previous;
}

TDialogService* DialogService() {
    return g_service;
}

int ShowMessageBox(const QString& title, const QString& text, TMessageStyle style) {
    const int result = g_service ? g_service->MessageBox(title, text, style) : 0;
    // Without a service, or when it shows nothing, the answer is 2, so AskYesNo returns false and
    // a question nobody saw is never taken as agreed.
    if (result == 0) { // no box could be shown at all
        BeepWarning();
        return 2;
    }
    return result == 1 || result == 7 ? result : 2;
}

void ShowInfoBox(const QString& text) {
    ShowMessageBox(QStringLiteral("Message"), text, TMessageStyle::Information);
}

void ShowWarningBox(const QString& text) {
    ShowMessageBox(QStringLiteral("Warning"), text, TMessageStyle::Warning);
}

void ShowErrorBox(const QString& text) {
    ShowMessageBox(QStringLiteral("Error"), text, TMessageStyle::Error);
}

bool AskYesNo(const QString& text) {
    return ShowMessageBox(QStringLiteral("Query"), text, TMessageStyle::Question) == 1;
}

void BeepDone() {
    if (g_service)
        g_service->BeepDone();
}

void BeepWarning() {
    if (g_service)
        g_service->BeepWarning();
}
