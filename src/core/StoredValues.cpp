/*
 * Translates typed settings to and from the strings of a TStoredTextList. Writers format a value
 * and store it; readers start from the variable's current value, so a missing key leaves most
 * settings as they were. A bad value is ignored, limited or, for colours, thrown as an error,
 * depending on the type. The rectangle and window position functions are built from the simpler
 * number ones, with limits applied after reading.
 */
#include "StoredValues.h"

#include "ColorText.h"
#include "IntFromText.h"
#include "RealText.h"
#include "StoredTextList.h"

namespace {
// Shared by writer and reader, so that what is written reads back as the same flag.
const QString TrueText = QStringLiteral("TRUE");
const QString FalseText = QStringLiteral("FALSE");

qint32 ReadInt(const TStoredTextList& list, const QString& section, const QString& key,
               qint32 defaultValue) {
    QString text;
    qint32 value = defaultValue;
    // The default is put back after a failed conversion, so the result does not depend on what the
    // attempt left in value.
    if (list.ReadValue(section, key, text) && !TryIntFromStoredText(text, value))
        value = defaultValue;
    return value;
}

// A size that is not above 0 (or not a number) gives the current one; above 1 gives 1.
double LimitedSize(double stored, double current) {
    // The cap applies to the fallback too: stored 0 with current 0.5 gives 0.5, stored 1.5 gives
    // 1.
    const double size = stored > 0 ? stored : current;
    return size > 1 ? 1 : size;
}

// Expects a size of at most 1, or the upper limit 1 - size would be negative. Offset 0.8 with size
// 0.5 becomes 0.5, so the far edge lands on 1.
double LimitedOffset(double offset, double size) {
    if (offset < 0)
        return 0;
    return offset > 1 - size ? 1 - size : offset;
}

// With workStart 0 and workExtent 1920 the limit is 1728: 1700 stays, 1800 goes back to 0.
int LimitedCoordinate(int stored, int workStart, int workExtent) {
    return stored < workStart || stored > 0.9 * workExtent ? workStart : stored;
}
} // namespace

void WriteTextSTL(TStoredTextList& list, const QString& section, const QString& key,
                  const QString& text) {
    list.WriteString(section, key, text);
}

void ReadTextSTL(const TStoredTextList& list, const QString& section, const QString& key,
                 bool allowEmpty, QString& text, qsizetype maxLength) {
    const QString value = list.ReadString(section, key, text);
    // A rejected value leaves the text as it was; it is not cut to fit. The length counts UTF-16
    // units.
    if ((allowEmpty || !value.isEmpty()) && value.size() <= maxLength)
        text = value;
}

void WriteBoolSTL(TStoredTextList& list, const QString& section, const QString& key, bool flag) {
    list.WriteString(section, key, flag ? TrueText : FalseText);
}

void ReadBoolSTL(const TStoredTextList& list, const QString& section, const QString& key,
                 bool& flag) {
    // The current flag is spelled out as the default, so a missing key keeps it, while a present
    // "true" in lower case reads as false.
    flag = list.ReadString(section, key, flag ? TrueText : FalseText) == TrueText;
}

void WriteIntSTL(TStoredTextList& list, const QString& section, const QString& key, qint32 value) {
    list.WriteString(section, key, QString::number(value));
}

void ReadIntSTL(const TStoredTextList& list, const QString& section, const QString& key,
                qint32& value, qint32 maximum, qint32 minimum) {
    const qint32 stored = ReadInt(list, section, key, value);
    // Out of range means ignored, not moved to the nearest limit: with a range of 1 to 10, a
    // stored 50 keeps the old value.
    if (stored >= minimum && stored <= maximum)
        value = stored;
}

void WriteColorSTL(TStoredTextList& list, const QString& section, const QString& key,
                   TColor colour) {
    list.WriteString(section, key, ColorToText(colour));
}

void ReadColorSTL(const TStoredTextList& list, const QString& section, const QString& key,
                  TColor& colour) {
    // A missing key sends the current colour through text and back. If the conversion throws, the
    // assignment has not happened and the colour is unchanged.
    colour = ColorFromText(list.ReadString(section, key, ColorToText(colour)));
}

void WriteDoubleSTL(TStoredTextList& list, const QString& section, const QString& key,
                    double value) {
    list.WriteString(section, key, RealToText(value, StoredTextLocale()));
}

void ReadDoubleSTL(const TStoredTextList& list, const QString& section, const QString& key,
                   double& value) {
    QString text;
    // Parsed into a separate variable so that a failed conversion cannot disturb value.
    double stored = 0;
    if (list.ReadValue(section, key, text) && !text.isEmpty() &&
        RealFromText(text, StoredTextLocale(), stored))
        value = stored;
}

void WriteRectSTL(TStoredTextList& list, const QString& section, const QString& leftKey,
                  const QString& topKey, const QString& widthKey, const QString& heightKey,
                  const QRectF& rect) {
    WriteDoubleSTL(list, section, leftKey, rect.left());
    WriteDoubleSTL(list, section, topKey, rect.top());
    WriteDoubleSTL(list, section, widthKey, rect.width());
    WriteDoubleSTL(list, section, heightKey, rect.height());
}

// Sizes are settled before offsets because each offset's limit depends on its size: width 0.4 with
// a stored left of 0.9 gives left 0.6. The rectangle is assigned once at the end, so the old one
// serves as the fallback throughout.
void ReadRectSTL(const TStoredTextList& list, const QString& section, const QString& leftKey,
                 const QString& topKey, const QString& widthKey, const QString& heightKey,
                 QRectF& rect) {
    double width = rect.width();
    ReadDoubleSTL(list, section, widthKey, width);
    width = LimitedSize(width, rect.width());
    double height = rect.height();
    ReadDoubleSTL(list, section, heightKey, height);
    height = LimitedSize(height, rect.height());
    double left = rect.left();
    ReadDoubleSTL(list, section, leftKey, left);
    double top = rect.top();
    ReadDoubleSTL(list, section, topKey, top);
    rect = QRectF(LimitedOffset(left, width), LimitedOffset(top, height), width, height);
}

void WriteFormPositionSTL(TStoredTextList& list, const QString& section, const QString& xKey,
                          QPoint position, const QString& yKey) {
    WriteIntSTL(list, section, xKey, position.x());
    WriteIntSTL(list, section, yKey, position.y());
}

// The limits also apply when the keys are missing, so the current position may be moved to the
// work area's edge.
void ReadFormPositionSTL(const TStoredTextList& list, const QString& section, const QString& xKey,
                         QPoint& position, const QString& yKey, const QRect& workArea) {
    const int x = ReadInt(list, section, xKey, position.x());
    const int y = ReadInt(list, section, yKey, position.y());
    position = QPoint(LimitedCoordinate(x, workArea.left(), workArea.width()),
                      LimitedCoordinate(y, workArea.top(), workArea.height()));
}

QString NumberedKey(const char* name, qsizetype n) {
    return QLatin1String(name) + QString::number(n);
}
