#pragma once

#include <QString>

// Tests of the thread's last system error (errno). Callers clear errno right before the call
// they check.

// True unless errno is 0, ENOMEM ("not enough storage") or EINTR ("request aborted").
bool LastErrorFailed();
// As LastErrorFailed, and EEXIST ("already exists") is no failure either.
bool LastErrorFailedOnOpen();
QString SystemErrorDescription(quint32 code);
