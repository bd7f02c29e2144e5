/*
 * Reports the screens' geometry in device pixels and signals when it may have changed. Each screen
 * or primary change restarts one timer, and its timeout emits Changed. Screens present at the
 * start and those added later both pass through Follow().
 */
#include "qt/QtDesktopScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
// Long enough for the X server's and the desktop's answers to one change to arrive together.
constexpr int GatherMs = 500;

// Scales position and size alike: at ratio 1.25, a 1536x864 rectangle at x 1536 becomes 1920x1080
// at x 1920.
QRect InDevicePixels(const QRect& rect, qreal ratio) {
    if (ratio == 1.0)
        return rect;
    return QRect(int(std::lround(rect.x() * ratio)), int(std::lround(rect.y() * ratio)),
                 int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
}

TScreenGeometry GeometryOf(const QScreen* screen) {
    // Qt has no primary screen when none is connected; the caller then gets a default geometry.
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return {screen->name(), InDevicePixels(screen->geometry(), ratio),
            InDevicePixels(screen->availableGeometry(), ratio), ratio};
}
} // namespace

TQtDesktopScreen::TQtDesktopScreen() {
    m_gather.setSingleShot(true);
    m_gather.setInterval(GatherMs);
    connect(&m_gather, &QTimer::timeout, this, &TDesktopScreen::Changed);
    // start() on a running timer begins the wait again: changes at 0 and 300 ms give one Changed
    // at about 800 ms.
    const auto gather = [this] { m_gather.start(); };
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, gather);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, gather);
    // A new screen has no connections yet, so without Follow() its later moves would go unnoticed.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Follow(screen);
        m_gather.start();
    });
    for (QScreen* screen : QGuiApplication::screens())
        Follow(screen);
}

void TQtDesktopScreen::Follow(QScreen* screen) {
    // The connections end with the screen.
    connect(screen, &QScreen::geometryChanged, &m_gather, qOverload<>(&QTimer::start));
    // The overload without arguments is named because start(int) exists too.
    connect(screen, &QScreen::availableGeometryChanged, &m_gather, qOverload<>(&QTimer::start));
}

TScreenGeometry TQtDesktopScreen::Primary() const {
    return GeometryOf(QGuiApplication::primaryScreen());
}

QList<TScreenGeometry> TQtDesktopScreen::Screens() const {
    // The primary goes first, whatever its place in Qt's list, and is skipped in the loop so it is
    // not listed twice.
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<TScreenGeometry> screens;
    if (primary)
        screens << GeometryOf(primary);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens << GeometryOf(screen);
    return screens;
}

std::unique_ptr<TDesktopScreen> CreateDesktopScreen() {
    return std::make_unique<TQtDesktopScreen>();
}
