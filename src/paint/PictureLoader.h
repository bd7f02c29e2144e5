#pragma once

#include "FormatDecoder.h"
#include "JpegRows.h"
#include "LargeImage.h"
#include "PngDecoder.h"
#include "WebpDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QImageReader;
class TColorSums;
class TBoxReducedRows;
class TRegularFile;
class TYuvPicture;

// Decodes a picture file to blue, green, red, alpha bytes: Format_RGB32 for an opaque picture,
// Format_ARGB32 (not premultiplied) for one with transparency; or, asked for a compact picture,
// an opaque JPEG, PNG or WebP in 24 bits (Format_BGR888 or Format_RGB888).
//
// JPEG files go to libjpeg-turbo, straight into those bytes and, where the caller allows, at a
// reduced DCT scale, or row by row (Rows); their EXIF orientation is read from the file and left
// for the caller to apply to the (usually much smaller) scaled picture. WebP files go to libwebp,
// which scales while it decodes where the caller allows. PNG files go to libpng, which can also
// hand the rows one at a time instead (Rows). HEIF, AVIF and JPEG XL files go to their own
// libraries (where the build has them), reduced by whole blocks as they are decoded, their
// colours brought to sRGB, their rotation or mirroring left for the caller as a JPEG's is. Every
// other format, and a JPEG, PNG or WebP file its decoder refuses at its header, goes through
// Qt's readers with the orientation already applied. Pictures larger than PictureMemoryLimit()
// are refused before any pixel is decoded.
class TPictureLoader {
public:
    TPictureLoader();
    TPictureLoader(const TPictureLoader&) = delete;
    TPictureLoader& operator=(const TPictureLoader&) = delete;
    ~TPictureLoader();

    // Reads the header; false when the file cannot be read, is no picture or is too large.
    bool Open(const QString& fileName);
    // The full-resolution size, as the picture is meant to be seen.
    QSize Size() const { return m_size; }
    // Decodes at the smallest scale whose size (as seen) is still at least minimumSize on both
    // axes; an empty minimumSize asks for the full size. False when it does not decode.
    bool Decode(QSize minimumSize = QSize(), bool compact = false);
    // Decode(minimumSize, true), and the colour sums over every pixel at full size, without a
    // second pass over the picture held whole: a JPEG is decoded a second time, at full size a
    // band of rows at a time, on a second thread; an opaque PNG that is not interlaced is
    // summed as its rows arrive. An opaque lossy WebP is held as it is stored, as planes of
    // luma and chroma in half the memory of its pixels, and drawn from rows made smaller as far
    // as minimumSize allows (HeldRows), as a JPEG is drawn from its reduced decode. False, with
    // nothing decoded, for other pictures and where the decode fails: Decode() at full size then
    // holds the picture for its statistics, or tells why it cannot.
    bool DecodeWithColorSums(QSize minimumSize, TColorSums& sums);
    // The picture DecodeWithColorSums held in another form than Image(), made into rows on
    // demand; null when it holds none.
    const TPictureRowSource* HeldRows() const;
    // Instead of Decode: the picture's rows one at a time, as stored, for a format whose decoder
    // makes them so (a JPEG at the scale Decode would take, a PNG that is not interlaced); null
    // for the others, a JPEG that does not start decoding, and a picture too large.
    TPictureRows* Rows(QSize minimumSize = QSize());
    // Why Open, Decode or reading the rows failed, as a sentence for the user.
    QString ErrorText() const;

    // The decoded pixels, as stored in the file.
    QImage& Image() { return m_image; }
    // The EXIF orientation (1..8) still to be applied to Image(): a JPEG's EXIF orientation, or
    // the rotation and mirroring of an AVIF or JPEG XL file.
    int Orientation() const { return m_orientation; }

private:
    bool ReadWholeFile();
    bool OpenJpeg();
    bool DecodeJpeg(QSize minimumSize, bool compact);
    TPictureRows* JpegRows(QSize minimumSize);
    bool OpenWebp();
    bool DecodeWebp(QSize minimumSize, bool compact);
    bool DecodePng(bool compact);
    bool DecodePngWithColorSums(TColorSums& sums);
    bool DecodeWebpWithColorSums(QSize minimumSize, TColorSums& sums);
    bool OpenFormat();
    bool DecodeFormat(QSize minimumSize, TColorSums* sums);
    bool OpenBufferWithQt();
    bool OpenWithQt(QIODevice& device);
    bool DecodeWithQt();
    bool Refuse(const QString& reason);

    QString m_fileName;
    std::unique_ptr<TRegularFile> m_file; // open while the PNG decoder or a Qt reader reads from it
    QBuffer m_buffer; // a JPEG's or WebP's contents, for Qt when their own decoder fails
    std::unique_ptr<QImageReader> m_reader; // between Open and Decode
    std::unique_ptr<TPngDecoder> m_png;
    std::unique_ptr<TJpegRows> m_jpegRows;
    std::unique_ptr<TWebpDecoder> m_webp;
    std::unique_ptr<TFormatDecoder> m_format; // HEIF, AVIF, JPEG XL
    bool m_formatFailed = false;
    std::unique_ptr<TYuvPicture> m_planes;            // a lossy WebP held for its statistics
    std::unique_ptr<TBoxReducedRows> m_reducedPlanes; // and drawn from these
    TLargeBuffer m_data;                              // a JPEG's or WebP's file contents
    qsizetype m_dataSize = 0;
    void* m_decompressor = nullptr;
    QSize m_storedSize;
    QSize m_size;
    int m_orientation = 1;
    bool m_jpeg = false;
    bool m_tooLarge = false;
    QString m_error;
    QImage m_image;
};
