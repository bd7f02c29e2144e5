/*
 * Draws a colour as a panel's background and turns mouse input into signals and drags between
 * panels. A left press arms a drag, and a move past the threshold starts it with mime data that
 * points back to the source. The target checks that source on enter, move and drop, then emits
 * PanelDropped; copying the colour is left to the receiver of the signal. PickPanelColor serves
 * the clicks and updates colour and hint together through SetPanelColor.
 */
#include "ColorPanel.h"

#include "ColorDialog.h"
#include "FileDialogs.h"
#include "StockColors.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

namespace {
QColor ToQColor(TColor colour) {
    return QColor(ColorRed(colour), ColorGreen(colour), ColorBlue(colour));
}

class TColorPanelMimeData final : public QMimeData {
    Q_OBJECT
public:
    explicit TColorPanelMimeData(TColorPanel* source) : m_source(source) {
        setColorData(ToQColor(source->Color()));
    }
    TColorPanel* Source() const { return m_source; }

private:
    // Becomes null if the source panel is destroyed during the drag, and AcceptsDropFrom then
    // refuses the drop.
    QPointer<TColorPanel> m_source;
};
} // namespace

TColorPanel::TColorPanel(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Paints the initial background. The colour is already 0, so no ColorChanged is emitted.
    SetColor(0);
}

void TColorPanel::SetColor(TColor colour) {
    // Compared before the member is overwritten; setting the same colour again renews the palette
    // but emits nothing.
    const bool changed = colour != m_color;
    m_color = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    setPalette(palette);
    if (changed)
        emit ColorChanged(colour);
}

bool TColorPanel::AcceptsDropFrom(const QObject* source) const {
    return acceptDrops() && qobject_cast<const TColorPanel*>(source) && source != this;
}

void TColorPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_dragArmed = event->button() == Qt::LeftButton;
    m_pressPosition = event->position().toPoint();
    emit MouseDown(this, event->button(), false);
}

void TColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    m_dragArmed = false;
    emit MouseDown(this, event->button(), true);
}

void TColorPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // The button state is tested as well, in case the release went elsewhere, for instance to a
    // dialog opened by the press.
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton))
        return;
    // With a threshold of 10, a move of 6 right and 5 down counts as 11 and starts the drag.
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Disarmed first, because the drag runs its own event loop and the release may not come back
    // to this panel.
    m_dragArmed = false;
    StartDrag();
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    m_dragArmed = false;
}

QMimeData* TColorPanel::NewDragData() {
    return new TColorPanelMimeData(this);
}

void TColorPanel::StartDrag() {
    QPixmap pixmap(size());
    pixmap.fill(ToQColor(m_color));
    // drawRect paints one pixel beyond the given width and height, so the rectangle is reduced by
    // one to keep the right and bottom edges inside the pixmap.
    QPainter(&pixmap).drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    auto* drag = new QDrag(this);
    drag->setMimeData(NewDragData());
    drag->setPixmap(pixmap);
    drag->setHotSpot(m_pressPosition);
    drag->exec(Qt::CopyAction);
}

TColorPanel* TColorPanel::DroppedPanel(const QDropEvent* event) const {
    // The cast succeeds only for a drag begun by a panel of this program; a plain colour dragged
    // from elsewhere gives null and is ignored.
    const auto* carried = qobject_cast<const TColorPanelMimeData*>(event->mimeData());
    return carried && AcceptsDropFrom(carried->Source()) ? carried->Source() : nullptr;
}

void TColorPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedPanel(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TColorPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedPanel(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TColorPanel::dropEvent(QDropEvent* event) {
    TColorPanel* source = DroppedPanel(event);
    if (!source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit PanelDropped(this, source);
}

void SetPanelColor(TColorPanel* panel, TColor colour) {
    panel->SetColor(colour);
    panel->setToolTip(GetColorPanelHint(colour));
}

bool PickPanelColor(TColorPanel* panel, Qt::MouseButton button,
                    const std::function<void(TColor)>& liveCallback) {
    // A local copy: if the stock dialog is cancelled after right clicks, only liveCallback has
    // seen those colours and this function leaves the panel alone.
    TColor colour = panel->Color();
    switch (button) {
    case Qt::LeftButton:
        if (!ColorFormDialog(colour, liveCallback))
            return false;
        break;
    case Qt::RightButton:
        if (!ChooseColor(colour))
            return false;
        break;
    case Qt::MiddleButton:
        colour = panel->DefaultColor();
        break;
    default:
        return false;
    }
    SetPanelColor(panel, colour);
    return true;
}

#include "ColorPanel.moc"
