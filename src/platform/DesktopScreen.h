#pragma once

#include <QList>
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

// The screens as the wallpaper sees them. Changed() tells that a screen came or went, or that
// the primary or a screen's geometry or work area may have changed.
class TDesktopScreen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual TScreenGeometry Primary() const = 0;
    // Every screen, the primary first.
    virtual QList<TScreenGeometry> Screens() const { return {Primary()}; }

signals:
    void Changed();
};

// The screens of the running application.
std::unique_ptr<TDesktopScreen> CreateDesktopScreen();
