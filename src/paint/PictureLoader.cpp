#include "PictureLoader.h"

#include "JpegExifOrientation.h"
#include "LargeImage.h"
#include "PictureMemory.h"
#include "RegularFile.h"

#include <QImageReader>

#include <turbojpeg.h>

#include <array>

namespace {
bool IsJpeg(const uchar* data, qsizetype size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The DCT scales libjpeg-turbo does fast, smallest first.
constexpr std::array<tjscalingfactor, 4> Scales = {{{1, 8}, {1, 4}, {1, 2}, {1, 1}}};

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

bool TPictureLoader::Open(const QString& fileName) {
    m_fileName = fileName;
    m_file = std::make_unique<TRegularFile>(fileName);
    if (!m_file->OpenForReading())
        return Refuse(m_file->ErrorText());
    const QByteArray head = m_file->peek(3);
    if (!IsJpeg(reinterpret_cast<const uchar*>(head.constData()), head.size()))
        return OpenWithQt(*m_file);

    // libjpeg-turbo takes the whole file in memory: one larger than any picture that may be
    // decoded is no picture to load.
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
    if (OpenJpeg())
        return true;
    m_jpegBuffer.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(m_data.get()), m_dataSize));
    m_jpegBuffer.open(QIODevice::ReadOnly);
    return OpenWithQt(m_jpegBuffer);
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

bool TPictureLoader::Decode(QSize minimumSize) {
    if (!m_jpeg)
        return DecodeWithQt();
    if (DecodeJpeg(minimumSize))
        return true;
    if (m_tooLarge)
        return false;
    // CMYK and other JPEGs libjpeg-turbo will not turn into BGRA.
    m_jpeg = false;
    m_orientation = 1;
    m_jpegBuffer.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(m_data.get()), m_dataSize));
    m_jpegBuffer.open(QIODevice::ReadOnly);
    return OpenWithQt(m_jpegBuffer) && DecodeWithQt();
}

bool TPictureLoader::DecodeJpeg(QSize minimumSize) {
    QSize storedMinimum =
        OrientationSwapsAxes(m_orientation) ? minimumSize.transposed() : minimumSize;
    tjscalingfactor scale = {1, 1};
    if (!minimumSize.isEmpty()) {
        for (const tjscalingfactor& s : Scales) {
            if (TJSCALED(m_storedSize.width(), s) >= storedMinimum.width() &&
                TJSCALED(m_storedSize.height(), s) >= storedMinimum.height()) {
                scale = s;
                break;
            }
        }
    }
    const int width = TJSCALED(m_storedSize.width(), scale);
    const int height = TJSCALED(m_storedSize.height(), scale);
    const QString tooLarge = PictureTooLargeText(QSize(width, height));
    QImage image;
    if (tooLarge.isEmpty())
        image = MakeLargeImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        m_tooLarge = true; // no other decoder would have the memory either
        return Refuse(tooLarge.isEmpty() ? NoMemoryText : tooLarge);
    }
    // The alpha bytes come out as 0xFF, exactly what Format_RGB32 holds.
    if (tjDecompress2(m_decompressor, m_data.get(), static_cast<unsigned long>(m_dataSize),
                      image.bits(), width, int(image.bytesPerLine()), height, TJPF_BGRA,
                      TJFLAG_LIMITSCANS) != 0 &&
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
