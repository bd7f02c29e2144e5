#pragma once

#include "DesktopScreen.h"

// A screen the test sizes; Change() tells the program, as a real screen change does.
class TFakeDesktopScreen final : public TDesktopScreen {
public:
    TFakeDesktopScreen(QSize size, QRect workArea) : ScreenSize(size), Area(workArea) {}

    QSize Size() const override { return ScreenSize; }
    QRect WorkArea() const override { return Area; }
    void Change(QSize size, QRect workArea) {
        ScreenSize = size;
        Area = workArea;
        emit Changed();
    }

    QSize ScreenSize;
    QRect Area;
};
