#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The locale whose decimal separator settings files use for reals: the user's locale, or the
// one a test put in its place.
QLocale StoredTextLocale();
void SetStoredTextLocaleForTesting(std::optional<QLocale> locale);

// The general format: at most 15 significant digits, no trailing zeros, no group separators,
// the locale's decimal separator; scientific ("1.5E+20", "1E-5") below 1E-4 and from 1E+15.
QString RealToText(double value, const QLocale& locale);
// A decimal number with the locale's separator, without group separators; false for any
// other text, and for infinities and NaN.
bool RealFromText(const QString& text, const QLocale& locale, double& value);
