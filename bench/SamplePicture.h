/*
 * Fills an image pixel by pixel from summed sine waves of the position, with no random part, so
 * the same size gives the same picture in each run.
 */
#pragma once

#include <QImage>

#include <cmath>

// A smooth, colourful plasma standing in for a fitted wallpaper picture.
inline QImage SamplePlasma(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // One scale for both axes keeps the pattern undistorted: at 1920 x 1080, u runs to 6 and v to
    // about 3.4.
    const double scale = 6.0 / width;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = x * scale, v = y * scale;
            const double p = std::sin(u * 1.3) + std::sin(v * 1.7 + u * 0.4) +
                             std::sin(std::hypot(u - 3.5, v - 1.2) * 1.9) +
                             std::sin(std::hypot(u - 1, v - 2.6) * 1.1);
            auto channel = [p](double phase) {
                // The sine stays within -1 to 1, so this stays within 0 to 255 without clamping.
                return int(127.5 + 127.5 * std::sin(p * 1.2 + phase));
            };
            row[x] = qRgb(channel(0.4) * 3 / 4, channel(2.2) * 3 / 4, channel(4.3));
        }
    }
    return image;
}
