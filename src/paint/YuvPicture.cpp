/*
 * Keeps a 4:2:0 picture in one buffer, luma first, then blue chroma, then red, and makes pixels
 * from it a row at a time. Row picks the two chroma rows around a luma row and leaves the
 * interpolation to YuvRowToBgra; AddColorSums runs over the same rows.
 */
#include "YuvPicture.h"

#include "ColorStatistics.h"
#include "YuvRows.h"

#include <algorithm>
#include <vector>

TYuvPicture::TYuvPicture(QSize size) : m_size(size) {
    if (!size.isEmpty())
        m_planes = AllocateLargeBuffer(LumaBytes() + 2 * ChromaBytes());
}

const uchar* TYuvPicture::Row(int y, uchar* scratch) const {
    // Row 2k - 1 lies nearer chroma row k - 1, row 2k nearer row k; the top row and an even
    // height's bottom row have only one.
    const int nearRow = y / 2;
    // At height 6 there are 3 chroma rows: row 3 pairs 1 with 2, row 4 pairs 2 with 1, and row 5
    // would want 3, so the min repeats 2.
    const int farRow = y == 0       ? 0
                       : y % 2 == 1 ? std::min(nearRow + 1, ChromaHeight() - 1)
                                    : nearRow - 1;
    const uchar* luma = m_planes.get();
    const uchar* blue = luma + LumaBytes();
    const uchar* red = blue + ChromaBytes();
    const qsizetype near = qsizetype(nearRow) * ChromaWidth();
    const qsizetype far = qsizetype(farRow) * ChromaWidth();
    const int width = m_size.width();
    YuvRowToBgra(luma + qsizetype(y) * width, blue + near, red + near, blue + far, red + far, width,
                 scratch, scratch + qsizetype(width) * 4);
    return scratch;
}

void TYuvPicture::AddColorSums(TColorSums& sums) const {
    sums.Add(SumInRowBands(
        m_size.height(), qint64(m_size.width()) * m_size.height(),
        [&](TColorSums& band, int first, int end) {
            // Each band has its own scratch, because bands may run at the same time.
            std::vector<uchar> scratch(static_cast<size_t>(ScratchBytes()));
            for (int y = first; y < end; ++y) {
                Row(y, scratch.data()); // made in scratch
                band.Add({scratch.data(), m_size.width(), 1, qsizetype(m_size.width()) * 4});
            }
        }));
}
