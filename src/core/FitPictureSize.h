#pragma once

// Decides the size at which a picture is drawn inside an area (the desktop, or a miniature's box)
// and whether it is stretched over the whole area. Returns true when it is stretched.
//
// The full skew, at least 1.0, says how far the picture's aspect is from the area's. A maximum
// stretch skew of 0 or less allows any skew; a minimum stretch size of 0 or less sets no minimum.
// A picture smaller than the minimum on either axis is never enlarged.
bool FitPictureSize(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight,
                    int minStretchSize, double maxStretchSkew, bool stretch, bool fitBeforeTile,
                    int& drawnWidth, int& drawnHeight, double* fullSkew = nullptr);
