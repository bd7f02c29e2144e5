#pragma once

#include "TilePicture.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// What the wallpaper build keeps between builds: the desktop size read at the last reload,
// the desktop area of the last build, and the fitted picture with the skew and normalization
// factor its load reported. A redraw reuses the fitted picture; only a reload loads anew.
class TWallpaperCache {
public:
    // LoadTilePictureToBitmap's signature; tests count or replace loads with it.
    using TLoader = std::function<void(const QString& fileName, const TTilePictureSettings&,
                                       int desktopHeight, int desktopWidth, QImage& fitted,
                                       double& fullSkew, double& appliedNormFactor)>;

    TWallpaperCache();

    // Starts a build: on a reload, or when no fitted picture or desktop size is kept, forgets
    // the fitted picture and takes screenSize as the desktop size. True when the picture must
    // be loaded.
    bool BeginBuild(bool reload, QSize screenSize);
    // Loads and fits the picture at the desktop size. Reporting operation; after a failure no
    // fitted picture is kept.
    void Load(const QString& fileName, const TTilePictureSettings& settings);

    QSize DesktopSize() const { return m_desktopSize; }
    const QRect& DesktopArea() const { return m_desktopArea; }
    void SetDesktopArea(const QRect& area) { m_desktopArea = area; }
    const QImage& FittedPicture() const { return m_fitted; }
    bool HasFittedPicture() const { return !m_fitted.isNull(); }

    // Captions of CurrentSkewLabel and PictureAppliedNormFactorLabel.
    QString SkewLabelText() const;
    QString NormFactorLabelText() const;

    void SetLoader(TLoader loader) { m_loader = std::move(loader); }
    const TLoader& Loader() const { return m_loader; }
    // Takes the fitted picture (shared, not copied), its size and its figures from another.
    void Adopt(const TWallpaperCache& other);
    // Forgets the fitted picture.
    void Clear() { m_fitted = QImage(); }

private:
    TLoader m_loader;
    QSize m_desktopSize{0, 0};
    QRect m_desktopArea;
    QImage m_fitted;
    double m_fullSkew = 1.0;
    double m_appliedNormFactor = 0.0;
};
