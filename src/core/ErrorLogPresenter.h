#pragma once

#include "ErrorPresenter.h"

// While it lives, failures shown go to the error log in place of the error dialog: when the
// session ends nobody is there to answer a dialog, and the logout would wait for ever.
class TErrorLogPresenter final : public TErrorPresenter {
public:
    explicit TErrorLogPresenter(QString logPath);
    ~TErrorLogPresenter() override;
    TErrorLogPresenter(const TErrorLogPresenter&) = delete;
    TErrorLogPresenter& operator=(const TErrorLogPresenter&) = delete;

    // Writes the entry the dialog's "Log" button would write; true, as if confirmed.
    bool ShowError(const QString& caption, const QString& failureMessage, const QString& report,
                   bool* noMoreErrors) override;
    int RecursionCounter() const override { return 0; }

private:
    QString m_logPath;
    TErrorPresenter* m_previous;
};
