#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <memory>

// The primary screen as the wallpaper sees it, in device pixels: its whole size, and its work
// area (the screen less the panels and docks). Changed() tells that either may have changed.
class TDesktopScreen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QSize Size() const = 0;
    virtual QRect WorkArea() const = 0;

signals:
    void Changed();
};

// The primary screen of the running application.
std::unique_ptr<TDesktopScreen> CreateDesktopScreen();
