#pragma once

#include "ColorValue.h"

#include <QRectF>
#include <QString>

class QPainter;

// String and line alignment within the layout rectangle.
enum TStringAlignment : int { saNear = 0, saCenter = 1, saFar = 2 };

struct TPaintTextParameters {
    QString Text;
    QString FontName;
    QRectF Rect;  // layout rectangle: the text wraps inside it and is clipped to it
    int Size = 0; // em height in pixels
    bool Bold = false;
    bool Italic = false;
    int HorizontalAlignment = saNear;
    int VerticalAlignment = saNear;
    TColor TextColor = 0;
    int TextTranslucency = 0;
    bool ShadowOn = false;
    int ShadowShiftX = 0;
    int ShadowShiftY = 0;
    TColor EffectColor = 0; // shadow and outline
    int EffectTranslucency = 0;
    bool OutlineOn = false;
    int OutlineThickness = 1; // pen width in pixels
    bool BoxOn = false;       // a framed box under the text
    TColor BoxFrameColor = 0;
    double BoxFrameWidth = 1.0;
    int BoxFrameTranslucency = 0;
    TColor BoxFillColor = 0;
    int BoxFillTranslucency = 0;
};

// Draws one text into its layout rectangle, after the box when asked. With the shadow on, or the
// outline off, the text is drawn as text, its shadow first; with only the outline on, the glyph
// outlines are stroked with the effect colour, then filled with the text colour. A translucency
// of 100 or more leaves that element out; a font family that is not installed draws nothing but
// the box. The painter is set up by SetHighQualityPainting. Failures are reported through the
// status context as "PaintText".
void PaintText(QPainter& painter, const TPaintTextParameters& parameters);
