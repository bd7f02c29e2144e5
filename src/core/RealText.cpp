/*
 * Turns doubles into settings text and back, using a locale's decimal separator. Writing formats
 * the number as C does and then respells it; reading lets only finite numbers through.
 */
#include "RealText.h"

namespace {
std::optional<QLocale> g_testLocale;
} // namespace

QLocale StoredTextLocale() {
    return g_testLocale ? *g_testLocale : QLocale::system();
}

void SetStoredTextLocaleForTesting(std::optional<QLocale> locale) {
    g_testLocale = std::move(locale);
}

QString RealToText(double value, const QLocale& locale) {
    // C's %.15g picks fixed or scientific form; only the spelling is adapted here.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = e < 0 ? text : text.left(e);
    mantissa.replace(QLatin1Char('.'), locale.decimalPoint());
    if (e < 0)
        return mantissa;
    QString exponent = text.mid(e + 1);
    // The exponent comes with a sign and at least two digits, so there is a first character to
    // take: "1e-05" becomes "1E-5".
    const QChar sign = exponent.front();
    exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.front() == QLatin1Char('0'))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

bool RealFromText(const QString& text, const QLocale& locale, double& value) {
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double result = reader.toDouble(text, &ok);
    if (!ok || !qIsFinite(result))
        return false;
    // Written only on success, so a default the caller put in value survives a bad text.
    value = result;
    return true;
}
