/*
 * Turns luma and chroma planes into a 32-bit picture by pulling rows through a chain of row
 * sources: the planes, reduced if asked, then colour-managed unless the transform is the identity.
 * Rows are made on demand, band by band, and not kept, so the optional colour sums are a separate
 * pass that makes the full-size rows again.
 */
#include "PlanesPicture.h"

#include "ColorManagedRows.h"
#include "ColorStatistics.h"
#include "LargeImage.h"
#include "ParallelRows.h"
#include "YcbcrPlanes.h"

#include <cstring>
#include <vector>

TColorSums RowSourceColorSums(const TPictureRowSource& rows) {
    const QSize size = rows.Size();
    return SumInRowBands(size.height(), qint64(size.width()) * size.height(),
                         [&](TColorSums& band, int first, int end) {
                             // Each band has its own scratch, so bands running at once cannot
                             // overwrite each other's row.
                             std::vector<uchar> scratch(size_t(rows.ScratchBytes()));
                             for (int y = first; y < end; ++y)
                                 band.Add({const_cast<uchar*>(rows.Row(y, scratch.data())),
                                           size.width(), 1, qsizetype(size.width()) * 4});
                         });
}

QImage RowSourceImage(const TPictureRowSource& rows, bool translucent) {
    const QSize size = rows.Size();
    QImage image = MakeLargeImage(size.width(), size.height(),
                                  translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Taken once before the bands start: bits() on a QImage may detach it, which must not happen
    // from several threads.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForRowBands(size.height(), qint64(size.width()) * size.height(), [&](int first, int end) {
        std::vector<uchar> scratch(size_t(rows.ScratchBytes()));
        for (int y = first; y < end; ++y)
            std::memcpy(bits + stride * y, rows.Row(y, scratch.data()), size_t(size.width()) * 4);
    });
    return image;
}

QImage PlanesPicture(const TYcbcrPlanes& planes, const QColorTransform& toSrgb, int factor,
                     TColorSums* sums) {
    const bool translucent = planes.Translucent();
    const TColorManagedRows managed(planes, toSrgb, translucent);
    const TPictureRowSource& full =
        toSrgb.isIdentity() ? static_cast<const TPictureRowSource&>(planes) : managed;
    // Summed at full size even when the picture is reduced. A translucent picture leaves sums
    // untouched, and a null picture can still come back with sums filled in.
    if (sums && !translucent)
        *sums = RowSourceColorSums(full);
    // Translucent pictures ignore the factor and come out at full size.
    if (translucent || factor <= 1)
        return RowSourceImage(full, translucent);
    // The planes averaged first, then converted and managed: a sixteenth of the pixels through
    // the conversion and the colour transform.
    const TReducedYcbcrRows reduced(planes, factor);
    const TColorManagedRows managedReduced(reduced, toSrgb, false);
    return RowSourceImage(toSrgb.isIdentity() ? static_cast<const TPictureRowSource&>(reduced)
                                              : managedReduced,
                          false);
}
