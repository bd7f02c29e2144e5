#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;

// The installed font families, sorted, each once and without its foundry.
QStringList InstalledFontFamilies();
// The family of a name such as "Nimbus Sans [urw]", the form Qt gives a family that several
// foundries offer; any other name unchanged. Skins store plain families.
QString FamilyWithoutFoundry(const QString& name);
// An installed family as it is spelled there. A family that is not installed falls on the one
// the font configuration substitutes for it (Liberation Sans for Arial), and when that is no
// installed family either, on the first installed family; empty when there is none.
QString ResolveFontFamily(const QString& family);
// Whether text can be drawn in the family as named.
bool IsFontFamilyInstalled(const QString& family);
// The font's cell height in pixels on the device (the screen when null); 0 on failure.
int GetFontHeight(const QFont& font, const QPaintDevice* device = nullptr);
