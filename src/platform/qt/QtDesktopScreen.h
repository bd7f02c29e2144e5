#pragma once

#include "DesktopScreen.h"

#include <QMetaObject>

class QScreen;

// The application's primary screen; follows a change of primary screen too.
class TQtDesktopScreen final : public TDesktopScreen {
    Q_OBJECT
public:
    TQtDesktopScreen();

    TScreenGeometry Primary() const override;

private:
    void Follow(QScreen* screen);

    QMetaObject::Connection m_geometry;
    QMetaObject::Connection m_workArea;
};
