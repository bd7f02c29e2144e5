#pragma once

#include <QString>

// The failure return of calls that explain themselves in an optional error text: puts the
// reason there when the caller asked for it, and returns false.
inline bool FailWith(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}
