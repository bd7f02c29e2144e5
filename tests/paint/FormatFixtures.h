#pragma once

#include "PictureFiles.h"

#include <QColorSpace>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// Pictures made by the formats' reference encoders (heif-enc, avifenc, cjxl; scripts/install-deps.sh
// installs them) and read back by their reference decoders, in one folder for the test program.
class TFormatFixtures {
public:
    static TFormatFixtures& Instance() {
        static TFormatFixtures fixtures;
        return fixtures;
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Runs a tool of the formats; false, with its output added to the test's failure, when it
    // is missing or fails.
    static bool Run(const QString& program, const QStringList& arguments) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            ADD_FAILURE() << program.toStdString() << " is missing: run scripts/install-deps.sh";
            return false;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool finished = process.waitForFinished(120000);
        if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        if (!finished)
            process.kill();
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed:\n"
                      << process.readAll().toStdString();
        return false;
    }

    // The picture written as a PNG (16 bits a channel for Format_RGBA64, with its colour space's
    // profile) or given as file bytes, then encoded by the format's encoder into name, whose
    // extension picks the encoder; the path, or empty when it failed. Made once a program.
    QString Encode(const QString& name, const QImage& picture, const QStringList& options = {},
                   const QByteArray& sourceBytes = QByteArray()) {
        const QString path = Path(name);
        if (QFile::exists(path))
            return path;
        const QString source = Path(name + (sourceBytes.isEmpty() ? ".png" : ".jpg"));
        if (!WriteFile(source, sourceBytes.isEmpty() ? EncodePicture(picture, "png") : sourceBytes))
            return QString();
        bool made = false;
        if (name.endsWith(QLatin1String(".heic")))
            made = Run(QStringLiteral("heif-enc"),
                       QStringList{QStringLiteral("-q"), QStringLiteral("95")} + options +
                           QStringList{source, QStringLiteral("-o"), path});
        else if (name.endsWith(QLatin1String(".avif")))
            made = Run(QStringLiteral("avifenc"),
                       QStringList{QStringLiteral("-s"), QStringLiteral("8"), QStringLiteral("--min"),
                                   QStringLiteral("0"), QStringLiteral("--max"),
                                   QStringLiteral("4")} +
                           options + QStringList{source, path});
        else if (name.endsWith(QLatin1String(".jxl")))
            made = Run(QStringLiteral("cjxl"),
                       QStringList{source, path, QStringLiteral("-d"), QStringLiteral("0.3")} +
                           options);
        return made ? path : QString();
    }

    // The reference decoder's picture of a file (heif-convert for HEIF and AVIF, djxl for
    // JPEG XL), in sRGB.
    QImage Reference(const QString& path) {
        const QString png = path + QStringLiteral(".reference.png");
        const bool jxl = path.endsWith(QLatin1String(".jxl"));
        if (!QFile::exists(png) &&
            !(jxl ? Run(QStringLiteral("djxl"),
                        {path, png, QStringLiteral("--color_space=RGB_D65_SRG_Rel_SRG")})
                  : Run(QStringLiteral("heif-convert"), {path, png})))
            return QImage();
        QImage image(png);
        if (image.colorSpace().isValid())
            image.convertToColorSpace(QColorSpace::SRgb);
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    }

private:
    TFormatFixtures() = default;
    QTemporaryDir m_dir;
};

// How far two pictures of one size lie apart: the largest and the mean difference of a colour
// channel (and of alpha, where withAlpha), over pixels at least that opaque in a.
struct TLevels {
    int Largest = 256;
    double Mean = 256.0;
};

inline TLevels LevelsApart(const QImage& a, const QImage& b, bool withAlpha = false,
                           int opaqueFrom = 0) {
    if (a.isNull() || a.size() != b.size())
        return {};
    TLevels levels{0, 0.0};
    double sum = 0.0;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(p) < opaqueFrom)
                continue;
            int diffs[4] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                            withAlpha ? qAlpha(p) - qAlpha(q) : 0};
            for (int d : diffs) {
                levels.Largest = std::max(levels.Largest, std::abs(d));
                sum += std::abs(d);
            }
            count += withAlpha ? 4 : 3;
        }
    levels.Mean = count ? sum / double(count) : 0.0;
    return levels;
}
