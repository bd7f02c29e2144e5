#pragma once

#include <QString>

// Tests of the thread's last system error (errno). Callers clear errno right before the call
// they check.
bool LastErrorFailed();
bool LastErrorFailedOnOpen();
bool SearchEnded(int code);
QString SystemErrorDescription(quint32 code);
