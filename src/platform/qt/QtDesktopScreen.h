#pragma once

#include "DesktopScreen.h"

#include <QTimer>

class QScreen;

// The application's screens. A burst of changes (a monitor plugged in moves the others, changes
// the primary and the work areas) is told once, a moment after it settles.
class TQtDesktopScreen final : public TDesktopScreen {
    Q_OBJECT
public:
    TQtDesktopScreen();

    TScreenGeometry Primary() const override;
    QList<TScreenGeometry> Screens() const override;

private:
    void Follow(QScreen* screen);

    QTimer m_gather;
};
