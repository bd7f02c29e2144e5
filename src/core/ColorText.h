#pragma once

#include "ColorValue.h"

#include <QString>

// A colour from its text in a settings file: a stock colour name (ASCII case ignored), an
// empty text (black), one of the toolkit's colour names such as "clNavy", or an integer as
// settings files store them. Anything else throws a conversion error.
TColor ColorFromText(const QString& text);
// The same rule without throwing; false when the text names no colour.
bool TryColorFromText(const QString& text, TColor& colour);
// How settings files store a colour: the value as a signed decimal integer.
QString ColorToText(TColor colour);
