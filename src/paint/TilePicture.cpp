#include "TilePicture.h"

#include "Bicubic.h"
#include "BrightnessMap.h"
#include "BrightnessNormalization.h"
#include "ColorRotation.h"
#include "ColorStatistics.h"
#include "FitPictureSize.h"
#include "ImageAttributes.h"
#include "ImageOrientation.h"
#include "JpegExifOrientation.h"
#include "LargeImage.h"
#include "Operation.h"
#include "PictureLoader.h"

#include <algorithm>
#include <cstring>

namespace {
TBgraPixels PixelsOf(QImage& image) {
    return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

// The colour statistics of a decoded picture.
TColorStatistics StatisticsOf(QImage& image) {
    if (image.depth() == 32)
        return GetPictureColorStatistics(PixelsOf(image));
    const uchar* bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    const bool redFirst = image.format() == QImage::Format_RGB888;
    return SumInRowBands(image.height(), qint64(image.width()) * image.height(),
                         [&](TColorSums& sums, int first, int end) {
                             sums.Add24(bits + stride * first, image.width(), end - first, stride,
                                        redFirst);
                         })
        .Statistics();
}

QRgb OpaqueColor(TColor color) {
    return qRgb(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

// Fills the rest of the picture with copies of its top-left tile, row by row.
void TileFromCorner(QImage& picture, int tileWidth, int tileHeight) {
    const qsizetype tileBytes = qsizetype(tileWidth) * 4;
    const qsizetype rowBytes = qsizetype(picture.width()) * 4;
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    // Across the first band of rows, then whole rows down.
    for (int y = 0; y < tileHeight; ++y) {
        uchar* row = bits + stride * y;
        for (qsizetype x = tileBytes; x < rowBytes; x += tileBytes)
            std::memcpy(row + x, row, size_t(std::min(tileBytes, rowBytes - x)));
    }
    for (int y = tileHeight; y < picture.height(); ++y)
        std::memcpy(bits + stride * y, bits + stride * (y % tileHeight), size_t(rowBytes));
}

// Draws the decoded picture, or the rows as they are read, at the top-left corner of the fitted
// one, as it is meant to be seen: a turned picture is scaled as stored and turned at its drawn
// size. The normalization map is applied to the source pixels as the resampler reads them.
bool DrawPicture(TPictureLoader& loader, TPictureRows* rows, QImage& fitted, QRgb filling,
                 int drawnWidth, int drawnHeight, const TImageAttributes& attributes,
                 const TBrightnessMap& normalization) {
    const auto draw = [&](QImage& target, QSize size) {
        if (rows)
            return DrawScaledBicubic(*rows, target, size, attributes, &normalization);
        if (const TPictureRowSource* held = loader.HeldRows())
            return DrawScaledBicubic(*held, target, size, attributes, &normalization);
        return DrawScaledBicubic(loader.Image(), target, size, attributes, 2, &normalization);
    };
    const int orientation = loader.Orientation();
    if (orientation == 1)
        return draw(fitted, QSize(drawnWidth, drawnHeight));
    const QSize drawn = OrientationSwapsAxes(orientation) ? QSize(drawnHeight, drawnWidth)
                                                          : QSize(drawnWidth, drawnHeight);
    QImage stored = MakeLargeImage(drawn.width(), drawn.height(), FittedPictureFormat);
    if (stored.isNull())
        return false;
    stored.fill(filling);
    if (!draw(stored, drawn))
        return false;
    const QImage shown = OrientedImage(stored, orientation);
    if (shown.isNull())
        return false;
    for (int y = 0; y < drawnHeight; ++y)
        std::memcpy(fitted.scanLine(y), shown.constScanLine(y), size_t(drawnWidth) * 4);
    return true;
}
} // namespace

void LoadTilePictureToBitmap(const QString& fileName, const TTilePictureSettings& settings,
                             int desktopHeight, int desktopWidth, QImage& fittedPicture,
                             double& fullSkew, double& appliedNormFactor) {
    TOperation op(__FILE__, "LoadTilePictureToBitmap", __LINE__);
    fullSkew = 1.0;
    appliedNormFactor = 0.0;
    op.Run(__LINE__, [&] {
        if (fileName.isEmpty())
            return;
        const QString failure = QStringLiteral("Failed to load picture.");
        TPictureLoader loader;
        if (!loader.Open(fileName) || loader.Size().isEmpty()) {
            op.Fail(__LINE__, failure, fileName, loader.ErrorText());
            return;
        }
        const QSize size = loader.Size();
        int drawnWidth = 0, drawnHeight = 0;
        double skew = 1.0;
        const bool stretched =
            FitPictureSize(size.width(), size.height(), desktopWidth, desktopHeight,
                           settings.MinStretchSize, settings.MaxStretchSkew, settings.Stretch,
                           settings.FitBeforeTile, drawnWidth, drawnHeight, &skew);
        // Nothing can be drawn on a desktop without pixels, nor tiled from a picture shrunk to
        // nothing (thousands of pixels wide and one high).
        if (desktopWidth < 1 || desktopHeight < 1 || drawnWidth < 1 || drawnHeight < 1) {
            fullSkew = skew;
            op.Fail(__LINE__, failure, fileName,
                    QStringLiteral("%1 x %2").arg(drawnWidth).arg(drawnHeight));
            return;
        }

        // The statistics need every pixel; otherwise a WebP may be decoded smaller, down to the
        // drawn size, and a JPEG's (so decoded) or PNG's rows go to the resampler as they are
        // read. A JPEG's statistics are summed over a full-size decode that is never held, and
        // the picture is drawn from the smaller one; a lossy WebP is held as it is stored.
        const QSize drawn(drawnWidth, drawnHeight);
        const bool needsEveryPixel = settings.UseColorRotation || settings.UseNormalizeBrightness;
        TColorSums sums;
        const bool summed = needsEveryPixel && loader.DecodeWithColorSums(drawn, sums);
        const bool held = needsEveryPixel && !summed;
        TPictureRows* rows = needsEveryPixel ? nullptr : loader.Rows(drawn);
        // A picture held whole for its statistics is held in 24 bits where it is opaque.
        if (!summed && !rows && !loader.Decode(held ? QSize() : drawn, held)) {
            op.Fail(__LINE__, failure, fileName, loader.ErrorText());
            return;
        }
        TColorRotation rotation;
        TBrightnessMap normalization;
        if (needsEveryPixel) {
            const TColorStatistics statistics =
                summed ? sums.Statistics() : StatisticsOf(loader.Image());
            // Only the 32-bit road goes through the reporting statistics.
            if (held && loader.Image().depth() == 32 && op.Adopt())
                return;
            if (settings.UseColorRotation)
                rotation = ColorRotationAngles(settings.FillingColor, statistics.AverageRed,
                                               statistics.AverageGreen, statistics.AverageBlue);
            if (settings.UseNormalizeBrightness) {
                // What NormalizePictureBrightness would do to the picture, done as it is drawn.
                const double brightness = PictureBrightness(
                    statistics.AverageMinimum, statistics.AverageMiddle, statistics.AverageMaximum);
                appliedNormFactor =
                    NormalizationFactor(brightness, settings.NormalizeBrightnessLevel);
                normalization = TBrightnessMap(settings.NormalizeBrightnessMethod, brightness,
                                               settings.NormalizeBrightnessLevel);
            }
        }

        fittedPicture = QImage();
        fullSkew = skew;
        QImage fitted = MakeLargeImage(desktopWidth, desktopHeight, FittedPictureFormat);
        if (fitted.isNull()) {
            op.Fail(__LINE__, failure, fileName);
            return;
        }
        const QRgb filling = OpaqueColor(settings.FillingColor);
        fitted.fill(filling);
        if (!DrawPicture(loader, rows, fitted, filling, drawnWidth, drawnHeight,
                         MakeImageAttributes(rotation, settings.Gamma), normalization)) {
            op.Fail(__LINE__, failure, fileName, loader.ErrorText());
            return;
        }
        if (!stretched)
            TileFromCorner(fitted, drawnWidth, drawnHeight);
        fittedPicture = std::move(fitted);
    });
    if (op.Failed())
        fittedPicture = QImage();
    op.Report();
}
