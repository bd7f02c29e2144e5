/*
 * Shows a failure and its report in a modal dialog and tells the caller how the user closed it.
 * ShowError fills the memo and blocks in exec; failures arriving through that nested event loop
 * call ShowError again and are just counted. m_recursionCounter tells the two cases apart: 0 while
 * idle, 1 for the failure on screen, higher for each further one. The buttons close with distinct
 * result codes, write the memo's text to the log, open the help file or end the process.
 */
#include "ErrorForm.h"

#include "DesignedSize.h"
#include "Dialogs.h"
#include "ErrorLog.h"
#include "HelpFile.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
// How the dialog was closed; anything else (Cancel, Escape, the close box) is Rejected.
constexpr int ClosedWithOkay = 1;
// These codes differ from QDialog::Rejected, which is 0, so ShowError can tell the ways of closing
// apart.
constexpr int ClosedWithYes = 6;

const QString RecursionPrefix = QStringLiteral("Recursive attempts = ");

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TErrorForm::TErrorForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      MainMemo(new QPlainTextEdit(this)),
      OkayButton(MakeButton(QStringLiteral("OkayButton"), QStringLiteral("&Okay"), this)),
      OkayNoErrorsButton(MakeButton(QStringLiteral("OkayNoErrorsButton"),
                                    QStringLiteral("O&kay (no errors)"), this)),
      CancelButton(MakeButton(QStringLiteral("CancelButton"), QStringLiteral("&Cancel"), this)),
      TerminateButton(MakeButton(QStringLiteral("TerminateButton"),
                                 QStringLiteral("&Terminate application immediately"), this)),
      LogButton(MakeButton(QStringLiteral("LogButton"), QStringLiteral("&Log"), this)),
      HelpButton(MakeButton(QStringLiteral("HelpButton"), QStringLiteral("&Help"), this)),
      RecursionLabel(new QLabel(RecursionPrefix + QStringLiteral("None"), this)),
      m_logPath(GetErrorLogPath()) {
    setObjectName(QStringLiteral("ErrorForm"));
    setWindowTitle(QStringLiteral("Error"));
    MainMemo->setObjectName(QStringLiteral("MainMemo"));
    MainMemo->setReadOnly(true);
    MainMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RecursionLabel->setObjectName(QStringLiteral("RecursionLabel"));

    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(RecursionLabel, 1);
    infoRow->addWidget(LogButton);
    infoRow->addWidget(HelpButton);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(OkayButton);
    closeRow->addWidget(OkayNoErrorsButton);
    closeRow->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MainMemo, 1);
    layout->addLayout(infoRow);
    layout->addWidget(TerminateButton);
    layout->addLayout(closeRow);
    new TDesignedSize(this, QSize(340, 265));

    connect(OkayButton, &QPushButton::clicked, this, [this] { done(ClosedWithOkay); });
    connect(OkayNoErrorsButton, &QPushButton::clicked, this, [this] { done(ClosedWithYes); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(TerminateButton, &QPushButton::clicked, this, [this] { TerminateButtonClick(); });
    connect(LogButton, &QPushButton::clicked, this, [this] { LogButtonClick(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });

    // Exceptions escaping event handlers reach TFunStatContext::OnApplicationException
    // through TApplication::notify.
    ErrorForm = this;
}

TErrorForm::~TErrorForm() {
    // Another instance's registration stays.
    if (ErrorForm == this)
        ErrorForm = nullptr;
}

bool TErrorForm::ShowError(const QString& caption, const QString& failureMessage,
                           const QString& report, bool* noMoreErrors) {
    // This stands when exec is never reached or an exception is thrown, so both count as not
    // confirmed.
    int closedWith = QDialog::Rejected;
    try {
        setWindowTitle(caption);
        if (m_recursionCounter > 0) {
            // Already on screen: the first failure stays, only the attempt is counted.
            ++m_recursionCounter;
            // The first failure is no repeat: a second one raises the counter to 2 and the label
            // shows 1.
            RecursionLabel->setText(RecursionPrefix + QString::number(m_recursionCounter - 1));
            if (noMoreErrors)
                *noMoreErrors = false;
            // A nested call returns at once, without waiting for an answer from the user.
            return true;
        }
        m_recursionCounter = 1;
        RecursionLabel->setText(RecursionPrefix + QStringLiteral("None"));
        m_memoText = ErrorMemoText(failureMessage, report);
        // The replacement changes the string in place, so it works on a copy: m_memoText keeps its
        // CR LF line ends for WriteLog.
        QString shown = m_memoText;
        MainMemo->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (!isVisible()) {
            setAttribute(Qt::WA_Moved, false); // centred over the main window at every show
            closedWith = exec();
        }
    } catch (...) {
    }
    // Runs after an exception too; a counter left above 0 would turn every later failure into a
    // nested one that is never shown.
    m_recursionCounter = 0;
    if (noMoreErrors)
        *noMoreErrors = closedWith == ClosedWithYes;
    return closedWith == ClosedWithOkay || closedWith == ClosedWithYes;
}

bool TErrorForm::WriteLog() {
    return WriteErrorLog(m_logPath, m_memoText);
}

void TErrorForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Losing activation sends the same event, so the window's state is checked as well.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TErrorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TErrorForm::FormActivate() {
    // Each showing or activation puts the focus back on Okay, whichever button had it before.
    OkayButton->setFocus(Qt::ActiveWindowFocusReason);
}

void TErrorForm::TerminateButtonClick() {
    // Ends the process at once with status 1: no destructors or exit handlers run.
    std::_Exit(1);
}

void TErrorForm::LogButtonClick() {
    if (WriteLog())
        BeepDone();
}

void TErrorForm::HelpButtonClick() {
    const QString path = GetHelpFile();
    // Without the file a click does nothing.
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
