#pragma once

#include <QString>

// Tests of the thread's last system error (errno). Callers clear errno right before the call
// they check.

// True unless errno is 0, ENOMEM ("not enough storage") or EINTR ("request aborted").
bool LastErrorFailed();
// As LastErrorFailed, and EEXIST ("already exists") is no failure either.
bool LastErrorFailedOnOpen();
// A directory search ended cleanly: 0, ENOENT ("file not found") or ENODATA ("no more files").
bool SearchEnded(int code);
// A library call's result in the negative-errno style failed, unless the user cancelled
// (-ECANCELED).
bool ComCallFailed(int result);
QString SystemErrorDescription(quint32 code);
