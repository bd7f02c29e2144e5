/*
 * Chooses between filling the whole area and scaling within it with the picture's aspect kept, in
 * whole pixels.
 */
#include "FitPictureSize.h"

#include <QtGlobal>

#include <algorithm>

bool FitPictureSize(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                    int minStretchSize, double maxStretchSkew, bool stretch, bool fitBeforeTile,
                    int& drawnWidth, int& drawnHeight, double* fullSkew) {
    if (fullSkew)
        *fullSkew = 1.0;
    if (pictureWidth < 1 || pictureHeight < 1) {
        drawnWidth = 0;
        drawnHeight = 0;
        return false;
    }
    // This switches off stretching and enlarging; a picture too large for the area is still shrunk
    // below.
    if (minStretchSize > 0 && (pictureWidth < minStretchSize || pictureHeight < minStretchSize)) {
        stretch = false;
        fitBeforeTile = false;
    }

    // The two quotients in this order: the stretch decision depends on the rounding.
    const double pictureAspect = double(pictureWidth) / double(pictureHeight);
    const double areaAspect = double(areaWidth) / double(areaHeight);
    // A 4:3 picture on a 16:9 area gives 0.75, turned over to about 1.33, so too wide and too tall
    // compare alike.
    double skew = pictureAspect / areaAspect;
    if (skew < 1.0)
        skew = 1.0 / skew;
    if (fullSkew)
        *fullSkew = skew;

    if (stretch && (skew <= maxStretchSkew || maxStretchSkew <= 0)) {
        drawnWidth = areaWidth;
        drawnHeight = areaHeight;
        return true;
    }

    // 64-bit products: a large picture times a large area overflows 32 bits.
    const qint64 pw = pictureWidth;
    const qint64 ph = pictureHeight;
    // Fits the width first, then the height if the result is too tall. For 4000x3000 in 1920x1080,
    // w = 1920 gives h = 1440, so h becomes 1080 and w 1440.
    qint64 w = fitBeforeTile ? areaWidth : std::min<qint64>(areaWidth, pw);
    qint64 h = w == pw ? ph : ph * w / pw;
    if (h > areaHeight) {
        h = fitBeforeTile ? areaHeight : std::min<qint64>(areaHeight, ph);
        w = h == ph ? pw : pw * h / ph;
    }
    drawnWidth = int(w);
    drawnHeight = int(h);
    return false;
}
