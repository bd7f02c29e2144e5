#pragma once

#include "ErrorPresenter.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The modal error dialog that shows a failure message and its report. It counts the failures
// that arrive while it is open instead of opening again.
class TErrorForm final : public QDialog, public TErrorPresenter {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget* parent = nullptr);
    ~TErrorForm() override;

    bool ShowError(const QString& caption, const QString& failureMessage, const QString& report,
                   bool* noMoreErrors) override;
    int RecursionCounter() const override { return m_recursionCounter; }

    // Appends the memo's text to the error log; returns success.
    bool WriteLog();
    // The memo's text exactly as written to the log (CR LF line ends).
    const QString& MemoText() const { return m_memoText; }
    // The log file; "Errors.log" in the settings folder unless changed (tests).
    void SetLogPath(const QString& path) { m_logPath = path; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void TerminateButtonClick();
    void LogButtonClick();
    void HelpButtonClick();

    QPlainTextEdit* MainMemo;
    QPushButton* OkayButton;
    QPushButton* OkayNoErrorsButton;
    QPushButton* CancelButton;
    QPushButton* TerminateButton;
    QPushButton* LogButton;
    QPushButton* HelpButton;
    QLabel* RecursionLabel;

    int m_recursionCounter = 0;
    QString m_memoText;
    QString m_logPath;
};
