#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

// How an X server lays out the pixels of a Z-format image at the root window's depth.
struct TServerPixelFormat {
    int Depth = 24;
    int BitsPerPixel = 32;
    int ScanlinePad = 32;
    bool MostSignificantByteFirst = false;
    uint32_t RedMask = 0xff0000;
    uint32_t GreenMask = 0x00ff00;
    uint32_t BlueMask = 0x0000ff;
};

// Rows of an image packed for xcb_put_image.
struct TServerImage {
    QByteArray Data;
    int Stride = 0;
    QImage Source; // keeps the picture whose rows Data refers to without a copy
};

// True for the layouts this program can write: 32 bits per pixel with 8-bit red, green and
// blue masks in either order, and 16 bits with 5-6-5 masks.
bool IsSupportedPixelFormat(const TServerPixelFormat& format);

// The image in the server's layout; empty Data for an unsupported layout. A picture whose rows
// are already in that layout is not copied.
TServerImage PackServerImage(const QImage& image, const TServerPixelFormat& format);
