#pragma once

#include "FormatDecoder.h"
#include "PictureExtensions.h"

#include <QByteArray>

#include <memory>

// How many of a file's first bytes MakeFormatDecoder looks at.
constexpr int FormatHeadBytes = 64;

// A decoder of its own library for a file that begins with head (HEIF, AVIF, JPEG XL, as far
// as the build has their libraries); null for other files.
std::unique_ptr<TFormatDecoder> MakeFormatDecoder(const QByteArray& head);

// The formats the loader reads: those of Qt's readers in their order, then those of its own
// libraries, each a ";"-separated list of extensions.
TDecoderFormats PictureDecoderFormats();
