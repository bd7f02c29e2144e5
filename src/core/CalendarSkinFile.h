#pragma once

#include <QString>

#include <functional>

struct TCalendarSkin;
class TStoredTextList;

// Maps a font family name to an installed family; the paint layer knows the installed fonts.
using TFontResolver = std::function<QString(const QString& family)>;

enum class TSkinLoadMode { Whole, ColorsOnly };
// What a colour that names no colour does: end the load there (a skin file), or take the
// built-in colour while the keys after it are still read (the options file, which the save at
// exit writes whole).
enum class TRejectedColor { EndsTheLoad, TakesItsDefault };

// Reads the "CalendarSkin" section into the skin, key by key in file order; colours only
// reads just the colours. A choice that is missing or empty takes the built-in skin's item; one
// that matches no item (letter case ignored) takes the first item, and a font name goes through
// resolveFont. A missing check stays; a missing colour takes the built-in colour. A colour
// naming no colour throws a conversion error: the keys read before it stay read (with
// TakesItsDefault, all others are read too and the first error is thrown at the end).
void LoadCalendarSkinSTL(const TStoredTextList& list, TCalendarSkin& skin, TSkinLoadMode mode,
                         const TFontResolver& resolveFont = {},
                         TRejectedColor rejected = TRejectedColor::EndsTheLoad);
// Writes every key of the section in file order, whatever the load mode.
void SaveCalendarSkinSTL(TStoredTextList& list, const TCalendarSkin& skin);

// The "Calendar" section's Show and calendar rectangle.
void LoadCalendarPlacementSTL(const TStoredTextList& list, TCalendarSkin& skin);
void SaveCalendarPlacementSTL(TStoredTextList& list, const TCalendarSkin& skin);
