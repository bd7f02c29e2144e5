#pragma once

#include "BgraPixels.h"

// The colour balance of a picture, over all its pixels.
struct TColorStatistics {
    int AverageRed = 0;
    int AverageGreen = 0;
    int AverageBlue = 0;
    // Means of each pixel's smallest, middle and largest channel, as fractions of 255.
    double AverageMinimum = 0.0;
    double AverageMiddle = 0.0;
    double AverageMaximum = 0.0;
};

// Reporting operation; a picture without pixels fails with "Failed to lock bitmap bits" and
// gives all zeros.
TColorStatistics GetPictureColorStatistics(const TBgraPixels& pixels);
