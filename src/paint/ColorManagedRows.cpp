/*
 * Brings picture rows to sRGB one at a time. TransformToSrgb builds the transform, TransformRow
 * applies it to one row, and TColorManagedRows does so for each row it fetches from another
 * source, within the caller's scratch memory.
 */
#include "ColorManagedRows.h"

#include <QColorSpace>
#include <QImage>

#include <cstring>

QColorTransform TransformToSrgb(const QByteArray& iccProfile) {
    if (iccProfile.isEmpty())
        return {};
    const QColorSpace space = QColorSpace::fromIccProfile(iccProfile);
    const QColorSpace srgb(QColorSpace::SRgb);
    if (!space.isValid() || space == srgb)
        return {};
    QColorTransform transform = space.transformationToColorSpace(srgb);
    // Qt builds its tables on first use, once: not while two threads use the transform.
    transform.map(qRgb(128, 128, 128));
    return transform;
}

void TransformRow(const QColorTransform& transform, uchar* row, int width, bool translucent) {
    if (transform.isIdentity() || width < 1)
        return;
    QImage pixels(row, width, 1, qsizetype(width) * 4,
                  translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    pixels.applyColorTransform(transform);
    // Done in place; should Qt ever copy, the result is brought back.
    if (pixels.constBits() != row)
        std::memcpy(row, pixels.constBits(), size_t(width) * 4);
}

TColorManagedRows::TColorManagedRows(const TPictureRowSource& source, QColorTransform transform,
                                     bool translucent)
    : m_source(source), m_transform(std::move(transform)), m_translucent(translucent) {}

qsizetype TColorManagedRows::ScratchBytes() const {
    // The source's own scratch comes first, rounded up to 16 bytes, then one row of 4-byte pixels:
    // 20 bytes and a width of 3 give 32 + 12 = 44.
    return (m_source.ScratchBytes() + 15) / 16 * 16 + qsizetype(Size().width()) * 4;
}

const uchar* TColorManagedRows::Row(int y, uchar* scratch) const {
    uchar* out = scratch + (m_source.ScratchBytes() + 15) / 16 * 16;
    const int width = Size().width();
    // The source's row is read-only, so a copy is transformed. Its offset must follow the same
    // rounding as ScratchBytes.
    std::memcpy(out, m_source.Row(y, scratch), size_t(width) * 4);
    TransformRow(m_transform, out, width, m_translucent);
    return out;
}
