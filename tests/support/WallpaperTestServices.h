#pragma once

#include "FakeDesktopScreen.h"
#include "FakeWallpaperSetter.h"
#include "FunStatContext.h"
#include "ProgramControl.h"
#include "ScopedVariable.h"
#include "TilePicture.h"

#include <QTemporaryDir>

#include <atomic>

// Puts the program's wallpaper build on fakes: a screen of the test's size, a setter that
// records, the operator path in a temporary folder and a loader that counts its loads. Unless
// RealLoads is set, the loader reads no file and fits a plain grey picture.
class TWallpaperTestServices {
public:
    explicit TWallpaperTestServices(TProgramControl& control, QSize screen = QSize(64, 48),
                                    QRect workArea = QRect())
        : m_dataHomeVariable("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path())) {
        auto fakeScreen = std::make_unique<TFakeDesktopScreen>(
            screen, workArea.isNull() ? QRect(QPoint(0, 0), screen) : workArea);
        Screen = fakeScreen.get();
        control.Wallpaper().SetDesktopScreen(std::move(fakeScreen));
        auto fakeSetter = std::make_unique<TFakeWallpaperSetter>();
        Setter = fakeSetter.get();
        control.Wallpaper().SetWallpaperSetter(std::move(fakeSetter));
        control.Wallpaper().Builder().Cache().SetLoader(
            [this](const QString& file, const TTilePictureSettings& settings, int height, int width,
                   QImage& fitted, double& skew, double& factor) {
                ++Loads;
                if (RealLoads)
                    return LoadTilePictureToBitmap(file, settings, height, width, fitted, skew,
                                                   factor);
                fitted = QImage(width, height, FittedPictureFormat);
                fitted.fill(Qt::gray);
                skew = 1.0;
                factor = 0.0;
                FunStatContext.Reset(fsPerfect);
            });
    }
    QString DataHome() const { return m_dataHome.path(); }
    QString BitmapPath() const {
        return m_dataHome.filePath(QStringLiteral("Tapestrymix/Tapestrymix_Wallpaper.bmp"));
    }

    TFakeDesktopScreen* Screen = nullptr;
    TFakeWallpaperSetter* Setter = nullptr;
    std::atomic<int> Loads = 0; // loads of several monitors run side by side
    bool RealLoads = false;

private:
    QTemporaryDir m_dataHome;
    TScopedVariable m_dataHomeVariable; // also undoes a test's own change of XDG_DATA_HOME
};
