#include "ColorStatistics.h"

#include "Operation.h"
#include "ParallelRows.h"

#include <algorithm>

namespace {
struct TChannelSums {
    quint64 Blue = 0, Green = 0, Red = 0;
    quint64 Minimum = 0, Middle = 0, Maximum = 0;
};

void SumRows(const TBgraPixels& pixels, int firstRow, int endRow, TChannelSums& sums) {
    TChannelSums s;
    for (int y = firstRow; y < endRow; ++y) {
        const uchar* p = pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x, p += 4) {
            const quint32 pb = p[0], pg = p[1], pr = p[2];
            s.Blue += pb;
            s.Green += pg;
            s.Red += pr;
            const quint32 small = std::min(pb, pg), large = std::max(pb, pg);
            s.Minimum += std::min(small, pr);
            s.Maximum += std::max(large, pr);
            s.Middle += std::max(small, std::min(large, pr));
        }
    }
    sums = s;
}

void SumAll(const TBgraPixels& pixels, TChannelSums& sums) {
    // The sums are exact, so splitting the rows does not change them.
    TChannelSums bands[2];
    ForRowBands(pixels.Height, qint64(pixels.Width) * pixels.Height, [&](int first, int end) {
        SumRows(pixels, first, end, bands[first == 0 ? 0 : 1]);
    });
    sums.Blue = bands[0].Blue + bands[1].Blue;
    sums.Green = bands[0].Green + bands[1].Green;
    sums.Red = bands[0].Red + bands[1].Red;
    sums.Minimum = bands[0].Minimum + bands[1].Minimum;
    sums.Middle = bands[0].Middle + bands[1].Middle;
    sums.Maximum = bands[0].Maximum + bands[1].Maximum;
}
} // namespace

TColorStatistics GetPictureColorStatistics(const TBgraPixels& pixels) {
    TOperation op(__FILE__, "GetPictureColorStatistics", __LINE__);
    TColorStatistics statistics;
    op.Run(__LINE__, [&] {
        if (!pixels.IsValid()) {
            op.Fail(__LINE__, QStringLiteral("Failed to lock bitmap bits"));
            return;
        }
        TChannelSums sums;
        SumAll(pixels, sums);
        const quint64 count = quint64(pixels.Width) * quint64(pixels.Height);
        statistics.AverageRed = int(sums.Red / count);
        statistics.AverageGreen = int(sums.Green / count);
        statistics.AverageBlue = int(sums.Blue / count);
        statistics.AverageMinimum = double(sums.Minimum) / double(count) / 255.0;
        statistics.AverageMiddle = double(sums.Middle) / double(count) / 255.0;
        statistics.AverageMaximum = double(sums.Maximum) / double(count) / 255.0;
    });
    op.Report();
    return statistics;
}
