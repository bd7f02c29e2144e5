#include "qt/QtDesktopScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
QRect InDevicePixels(const QRect& rect, qreal ratio) {
    if (ratio == 1.0)
        return rect;
    return QRect(int(std::lround(rect.x() * ratio)), int(std::lround(rect.y() * ratio)),
                 int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
}
} // namespace

TQtDesktopScreen::TQtDesktopScreen() {
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        Follow(screen);
        emit Changed();
    });
    Follow(QGuiApplication::primaryScreen());
}

void TQtDesktopScreen::Follow(QScreen* screen) {
    disconnect(m_geometry);
    disconnect(m_workArea);
    if (!screen)
        return;
    m_geometry = connect(screen, &QScreen::geometryChanged, this, &TDesktopScreen::Changed);
    m_workArea =
        connect(screen, &QScreen::availableGeometryChanged, this, &TDesktopScreen::Changed);
}

TScreenGeometry TQtDesktopScreen::Primary() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return {screen->name(), InDevicePixels(screen->geometry(), ratio),
            InDevicePixels(screen->availableGeometry(), ratio), ratio};
}

std::unique_ptr<TDesktopScreen> CreateDesktopScreen() {
    return std::make_unique<TQtDesktopScreen>();
}
