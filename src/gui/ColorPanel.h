#pragma once

#include "ColorValue.h"

#include <QFrame>
#include <QPoint>

#include <functional>

class QMimeData;

// A small panel that shows a colour setting as its background. Every panel may be dragged onto
// another: a left press starts the drag once the mouse moved by the platform's threshold.
// Panels that accept drops take the colour of any other panel dropped on them.
class TColorPanel final : public QFrame {
    Q_OBJECT
public:
    TColorPanel(const QString& objectName, QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    // Changes the colour alone; the hint stays as it was.
    void SetColor(TColor colour);
    // The colour a middle click restores.
    TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor colour) { m_defaultColor = colour; }
    // Whether another panel may be dropped on this one.
    void SetAcceptsColorDrops(bool accepts) { setAcceptDrops(accepts); }

    // The drop rule: the source is another colour panel.
    bool AcceptsDropFrom(const QObject* source) const;
    // What a drag of this panel carries: the panel for this program, its colour for others.
    QMimeData* NewDragData();

signals:
    // A press of a mouse button; a left one that is no double click only prepares a drag.
    void MouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick);
    // Another panel was dropped on this one.
    void PanelDropped(TColorPanel* target, TColorPanel* source);
    // SetColor gave it another colour.
    void ColorChanged(TColor colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void StartDrag();
    TColorPanel* DroppedPanel(const QDropEvent* event) const;

    TColor m_color = 0;
    TColor m_defaultColor = 0;
    bool m_dragArmed = false;
    QPoint m_pressPosition;
};

// Sets the panel's colour and rebuilds its hint: the stock name, the colour description and
// how to change it.
void SetPanelColor(TColorPanel* panel, TColor colour);

// Changes the panel's colour by the button: left, the stock colours dialog with liveCallback
// for its right clicks; right, the system colour dialog; middle, the panel's default colour.
// True when it set a colour; false on a cancel or another button.
bool PickPanelColor(TColorPanel* panel, Qt::MouseButton button,
                    const std::function<void(TColor)>& liveCallback);
