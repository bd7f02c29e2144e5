#include "PictureLoader.h"

#include "JpegExifOrientation.h"
#include "LargeImage.h"

#include <QFile>
#include <QImageReader>

#include <turbojpeg.h>

#include <array>

namespace {
bool IsJpeg(const uchar* data, qsizetype size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The same ceiling as Qt's readers, so that a file announcing a huge size cannot make the
// program allocate it, whichever decoder gets the file.
bool FitsAllocationLimit(int width, int height) {
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit <= 0 || qint64(width) * height * 4 <= limit;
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
} // namespace

TPictureLoader::~TPictureLoader() {
    if (m_decompressor)
        tjDestroy(m_decompressor);
}

bool TPictureLoader::Open(const QString& fileName) {
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.peek(3);
    if (IsJpeg(reinterpret_cast<const uchar*>(head.constData()), head.size())) {
        // Read, not mapped: a file cut short while it is read must not crash the program.
        const qint64 size = file.size();
        m_data = AllocateLargeBuffer(qsizetype(size));
        if (m_data) {
            m_dataSize = qsizetype(file.read(reinterpret_cast<char*>(m_data.get()), size));
            if (m_dataSize > 0 && OpenJpeg())
                return true;
        }
    }
    file.close();
    return ReadWithQt();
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
        return !m_image.isNull();
    if (DecodeJpeg(minimumSize))
        return true;
    // CMYK and other JPEGs libjpeg-turbo will not turn into BGRA.
    m_jpeg = false;
    m_orientation = 1;
    return ReadWithQt();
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
    if (!FitsAllocationLimit(width, height))
        return false;
    QImage image = MakeLargeImage(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // The alpha bytes come out as 0xFF, exactly what Format_RGB32 holds.
    if (tjDecompress2(m_decompressor, m_data.get(), static_cast<unsigned long>(m_dataSize),
                      image.bits(), width, int(image.bytesPerLine()), height, TJPF_BGRA,
                      TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(m_decompressor) != TJERR_WARNING) // a damaged file still shows its rows
        return false;
    m_image = std::move(image);
    return true;
}

bool TPictureLoader::ReadWithQt() {
    m_data.reset();
    m_dataSize = 0;
    QImageReader reader(m_fileName);
    reader.setAutoTransform(true);
    m_image = ToBgra(reader.read());
    m_orientation = 1;
    m_size = m_storedSize = m_image.size();
    return !m_image.isNull();
}
