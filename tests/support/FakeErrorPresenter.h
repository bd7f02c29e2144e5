/*
 * Takes the place of the global ErrorForm for its own lifetime, so that failures which would open
 * an error dialog land in a list the test can read.
 */
#pragma once

#include "ErrorPresenter.h"

#include <QList>

// Stands in for the error dialog: records every failure shown and answers with a chosen result.
class TFakeErrorPresenter final : public TErrorPresenter {
public:
    struct Shown {
        QString caption;
        QString failureMessage;
        QString report;
    };

    TFakeErrorPresenter() : m_previous(ErrorForm) { ErrorForm = this; }
    ~TFakeErrorPresenter() override { ErrorForm = m_previous; }

    bool ShowError(const QString& caption, const QString& failureMessage, const QString& report,
                   bool* noMoreErrors) override {
        shown.append({caption, failureMessage, report});
        // The pointer may be null, for a caller that offers no such choice; the answer is then
        // dropped.
        if (noMoreErrors)
            *noMoreErrors = noMoreErrorsAnswer;
        return result;
    }
    int RecursionCounter() const override { return recursionCounter; }

    QList<Shown> shown;
    bool result = true;
    bool noMoreErrorsAnswer = false;
    int recursionCounter = 0;

private:
    TErrorPresenter* m_previous;
};
