/*
 * Supplies the interval choices as text and turns such a text back into seconds, so a new choice
 * needs a leading number and one of the unit words known to the parser.
 */
#include "IntervalText.h"

#include "IntFromText.h"

QStringList IntervalTexts() {
    return {QStringLiteral("5 minutes"), QStringLiteral("15 minutes"), QStringLiteral("30 minutes"),
            QStringLiteral("1 hour"),    QStringLiteral("2 hours"),    QStringLiteral("3 hours"),
            QStringLiteral("6 hours"),   QStringLiteral("12 hours"),   QStringLiteral("20 hours"),
            QStringLiteral("1 day"),     QStringLiteral("2 days"),     QStringLiteral("3 days"),
            QStringLiteral("1 week")};
}

double ParseIntervalText(const QString& text) {
    if (text.isEmpty())
        return 0.0;
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits) >= u'0' && text.at(digits) <= u'9')
        ++digits;
    // Without leading digits, or with a number beyond 32 bits, this is 0.
    const qint32 number = GetIntFromTextFullRange(text.left(digits));
    struct TUnit {
        const char16_t* word;
        double seconds;
    };
    static constexpr TUnit Units[] = {{u"second", 1.0},
                                      {u"minute", 60.0},
                                      {u"hour", 3600.0},
                                      {u"day", 86400.0},
                                      {u"week", 604800.0}};
    // Table order decides, not the position in the text: "1 week 2 days" matches "day" first and
    // gives 86400. Plurals match as well, so "2 hours" gives 7200.
    for (const TUnit& unit : Units)
        if (text.contains(QStringView(unit.word), Qt::CaseSensitive))
            return number * unit.seconds;
    return 1.0;
}
