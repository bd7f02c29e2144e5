/*
 * Decides whether a wallpaper build can reuse the fitted picture, and has it loaded when not.
 * BeginBuild comes before Load, as it settles the desktop size that Load passes on.
 */
#include "WallpaperCache.h"

TWallpaperCache::TWallpaperCache() : m_loader(LoadTilePictureToBitmap) {}

bool TWallpaperCache::BeginBuild(bool reload, QSize screenSize) {
    const bool keep =
        !reload && m_desktopSize.width() > 0 && m_desktopSize.height() > 0 && HasFittedPicture();
    if (!keep) {
        m_desktopSize = screenSize;
        m_fitted = QImage();
    }
    return !keep;
}

void TWallpaperCache::Load(const QString& fileName, const TTilePictureSettings& settings) {
    // The loader takes height before width, and writes straight into the kept picture and figures.
    m_loader(fileName, settings, m_desktopSize.height(), m_desktopSize.width(), m_fitted,
             m_fullSkew, m_appliedNormFactor);
}

// The loader and the desktop area stay this cache's own.
void TWallpaperCache::Adopt(const TWallpaperCache& other) {
    m_desktopSize = other.m_desktopSize;
    m_fitted = other.m_fitted;
    m_fullSkew = other.m_fullSkew;
    m_appliedNormFactor = other.m_appliedNormFactor;
}

QString TWallpaperCache::SkewLabelText() const {
    if (!HasFittedPicture())
        return QStringLiteral("(No current skew available)");
    // The percentage is cut, not rounded: 1.256 shows as 125.
    return QStringLiteral("(Current full skew %1%)").arg(qint64(m_fullSkew * 100));
}

QString TWallpaperCache::NormFactorLabelText() const {
    if (!HasFittedPicture())
        return QStringLiteral("(No applied normalization factor)");
    return QStringLiteral("(Applied normalization factor %1)")
        .arg(qint64(m_appliedNormFactor * 100));
}
