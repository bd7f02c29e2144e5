/*
 * Holds the program's fixed table of named colours and turns a colour into hint text or a name
 * into a colour. Both lookups walk the same table from the front and compare whole values or whole
 * names, so a colour that is off by one in any channel has no name. The hints are layered: the
 * description is built from the channels alone, the stock hint puts the name before it, and the
 * panel hint adds the mouse help after that. Nothing here changes the table, so the functions may
 * be called in any order.
 */
#include "StockColors.h"

#include "AsciiText.h"

// The length is written both here and in the header, and the two must agree. A row too many does
// not compile, but a row too few does: the array then ends in an entry with a null Name, so change
// both numbers whenever a row is added or removed. The outer pair of braces is for std::array and
// the inner pair for the array it wraps.
const std::array<TStockColor, 133> CStockColors = {{
    {RGBColor(0, 0, 0), "Black"},
    {RGBColor(50, 50, 50), "Fade Black"},
    {RGBColor(75, 75, 75), "Light Black"},
    {RGBColor(90, 90, 90), "Bright Black"},
    {RGBColor(0, 75, 75), "Blue Black"},
    {RGBColor(80, 110, 110), "Light Blue Black"},
    {RGBColor(75, 120, 120), "Blue Gray"},
    {RGBColor(0, 130, 130), "Teal"},
    {RGBColor(10, 140, 140), "Light Teal"},
    {RGBColor(110, 110, 110), "Dark Gray"},
    {RGBColor(120, 120, 120), "Fade Gray"},
    {RGBColor(130, 130, 130), "Gray"},
    {RGBColor(160, 160, 160), "Light Gray"},
    {RGBColor(190, 190, 190), "Silver"},
    {RGBColor(230, 230, 230), "Gray White"},
    {RGBColor(245, 245, 245), "Light Gray White"},
    {RGBColor(255, 255, 255), "White"},
    {RGBColor(245, 245, 225), "Soft White"},
    {RGBColor(255, 245, 220), "Soft Fade White"},
    {RGBColor(240, 240, 210), "Fade White"},
    {RGBColor(230, 230, 215), "Soft Gray White"},
    {RGBColor(225, 215, 200), "Cream White"},
    {RGBColor(230, 215, 200), "Pink White"},
    {RGBColor(250, 245, 235), "Fade Pink White"},
    {RGBColor(225, 215, 210), "Dark Pink White"},
    {RGBColor(205, 195, 170), "Bright Cream Gray"},
    {RGBColor(190, 180, 150), "Light Cream Gray"},
    {RGBColor(185, 170, 135), "Cream Gray"},
    {RGBColor(160, 145, 105), "Fade Cream Gray"},
    {RGBColor(150, 130, 95), "Dark Cream Gray"},
    {RGBColor(145, 120, 85), "Gloom Cream Gray"},
    {RGBColor(110, 90, 65), "Dark Olive"},
    {RGBColor(95, 85, 65), "Gloom Olive"},
    {RGBColor(30, 30, 50), "Gloom Blue"},
    {RGBColor(0, 0, 65), "Dark Blue"},
    {RGBColor(50, 60, 85), "Dark Navy"},
    {RGBColor(75, 90, 120), "Fade Navy"},
    {RGBColor(0, 0, 130), "Navy"},
    {RGBColor(0, 0, 160), "Blue"},
    {RGBColor(0, 0, 200), "Light Blue"},
    {RGBColor(0, 0, 255), "Bright Blue"},
    {RGBColor(0, 50, 150), "Dark Pastel Blue"},
    {RGBColor(0, 80, 150), "Fade Pastel Blue"},
    {RGBColor(0, 100, 200), "Pastel Blue"},
    {RGBColor(20, 110, 240), "Dark Turquoise"},
    {RGBColor(60, 155, 220), "Fade Turquoise"},
    {RGBColor(80, 150, 255), "Turquoise"},
    {RGBColor(0, 255, 255), "Aqua"},
    {RGBColor(200, 255, 255), "Light Aqua"},
    {RGBColor(225, 255, 255), "Bright Aqua"},
    {RGBColor(185, 215, 220), "Soft Aqua"},
    {RGBColor(155, 200, 205), "Fade Aqua"},
    {RGBColor(140, 185, 195), "Dark Aqua"},
    {RGBColor(120, 180, 190), "Gloom Aqua"},
    {RGBColor(150, 150, 205), "Blue Fuchsia"},
    {RGBColor(125, 125, 195), "Fade Blue Fuchsia"},
    {RGBColor(105, 100, 180), "Dark Blue Fuchsia"},
    {RGBColor(100, 200, 200), "Bright Vernil"},
    {RGBColor(20, 180, 150), "Light Vernil"},
    {RGBColor(85, 170, 135), "Vernil"},
    {RGBColor(15, 145, 115), "Fade Vernil"},
    {RGBColor(0, 130, 95), "Dark Vernil"},
    {RGBColor(0, 90, 65), "Gloom Vernil"},
    {RGBColor(0, 65, 45), "Bleak Vernil"},
    {RGBColor(130, 0, 130), "Purple"},
    {RGBColor(130, 40, 115), "Dark Lavender"},
    {RGBColor(150, 50, 135), "Lavender"},
    {RGBColor(255, 0, 255), "Fuchsia"},
    {RGBColor(255, 170, 255), "Light Fuchsia"},
    {RGBColor(200, 0, 100), "Light Cherry"},
    {RGBColor(180, 0, 90), "Cherry"},
    {RGBColor(130, 0, 65), "Dark Cherry"},
    {RGBColor(130, 65, 65), "Fade Cherry"},
    {RGBColor(130, 0, 0), "Gloom Red"},
    {RGBColor(170, 0, 0), "Dark Red"},
    {RGBColor(210, 0, 0), "Red"},
    {RGBColor(255, 50, 0), "Pastel Red"},
    {RGBColor(255, 0, 0), "Light Red"},
    {RGBColor(255, 90, 90), "Dark Pink"},
    {RGBColor(255, 120, 75), "Pastel Pink"},
    {RGBColor(255, 130, 130), "Pink"},
    {RGBColor(255, 140, 40), "Light Orange"},
    {RGBColor(255, 120, 0), "Orange"},
    {RGBColor(255, 105, 10), "Near Dark Orange"},
    {RGBColor(255, 90, 0), "Dark Orange"},
    {RGBColor(140, 70, 40), "Maroon"},
    {RGBColor(150, 80, 10), "Dark Ochre"},
    {RGBColor(185, 110, 25), "Ochre"},
    {RGBColor(205, 150, 0), "Pastel Ochre"},
    {RGBColor(185, 130, 95), "Light Maroon"},
    {RGBColor(240, 150, 90), "Brick"},
    {RGBColor(255, 200, 140), "Fade Brick"},
    {RGBColor(255, 205, 155), "Light Brick"},
    {RGBColor(255, 220, 180), "Bright Brick"},
    {RGBColor(230, 220, 190), "Bright Cream"},
    {RGBColor(225, 225, 175), "Soft Cream"},
    {RGBColor(230, 205, 150), "Fade Cream"},
    {RGBColor(225, 200, 135), "Cream"},
    {RGBColor(200, 200, 140), "Bright Hemp"},
    {RGBColor(190, 190, 110), "Light Hemp"},
    {RGBColor(185, 170, 95), "Fade Hemp"},
    {RGBColor(170, 150, 75), "Medium Hemp"},
    {RGBColor(160, 140, 70), "Hemp"},
    {RGBColor(130, 130, 65), "Dark Hemp"},
    {RGBColor(255, 200, 90), "Cream Yellow"},
    {RGBColor(255, 205, 100), "Pastel Cream Yellow"},
    {RGBColor(255, 220, 140), "Light Cream Yellow"},
    {RGBColor(240, 200, 45), "Fade Yellow"},
    {RGBColor(255, 200, 0), "Pastel Yellow"},
    {RGBColor(230, 230, 0), "Mustard"},
    {RGBColor(255, 255, 0), "Yellow"},
    {RGBColor(255, 255, 155), "Light Yellow"},
    {RGBColor(240, 240, 175), "Soft Yellow"},
    {RGBColor(240, 225, 175), "Tender Yellow"},
    {RGBColor(255, 255, 200), "Bright Yellow"},
    {RGBColor(255, 255, 215), "Brilliant Yellow"},
    {RGBColor(225, 240, 175), "Brilliant Yellow Green"},
    {RGBColor(185, 205, 150), "Light Olive"},
    {RGBColor(200, 215, 170), "Soft Olive"},
    {RGBColor(215, 220, 190), "Tender Olive"},
    {RGBColor(230, 235, 215), "Bright Olive"},
    {RGBColor(140, 160, 105), "Fade Olive"},
    {RGBColor(180, 180, 0), "Yellow Green"},
    {RGBColor(130, 130, 0), "Olive"},
    {RGBColor(0, 85, 0), "Dark Green"},
    {RGBColor(0, 105, 0), "Near Dark Green"},
    {RGBColor(0, 130, 0), "Green"},
    {RGBColor(0, 150, 0), "Fade Green"},
    {RGBColor(20, 180, 15), "Light Green"},
    {RGBColor(100, 200, 50), "Pastel Green"},
    {RGBColor(0, 255, 0), "Lime"},
    {RGBColor(0, 255, 130), "Bright Green"},
    {RGBColor(200, 255, 200), "Light Pastel Green"},
}};

// Works for any colour, named or not, since it uses only the three channels. Orange (255, 120, 0)
// gives " (RGB 255-120-0; Decimal = 16742400; Hexadecimal = 0xFF7800)". The leading space lets
// callers put a name directly before it.
QString GetColorDescription(TColor colour) {
    const int red = ColorRed(colour);
    const int green = ColorGreen(colour);
    const int blue = ColorBlue(colour);
    // Red goes into the high byte, so the hexadecimal digits read in the order red, green, blue.
    // The shifts bind tighter than the "|", so no parentheses are needed.
    const int swapped = red << 16 | green << 8 | blue;
    // The decimal and the hexadecimal figure are the same number. The latter is padded with zeros
    // to six digits, or a dark colour would lose its leading channels: Navy (0, 0, 130) is 130 in
    // decimal and 82 in hexadecimal, shown as 0x000082. Only the digits are put in upper case, the
    // "0x" belongs to the pattern.
    return QStringLiteral(" (RGB %1-%2-%3; Decimal = %4; Hexadecimal = 0x%5)")
        .arg(red)
        .arg(green)
        .arg(blue)
        .arg(swapped)
        .arg(QString::number(swapped, 16).toUpper(), 6, QLatin1Char('0'));
}

// Scans from the front and stops at the first equal value. As the values are unique, the order of
// the table does not affect the answer.
QString GetStockColorName(TColor colour) {
    for (const TStockColor& entry : CStockColors)
        if (entry.Value == colour)
            return QString::fromLatin1(entry.Name);
    // An empty name is a normal result, which GetStockColorHint joins to the description without a
    // check.
    return QString();
}

// The colour is an output only on success. "fade black" finds "Fade Black" and gives (50, 50, 50).
bool GetStockColorByName(const QString& name, TColor& colour) {
    for (const TStockColor& entry : CStockColors) {
        if (SameTextAscii(name, QLatin1String(entry.Name))) {
            colour = entry.Value;
            return true;
        }
    }
    // The caller's colour has not been touched at this point, so a value set beforehand survives
    // an unknown name.
    return false;
}

// Teal gives "Teal (RGB 0-130-130; Decimal = 33410; Hexadecimal = 0x008282)". A colour without a
// stock name gives the description alone, which then starts with its space.
QString GetStockColorHint(TColor colour) {
    return GetStockColorName(colour) + GetColorDescription(colour);
}

QString GetColorPanelHint(TColor colour) {
    // The help text begins with the full stop that ends the stock hint, so the two must stay
    // joined in this order.
    return GetStockColorHint(colour) +
           QStringLiteral(". (Double) Left click a color to open the stock-color dialog. Right "
                          "click it to open the color dialog. Middle click it to set the default "
                          "color.");
}
