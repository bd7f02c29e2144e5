/*
 * Compares the statistics of accumulated colour sums with those computed from a whole picture's
 * pixels, field by field and without tolerance.
 */
#pragma once

#include "ColorStatistics.h"

#include <QImage>

#include <gtest/gtest.h>

// The sums give exactly the statistics of the whole decoded picture.
inline void ExpectStatisticsOf(QImage& full, const TColorSums& sums) {
    // The non-const bits() is why full isn't a const reference. The row stride goes along because
    // rows may be padded.
    const TColorStatistics expected =
        GetPictureColorStatistics({full.bits(), full.width(), full.height(), full.bytesPerLine()});
    const TColorStatistics got = sums.Statistics();
    EXPECT_EQ(got.AverageRed, expected.AverageRed);
    EXPECT_EQ(got.AverageGreen, expected.AverageGreen);
    EXPECT_EQ(got.AverageBlue, expected.AverageBlue);
    EXPECT_EQ(got.AverageMinimum, expected.AverageMinimum);
    EXPECT_EQ(got.AverageMiddle, expected.AverageMiddle);
    EXPECT_EQ(got.AverageMaximum, expected.AverageMaximum);
}
