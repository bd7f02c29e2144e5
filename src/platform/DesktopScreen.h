#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

// One screen as the wallpaper sees it, in device pixels on the virtual desktop.
struct TScreenGeometry {
    QString Name;   // the output's name ("HDMI-1"); may be empty
    QRect Geometry; // the whole screen
    QRect WorkArea; // the screen less the panels and docks
    // Device pixels per pixel of the desktop's own scale (2 on a doubled dense screen): what
    // the calendar's sizes are multiplied by so that it keeps its physical size.
    double PixelRatio = 1.0;
};

// The primary screen as the wallpaper sees it. Changed() tells that its geometry or work area
// may have changed.
class TDesktopScreen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual TScreenGeometry Primary() const = 0;

signals:
    void Changed();
};

// The primary screen of the running application.
std::unique_ptr<TDesktopScreen> CreateDesktopScreen();
