#pragma once

#include "ColorValue.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

class TStoredTextList;

// Typed values in a stored text list. Each reader looks the key up with the current value as
// its default and changes the value only as its rule allows.

void WriteTextSTL(TStoredTextList& list, const QString& section, const QString& key,
                  const QString& text);
// Takes the value when (allowEmpty or it is not empty) and it is at most maxLength long.
void ReadTextSTL(const TStoredTextList& list, const QString& section, const QString& key,
                 bool allowEmpty, QString& text, qsizetype maxLength);

// "TRUE" / "FALSE"; only the exact text "TRUE" reads as true.
void WriteBoolSTL(TStoredTextList& list, const QString& section, const QString& key, bool flag);
void ReadBoolSTL(const TStoredTextList& list, const QString& section, const QString& key,
                 bool& flag);

void WriteIntSTL(TStoredTextList& list, const QString& section, const QString& key, qint32 value);
// Takes the stored integer only when minimum <= it <= maximum; unreadable text is ignored.
void ReadIntSTL(const TStoredTextList& list, const QString& section, const QString& key,
                qint32& value, qint32 maximum, qint32 minimum);

void WriteColorSTL(TStoredTextList& list, const QString& section, const QString& key,
                   TColor colour);
// Throws a conversion error when the value names no colour, which stops a load.
void ReadColorSTL(const TStoredTextList& list, const QString& section, const QString& key,
                  TColor& colour);

// Reals use StoredTextLocale()'s decimal separator; unreadable text is ignored.
void WriteDoubleSTL(TStoredTextList& list, const QString& section, const QString& key,
                    double value);
void ReadDoubleSTL(const TStoredTextList& list, const QString& section, const QString& key,
                   double& value);

// A rectangle of fractions of the desktop, written left, top, width, height. Reading keeps the
// width and height in (0, 1] and the rectangle inside 0..1.
void WriteRectSTL(TStoredTextList& list, const QString& section, const QString& leftKey,
                  const QString& topKey, const QString& widthKey, const QString& heightKey,
                  const QRectF& rect);
void ReadRectSTL(const TStoredTextList& list, const QString& section, const QString& leftKey,
                 const QString& topKey, const QString& widthKey, const QString& heightKey,
                 QRectF& rect);

// A window's top-left corner. Reading puts a coordinate below the work area's edge, or above
// 0.9 times the work area's width (height), on the work area's edge.
void WriteFormPositionSTL(TStoredTextList& list, const QString& section, const QString& xKey,
                          QPoint position, const QString& yKey);
void ReadFormPositionSTL(const TStoredTextList& list, const QString& section, const QString& xKey,
                         QPoint& position, const QString& yKey, const QRect& workArea);

// The key of entry n of a numbered list section: name followed by n in decimal ("Title0").
QString NumberedKey(const char* name, qsizetype n);
