#pragma once

#include "BgraPixels.h"
#include "ParallelRows.h"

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

// The channel sums behind the statistics, gathered a band of rows at a time, in any order: they
// are exact, so the bands of a picture may be summed apart (on two threads, or as a decoder
// hands them out) and added up.
class TColorSums {
public:
    void Add(const TBgraPixels& rows);
    void Add(const TColorSums& other);
    // Rows of 24-bit pixels, bytesPerLine apart: blue, green, red bytes, or red, green, blue
    // where redFirst.
    void Add24(const uchar* bits, int width, int height, qsizetype bytesPerLine, bool redFirst);
    // The statistics of every pixel added; all zeros when none was.
    TColorStatistics Statistics() const;

private:
    quint64 m_blue = 0, m_green = 0, m_red = 0;
    quint64 m_minimum = 0, m_middle = 0, m_maximum = 0;
    quint64 m_count = 0;
};

// The sums of a picture's rows [0, rowCount), each band added by addBand(sums, first, end): two
// bands on two threads where there is enough to share.
template <class AddBand>
TColorSums SumInRowBands(int rowCount, qint64 pixelCount, AddBand&& addBand) {
    TColorSums bands[2];
    ForRowBands(rowCount, pixelCount,
                [&](int first, int end) { addBand(bands[first == 0 ? 0 : 1], first, end); });
    bands[0].Add(bands[1]);
    return bands[0];
}

// Reporting operation; a picture without pixels fails with "Failed to lock bitmap bits" and
// gives all zeros.
TColorStatistics GetPictureColorStatistics(const TBgraPixels& pixels);
