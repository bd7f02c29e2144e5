#pragma once

#include "Bicubic.h"

// A held picture's rows made smaller by a whole factor, as a decoder's reduced scale would give
// them: each pixel the rounded mean of the factor × factor block it stands for (of what the
// block holds at the right and bottom edges). Opaque pictures.
class TBoxReducedRows final : public TPictureRowSource {
public:
    // factor: 1 (the rows as they are), 2, 4 or 8.
    TBoxReducedRows(const TPictureRowSource& source, int factor);

    QSize Size() const override { return m_size; }
    qsizetype ScratchBytes() const override;
    const uchar* Row(int y, uchar* scratch) const override;

private:
    const TPictureRowSource& m_source;
    int m_factor;
    QSize m_size;
};
