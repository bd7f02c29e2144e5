#pragma once

#include <QString>

// What the function status context needs from the error dialog.
class TErrorPresenter {
public:
    virtual ~TErrorPresenter() = default;
    // Returns true for either Okay button; sets *noMoreErrors (when given) for "no errors".
    virtual bool ShowError(const QString& caption, const QString& failureMessage,
                           const QString& report, bool* noMoreErrors) = 0;
    virtual int RecursionCounter() const = 0;
};

// The error dialog, or null while it does not exist.
extern TErrorPresenter* ErrorForm;
