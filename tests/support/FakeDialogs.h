/*
 * Puts itself in as the program's dialog service on construction and gives the former one back on
 * destruction, so code under test runs through message boxes without waiting for a user.
 */
#pragma once

#include "Dialogs.h"

#include <QList>

// Records every message box and beep; answers questions with a chosen result.
class TFakeDialogs final : public TDialogService {
public:
    struct Box {
        QString title;
        QString text;
        TMessageStyle style;
    };

    TFakeDialogs() : m_previous(SetDialogService(this)) {}
    ~TFakeDialogs() override { SetDialogService(m_previous); }

    int MessageBox(const QString& title, const QString& text, TMessageStyle style) override {
        boxes.append({title, text, style});
        return answer;
    }
    void BeepDone() override { ++doneBeeps; }
    void BeepWarning() override { ++warningBeeps; }

    QList<Box> boxes;
    int answer = 1;
    int doneBeeps = 0;
    int warningBeeps = 0;

private:
    // Nested fakes must end in reverse order, or a stale service comes back.
    TDialogService* m_previous;
};
