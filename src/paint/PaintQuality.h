#pragma once

class QPainter;

// The wallpaper is painted with pixel centres on whole coordinates, so that a 1-pixel line on a
// whole coordinate covers exactly one pixel column, and with shapes and text antialiased.
void SetHighQualityPainting(QPainter& painter);

// Within its scope shapes are aliased, and a rectangle with whole-number edges covers exactly
// the pixels inside it.
class TAliasedPainting {
public:
    explicit TAliasedPainting(QPainter& painter);
    ~TAliasedPainting();
    TAliasedPainting(const TAliasedPainting&) = delete;
    TAliasedPainting& operator=(const TAliasedPainting&) = delete;

private:
    QPainter& m_painter;
};
