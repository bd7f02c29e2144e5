#pragma once

#include "Bicubic.h"

#include <QByteArray>
#include <QColorTransform>

// The transform from the colours of a picture with that ICC profile to sRGB, with Qt's colour
// management; the identity where there is no profile, it is sRGB's, or Qt cannot read it.
QColorTransform TransformToSrgb(const QByteArray& iccProfile);

// Applies the transform to a row of blue, green, red, alpha bytes in place.
void TransformRow(const QColorTransform& transform, uchar* row, int width, bool translucent);

// Another source's rows with their colours brought to sRGB.
class TColorManagedRows final : public TPictureRowSource {
public:
    // The source must outlive the rows.
    TColorManagedRows(const TPictureRowSource& source, QColorTransform transform,
                      bool translucent);

    QSize Size() const override { return m_source.Size(); }
    qsizetype ScratchBytes() const override;
    const uchar* Row(int y, uchar* scratch) const override;

private:
    const TPictureRowSource& m_source;
    QColorTransform m_transform;
    bool m_translucent;
};
