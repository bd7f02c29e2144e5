#pragma once

#include "DesktopPositionBox.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QWidget;

// The dialog on which the user places the calendar with the mouse: a miniature of the desktop
// area shows the calendar's present place, a shape of the calendar's size follows the mouse,
// and a click stores that place. Created once and reused; the shape under the mouse stays where
// it was from one opening to the next.
class TDesktopPositionForm final : public QDialog {
    Q_OBJECT
public:
    explicit TDesktopPositionForm(QWidget* parent = nullptr);
    ~TDesktopPositionForm() override;

    // Shows the miniature of the work area shrunk by the margin with the calendar at the
    // position and of the size given as fractions of that area. True when the user clicked in
    // the box: the position then holds the clicked place, clamped so that the calendar lies in
    // the area. False on cancel, and nothing changes.
    bool Dialog(const QRect& workArea, double& positionX, double& positionY, double sizeFractionX,
                double sizeFractionY, bool ovalOn, double eccentricityFactor, int desktopMargin);

    // The box as the last opening computed it.
    const TDesktopPositionBox& Box() const { return m_box; }

private:
    class TPaintBox;
    void PaintBoxPaint(QPainter& painter);
    void PaintBoxMouseMove(const QPoint& position);
    void PaintBoxMouseDown();
    void DrawMiniature(bool withMoving);

    QLabel* Label15;
    QWidget* PaintBoxPanel;
    TPaintBox* PaintBox;
    QPushButton* CancelButton;
    TDesktopPositionBox m_box;
    QRect m_moving; // at first at the box's top-left corner
    QImage m_miniature;
};

extern TDesktopPositionForm* DesktopPositionForm;
