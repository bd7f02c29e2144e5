#include "BoxReducedRows.h"

#include "VectorState.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
// Scratch blocks start on 16-byte boundaries.
qsizetype Aligned(qsizetype bytes) {
    return (bytes + 15) / 16 * 16;
}

// Adds a row's bytes to the column sums (at most 8 rows of 255: 16 bits hold them).
TAPESTRYMIX_WIDE_VECTORS void AddColumns(const uchar* __restrict row, qsizetype bytes,
                                         quint16* __restrict sums) {
    for (qsizetype i = 0; i < bytes; ++i)
        sums[i] = quint16(sums[i] + row[i]);
}

// The whole blocks of a reduced row: Factor columns of each channel added (at most 64 × 255),
// rounded and shifted; alpha 0xFF.
template <int Factor>
TAPESTRYMIX_WIDE_VECTORS void MeanOfWholeBlocks(const quint16* __restrict sums, int blocks,
                                                uchar* __restrict out) {
    constexpr int Shift = std::countr_zero(unsigned(Factor * Factor));
    constexpr quint16 Half = quint16(Factor * Factor / 2);
    for (int x = 0; x < blocks; ++x) {
        const quint16* s = sums + x * Factor * 4;
        for (int c = 0; c < 3; ++c) {
            quint16 total = Half;
            for (int k = 0; k < Factor; ++k)
                total = quint16(total + s[k * 4 + c]);
            out[x * 4 + c] = uchar(total >> Shift);
        }
        out[x * 4 + 3] = 0xFF;
    }
}
} // namespace

TBoxReducedRows::TBoxReducedRows(const TPictureRowSource& source, int factor)
    : m_source(source), m_factor(int(std::bit_floor(uint(std::clamp(factor, 1, 8))))) {
    const QSize full = source.Size();
    m_size =
        QSize((full.width() + m_factor - 1) / m_factor, (full.height() + m_factor - 1) / m_factor);
}

qsizetype TBoxReducedRows::ScratchBytes() const {
    // The source's own scratch, the column sums of the source rows, the reduced row.
    return Aligned(m_source.ScratchBytes()) + Aligned(qsizetype(m_source.Size().width()) * 4 * 2) +
           qsizetype(m_size.width()) * 4;
}

const uchar* TBoxReducedRows::Row(int y, uchar* scratch) const {
    if (m_factor == 1)
        return m_source.Row(y, scratch);
    const int width = m_source.Size().width();
    const qsizetype rowBytes = qsizetype(width) * 4;
    auto* sums = reinterpret_cast<quint16*>(scratch + Aligned(m_source.ScratchBytes()));
    uchar* out = scratch + Aligned(m_source.ScratchBytes()) + Aligned(rowBytes * 2);
    std::memset(sums, 0, size_t(rowBytes) * 2);
    const int first = y * m_factor;
    const int rows = std::min(m_factor, m_source.Size().height() - first);
    for (int r = 0; r < rows; ++r)
        AddColumns(m_source.Row(first + r, scratch), rowBytes, sums);
    // Whole blocks hold factor² pixels, a power of two; the last row of blocks and the last
    // column may hold fewer.
    int x = 0;
    if (rows == m_factor) {
        x = width / m_factor;
        switch (m_factor) {
        case 2:
            MeanOfWholeBlocks<2>(sums, x, out);
            break;
        case 4:
            MeanOfWholeBlocks<4>(sums, x, out);
            break;
        default:
            MeanOfWholeBlocks<8>(sums, x, out);
            break;
        }
    }
    for (; x < m_size.width(); ++x) {
        const int columns = std::min((x + 1) * m_factor, width) - x * m_factor;
        const uint count = uint(rows * columns);
        for (int c = 0; c < 3; ++c) {
            uint total = 0;
            for (int k = 0; k < columns; ++k)
                total += sums[(x * m_factor + k) * 4 + c];
            out[x * 4 + c] = uchar((total + count / 2) / count);
        }
        out[x * 4 + 3] = 0xFF;
    }
    return out;
}
