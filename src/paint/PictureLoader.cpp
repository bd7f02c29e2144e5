#include "PictureLoader.h"

#include "BoxReducedRows.h"
#include "ColorStatistics.h"
#include "FormatDecoders.h"
#include "JpegColorSums.h"
#include "JpegExifOrientation.h"
#include "LargeImage.h"
#include "ParallelRows.h"
#include "PictureMemory.h"
#include "RegularFile.h"
#include "YuvPicture.h"

#include <QImageReader>

#include <turbojpeg.h>

#include <array>

namespace {
bool IsJpeg(const QByteArray& head) {
    return head.startsWith("\xFF\xD8\xFF");
}

bool IsPng(const QByteArray& head) {
    return head.startsWith("\x89PNG\r\n\x1A\n");
}

bool IsWebp(const QByteArray& head) {
    return head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

// The DCT scales libjpeg-turbo does fast, smallest first; libwebp scales by the same steps.
constexpr std::array<tjscalingfactor, 4> Scales = {{{1, 8}, {1, 4}, {1, 2}, {1, 1}}};

// The smallest scale at which the picture (stored size) is still at least minimum on both
// axes; the full size for an empty minimum.
tjscalingfactor ReducedScale(QSize stored, QSize minimum) {
    if (!minimum.isEmpty()) {
        for (const tjscalingfactor& s : Scales) {
            if (TJSCALED(stored.width(), s) >= minimum.width() &&
                TJSCALED(stored.height(), s) >= minimum.height())
                return s;
        }
    }
    return {1, 1};
}

QSize ReducedSize(QSize stored, QSize minimum) {
    const tjscalingfactor scale = ReducedScale(stored, minimum);
    return {TJSCALED(stored.width(), scale), TJSCALED(stored.height(), scale)};
}

// Qt's readers give many formats; the callers take 32-bit blue, green, red, alpha.
QImage ToBgra(QImage image) {
    if (image.isNull())
        return image;
    if (!image.hasAlphaChannel()) {
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
    } else if (image.format() != QImage::Format_ARGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    return image;
}

const QString NoMemoryText = QStringLiteral("There is not enough memory for the picture.");
} // namespace

TPictureLoader::TPictureLoader() = default;

TPictureLoader::~TPictureLoader() {
    if (m_decompressor)
        tjDestroy(m_decompressor);
}

bool TPictureLoader::Refuse(const QString& reason) {
    m_error = reason;
    return false;
}

QString TPictureLoader::ErrorText() const {
    // The rows stopped coming.
    if (m_error.isEmpty() && m_png)
        return m_png->ErrorText();
    if (m_error.isEmpty() && m_jpegRows)
        return m_jpegRows->ErrorText();
    return m_error;
}

bool TPictureLoader::Open(const QString& fileName) {
    m_fileName = fileName;
    m_file = std::make_unique<TRegularFile>(fileName);
    if (!m_file->OpenForReading())
        return Refuse(m_file->ErrorText());
    const QByteArray head = m_file->peek(FormatHeadBytes);
    if (IsPng(head)) {
        m_png = std::make_unique<TPngDecoder>(*m_file);
        if (m_png->Open()) {
            m_size = m_storedSize = m_png->Size();
            return true;
        }
        // Qt's reader may know the file, or says why it cannot be read.
        m_png.reset();
        m_file->seek(0);
        return OpenWithQt(*m_file);
    }
    m_format = MakeFormatDecoder(head);
    if (!IsJpeg(head) && !IsWebp(head) && !m_format)
        return OpenWithQt(*m_file);
    if (!ReadWholeFile())
        return false;
    if (m_format)
        return OpenFormat();
    if (IsJpeg(head) ? OpenJpeg() : OpenWebp())
        return true;
    return OpenBufferWithQt();
}

// Qt's readers know none of these formats: the library's reason is the one to give.
bool TPictureLoader::OpenFormat() {
    if (!m_format->Open(m_data.get(), m_dataSize))
        return Refuse(m_format->ErrorText());
    m_storedSize = m_format->Size();
    m_orientation = m_format->Orientation();
    m_size = OrientationSwapsAxes(m_orientation) ? m_storedSize.transposed() : m_storedSize;
    return true;
}

// libjpeg-turbo and libwebp take the whole file in memory.
bool TPictureLoader::ReadWholeFile() {
    // A file larger than any picture that may be decoded is no picture to load.
    const qint64 size = m_file->size();
    const QString tooLarge = PictureFileTooLargeText(size);
    if (!tooLarge.isEmpty())
        return Refuse(tooLarge);
    // Read, not mapped: a file cut short while it is read must not crash the program.
    m_data = AllocateLargeBuffer(qsizetype(size));
    if (!m_data)
        return Refuse(NoMemoryText);
    m_dataSize = qsizetype(m_file->read(reinterpret_cast<char*>(m_data.get()), size));
    if (m_dataSize <= 0)
        return Refuse(m_file->errorString());
    m_file->close();
    return true;
}

bool TPictureLoader::OpenBufferWithQt() {
    m_buffer.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(m_data.get()), m_dataSize));
    m_buffer.open(QIODevice::ReadOnly);
    return OpenWithQt(m_buffer);
}

bool TPictureLoader::OpenWebp() {
    m_webp = std::make_unique<TWebpDecoder>();
    // Animations are left to Qt's reader, which knows their frames.
    if (!m_webp->Open(m_data.get(), m_dataSize) || m_webp->Animated()) {
        m_webp.reset();
        return false;
    }
    m_size = m_storedSize = m_webp->Size();
    return true;
}

bool TPictureLoader::OpenJpeg() {
    if (!m_decompressor)
        m_decompressor = tjInitDecompress();
    if (!m_decompressor)
        return false;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(m_decompressor, m_data.get(), static_cast<unsigned long>(m_dataSize),
                            &width, &height, &subsampling, &colorspace) != 0 ||
        width < 1 || height < 1)
        return false;
    m_jpeg = true;
    m_storedSize = QSize(width, height);
    m_orientation = JpegExifOrientation(m_data.get(), m_dataSize);
    m_size = OrientationSwapsAxes(m_orientation) ? m_storedSize.transposed() : m_storedSize;
    return true;
}

TPictureRows* TPictureLoader::Rows(QSize minimumSize) {
    if (m_jpeg)
        return JpegRows(minimumSize);
    if (!m_png || m_png->Interlaced())
        return nullptr;
    // A picture too large to be held is not read row by row either: it would take as long.
    const QString tooLarge = PictureTooLargeText(m_size);
    if (!tooLarge.isEmpty()) {
        Refuse(tooLarge);
        return nullptr;
    }
    return m_png.get();
}

TPictureRows* TPictureLoader::JpegRows(QSize minimumSize) {
    const QSize storedMinimum =
        OrientationSwapsAxes(m_orientation) ? minimumSize.transposed() : minimumSize;
    const tjscalingfactor scale = ReducedScale(m_storedSize, storedMinimum);
    // Refused as Decode would refuse it, which then tells why.
    if (!PictureTooLargeText(ReducedSize(m_storedSize, storedMinimum)).isEmpty())
        return nullptr;
    m_jpegRows = std::make_unique<TJpegRows>(m_data.get(), m_dataSize);
    // CMYK and other JPEGs libjpeg-turbo will not turn into these bytes go to Decode.
    if (!m_jpegRows->Start(scale.num, scale.denom)) {
        m_jpegRows.reset();
        return nullptr;
    }
    return m_jpegRows.get();
}

bool TPictureLoader::Decode(QSize minimumSize, bool compact) {
    if (m_png)
        return DecodePng(compact);
    if (m_webp)
        return DecodeWebp(minimumSize, compact);
    if (m_format)
        return DecodeFormat(minimumSize, nullptr);
    if (!m_jpeg)
        return DecodeWithQt();
    if (DecodeJpeg(minimumSize, compact))
        return true;
    if (m_tooLarge)
        return false;
    // CMYK and other JPEGs libjpeg-turbo will not turn into BGRA.
    m_jpeg = false;
    m_orientation = 1;
    return OpenBufferWithQt() && DecodeWithQt();
}

bool TPictureLoader::DecodeWithColorSums(QSize minimumSize, TColorSums& sums) {
    // The full-size decode is refused where holding the picture would be: it would take as long.
    if (!PictureTooLargeText(m_storedSize, 3).isEmpty())
        return false;
    if (m_png)
        return DecodePngWithColorSums(sums);
    if (m_webp)
        return DecodeWebpWithColorSums(minimumSize, sums);
    if (m_format) {
        if (m_format->Translucent() || !m_image.isNull())
            return false;
        TColorSums full;
        if (!DecodeFormat(minimumSize, &full))
            return false; // Decode tells why
        sums = full;
        return true;
    }
    if (!m_jpeg)
        return false;
    TColorSums full;
    bool summed = false;
    QString sumError;
    bool decoded = false;
    RunAlongside([&] { summed = AddJpegColorSums(m_data.get(), m_dataSize, full, sumError); },
                 [&] { decoded = DecodeJpeg(minimumSize, true); });
    if (!summed || !decoded) {
        m_image = QImage();
        m_error.clear();
        m_tooLarge = false;
        return false;
    }
    sums = full;
    return true;
}

// A second decode would cost as much as the first: the picture is held, in 24 bits.
bool TPictureLoader::DecodePngWithColorSums(TColorSums& sums) {
    if (!m_image.isNull() || m_png->Translucent() || m_png->Interlaced())
        return false;
    TColorSums rows;
    m_image = m_png->DecodeImage(true, &rows);
    if (m_image.isNull())
        return false; // Decode tells why
    sums = rows;
    return true;
}

// Held as stored, and made into pixels twice, for the sums and for the drawing: that costs less
// than 24-bit pixels in twice the memory. The drawing takes the rows at the scale a reduced
// decode would give.
bool TPictureLoader::DecodeWebpWithColorSums(QSize minimumSize, TColorSums& sums) {
    if (m_planes || !m_webp->Lossy() || m_webp->Translucent())
        return false;
    m_planes = m_webp->DecodePlanes();
    if (!m_planes)
        return false; // Decode tells why
    TColorSums rows;
    m_planes->AddColorSums(rows);
    sums = rows;
    const tjscalingfactor scale = ReducedScale(m_storedSize, minimumSize);
    m_reducedPlanes = std::make_unique<TBoxReducedRows>(*m_planes, scale.denom / scale.num);
    return true;
}

const TPictureRowSource* TPictureLoader::HeldRows() const {
    return m_reducedPlanes.get();
}

bool TPictureLoader::DecodePng(bool compact) {
    if (!m_image.isNull())
        return true;
    const QString tooLarge = PictureTooLargeText(m_size, compact && !m_png->Translucent() ? 3 : 4);
    if (!tooLarge.isEmpty())
        return Refuse(tooLarge);
    m_image = m_png->DecodeImage(compact);
    return !m_image.isNull() || Refuse(m_png->ErrorText());
}

bool TPictureLoader::DecodeWebp(QSize minimumSize, bool compact) {
    if (!m_image.isNull())
        return true;
    const QSize size = ReducedSize(m_storedSize, minimumSize);
    const QString tooLarge = PictureTooLargeText(size, compact && !m_webp->Translucent() ? 3 : 4);
    if (!tooLarge.isEmpty())
        return Refuse(tooLarge);
    m_image = m_webp->Decode(size, compact);
    return !m_image.isNull() || Refuse(m_webp->ErrorText());
}

// The libraries hold the whole picture while they decode it, however small it comes out: it is
// refused at its full size. Decoded once: the decoder is spent after a failure too.
bool TPictureLoader::DecodeFormat(QSize minimumSize, TColorSums* sums) {
    if (!m_image.isNull())
        return true;
    if (m_formatFailed)
        return false;
    const QString tooLarge = PictureTooLargeText(m_storedSize);
    if (!tooLarge.isEmpty())
        return Refuse(tooLarge);
    const QSize storedMinimum =
        OrientationSwapsAxes(m_orientation) ? minimumSize.transposed() : minimumSize;
    const tjscalingfactor scale = ReducedScale(m_storedSize, storedMinimum);
    m_image = m_format->Decode(scale.denom / scale.num, sums);
    m_formatFailed = m_image.isNull();
    return !m_formatFailed || Refuse(m_format->ErrorText());
}

bool TPictureLoader::DecodeJpeg(QSize minimumSize, bool compact) {
    const QSize storedMinimum =
        OrientationSwapsAxes(m_orientation) ? minimumSize.transposed() : minimumSize;
    const QSize size = ReducedSize(m_storedSize, storedMinimum);
    const QString tooLarge = PictureTooLargeText(size, compact ? 3 : 4);
    QImage image;
    if (tooLarge.isEmpty())
        image = MakeLargeImage(size.width(), size.height(),
                               compact ? QImage::Format_BGR888 : QImage::Format_RGB32);
    if (image.isNull()) {
        m_tooLarge = true; // no other decoder would have the memory either
        return Refuse(tooLarge.isEmpty() ? NoMemoryText : tooLarge);
    }
    // The alpha bytes come out as 0xFF, exactly what Format_RGB32 holds.
    if (tjDecompress2(m_decompressor, m_data.get(), static_cast<unsigned long>(m_dataSize),
                      image.bits(), size.width(), int(image.bytesPerLine()), size.height(),
                      compact ? TJPF_BGR : TJPF_BGRA, TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(m_decompressor) != TJERR_WARNING) // a damaged file still shows its rows
        return Refuse(QString::fromLocal8Bit(tjGetErrorStr2(m_decompressor)));
    m_image = std::move(image);
    return true;
}

bool TPictureLoader::OpenWithQt(QIODevice& device) {
    m_reader = std::make_unique<QImageReader>(&device);
    m_reader->setAutoTransform(true);
    if (!m_reader->canRead())
        return Refuse(m_reader->errorString());
    m_storedSize = m_reader->size();
    if (!m_storedSize.isValid()) // a format that tells its size only by decoding
        return DecodeWithQt();
    const bool turned = m_reader->transformation() & QImageIOHandler::TransformationRotate90;
    m_size = turned ? m_storedSize.transposed() : m_storedSize;
    return true;
}

bool TPictureLoader::DecodeWithQt() {
    if (!m_image.isNull())
        return true;
    if (!m_reader)
        return false;
    if (m_storedSize.isValid()) {
        const QString tooLarge = PictureTooLargeText(m_storedSize);
        if (!tooLarge.isEmpty())
            return Refuse(tooLarge);
    }
    ApplyPictureMemoryLimitToQt();
    const QImage image = m_reader->read();
    if (image.isNull())
        return Refuse(m_reader->errorString());
    m_image = ToBgra(image);
    if (m_image.isNull())
        return Refuse(NoMemoryText);
    m_reader.reset();
    if (m_file)
        m_file->close();
    m_orientation = 1;
    m_size = m_storedSize = m_image.size();
    return true;
}
