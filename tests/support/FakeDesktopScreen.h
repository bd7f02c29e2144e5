#pragma once

#include "DesktopScreen.h"

// A screen at the desktop's origin that the test sizes, and others beside it; Change() tells the
// program, as a real screen change does.
class TFakeDesktopScreen final : public TDesktopScreen {
public:
    TFakeDesktopScreen(QSize size, QRect workArea) : ScreenSize(size), Area(workArea) {}

    TScreenGeometry Primary() const override {
        return {QStringLiteral("Fake-1"), QRect(QPoint(0, 0), ScreenSize), Area};
    }
    QList<TScreenGeometry> Screens() const override { return QList{Primary()} + Others; }
    void Change(QSize size, QRect workArea) {
        ScreenSize = size;
        Area = workArea;
        emit Changed();
    }

    QSize ScreenSize;
    QRect Area;
    QList<TScreenGeometry> Others; // monitors beside the primary
};
