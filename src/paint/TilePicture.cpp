#include "TilePicture.h"

#include "Bicubic.h"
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

// Draws the decoded picture at the top-left corner of the fitted one, as it is meant to be
// seen: a turned picture is scaled as stored and turned at its drawn size.
bool DrawPicture(TPictureLoader& loader, QImage& fitted, QRgb filling, int drawnWidth,
                 int drawnHeight, const TImageAttributes& attributes) {
    const int orientation = loader.Orientation();
    if (orientation == 1)
        return DrawScaledBicubic(loader.Image(), fitted, QSize(drawnWidth, drawnHeight),
                                 attributes);
    const QSize drawn = OrientationSwapsAxes(orientation) ? QSize(drawnHeight, drawnWidth)
                                                          : QSize(drawnWidth, drawnHeight);
    QImage stored = MakeLargeImage(drawn.width(), drawn.height(), FittedPictureFormat);
    if (stored.isNull())
        return false;
    stored.fill(filling);
    if (!DrawScaledBicubic(loader.Image(), stored, drawn, attributes))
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

        // The statistics and normalization need every pixel; otherwise a JPEG may be decoded
        // smaller, down to the drawn size.
        const bool needsEveryPixel = settings.UseColorRotation || settings.UseNormalizeBrightness;
        if (!loader.Decode(needsEveryPixel ? QSize() : QSize(drawnWidth, drawnHeight))) {
            op.Fail(__LINE__, failure, fileName, loader.ErrorText());
            return;
        }
        TColorRotation rotation;
        if (needsEveryPixel) {
            const TColorStatistics statistics = GetPictureColorStatistics(PixelsOf(loader.Image()));
            if (op.Adopt())
                return;
            if (settings.UseColorRotation)
                rotation = ColorRotationAngles(settings.FillingColor, statistics.AverageRed,
                                               statistics.AverageGreen, statistics.AverageBlue);
            if (settings.UseNormalizeBrightness) {
                appliedNormFactor = NormalizePictureBrightness(
                    PixelsOf(loader.Image()), settings.NormalizeBrightnessMethod,
                    statistics.AverageMinimum, statistics.AverageMiddle, statistics.AverageMaximum,
                    settings.NormalizeBrightnessLevel);
                if (op.Adopt())
                    return;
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
        if (!DrawPicture(loader, fitted, filling, drawnWidth, drawnHeight,
                         MakeImageAttributes(rotation, settings.Gamma))) {
            op.Fail(__LINE__, failure, fileName);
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
