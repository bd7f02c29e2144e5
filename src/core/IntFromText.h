#pragma once

#include <QString>

// The strict integer conversion: optional sign and decimal digits in the signed 32-bit range,
// or "$" and hexadecimal digits of at most 32 bits (read as a bit pattern, so "$FFFFFFFF" is
// -1). The whole text must match: no blanks, no other characters.
bool TryIntFromText(QStringView text, qint32& value);
// As TryIntFromText; throws a conversion error ("'x' is not a valid integer value").
qint32 IntFromText(const QString& text);
// The conversion error's message, quoting at most the start of a long text.
QString ConversionErrorMessage(const QString& text);

// Integers in settings files: a text of more than 2 characters beginning with "0x" or "0X" is
// hexadecimal, anything else goes to the strict conversion.
bool TryIntFromStoredText(QStringView text, qint32& value);

// Converts and checks the range. An empty text gives defaultValue; a failure (conversion error
// or outside minimum..maximum) gives defaultValue and false. A conversion error is left in
// FunStatContext.
bool CheckIntFromText(const QString& text, qint32 minimum, qint32 maximum, qint32& value,
                      qint32 defaultValue);
// As CheckIntFromText, returning the value; never shows a message.
qint32 GetIntFromText(const QString& text, qint32 minimum, qint32 maximum, qint32 defaultValue);
qint32 GetIntFromTextFullRange(const QString& text);
