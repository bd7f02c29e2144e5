/*
 * Lets the user pick a position by clicking in a small picture of the desktop area. Dialog
 * computes the box geometry from the caller's fractions, draws the first miniature and runs
 * modally; the inner widget passes paint, move and press events to the form. A move updates
 * m_moving and redraws the cached image, a press accepts, and Dialog then turns m_moving back into
 * fractions. Painting just copies that image, so DrawMiniature has to run before a change shows.
 */
#include "DesktopPositionDialog.h"

#include "DesignedSize.h"
#include "DesktopMiniature.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TDesktopPositionForm* DesktopPositionForm = nullptr;

namespace {
const QSize ClientSize(300, 330);
const QSize LabelSize(280, 45);
} // namespace

// The miniature: it shows the form's picture and hands the mouse to the form.
class TDesktopPositionForm::TPaintBox final : public QWidget {
public:
    TPaintBox(TDesktopPositionForm* form, QWidget* parent) : QWidget(parent), m_form(form) {
        setObjectName(QStringLiteral("PaintBox"));
        // Without tracking, moves would arrive only while a button is held, and the shape could
        // not follow the pointer before the click.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        resize(180, 180);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_form->PaintBoxPaint(painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_form->PaintBoxMouseMove(event->position().toPoint());
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        m_form->PaintBoxMouseDown();
    }

private:
    TDesktopPositionForm* m_form;
};

// Members are initialised in the order of their declaration, so PaintBoxPanel exists when the
// paint box takes it as parent.
TDesktopPositionForm::TDesktopPositionForm(QWidget* parent)
    : QDialog(parent),
      Label15(new QLabel(QStringLiteral("Move the mouse cursor over the box below and click to set "
                                        "the new position (on the desktop) of the object"),
                         this)),
      PaintBoxPanel(new QWidget(this)), PaintBox(new TPaintBox(this, PaintBoxPanel)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("DesktopPositionForm"));
    setWindowTitle(QStringLiteral("Desktop position"));
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setWordWrap(true);
    Label15->setMinimumSize(LabelSize);
    PaintBoxPanel->setObjectName(QStringLiteral("PaintBoxPanel"));
    PaintBoxPanel->setFixedSize(DesktopPositionPanelSide, DesktopPositionPanelSide);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(Label15);
    layout->addWidget(PaintBoxPanel, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(buttons);
    // The form owns this object as its QObject parent, so no pointer is kept.
    new TDesignedSize(this, ClientSize);
}

TDesktopPositionForm::~TDesktopPositionForm() {
    // Another instance's pointer is left alone.
    if (DesktopPositionForm == this)
        DesktopPositionForm = nullptr;
}

bool TDesktopPositionForm::Dialog(const QRect& workArea, double& positionX, double& positionY,
                                  double sizeFractionX, double sizeFractionY, bool ovalOn,
                                  double eccentricityFactor, int desktopMargin) {
    m_box = ComputeDesktopPositionBox(workArea, desktopMargin, positionX, positionY, sizeFractionX,
                                      sizeFractionY, ovalOn, eccentricityFactor);
    // The widget covers exactly the box inside the panel, so mouse positions count from the box's
    // top-left corner, as the image drawn at (0, 0) does.
    PaintBox->setGeometry(QRect(m_box.Offset, m_box.Box));
    DrawMiniature(false);
    setAttribute(Qt::WA_Moved, false); // centred over the main window at every opening
    if (exec() != QDialog::Accepted)
        return false;
    // The press hands over no coordinates: the last mouse move decides, and with no move since
    // opening the rectangle kept from before is used.
    const QPointF position = m_box.PositionOf(m_moving);
    positionX = position.x();
    positionY = position.y();
    return true;
}

void TDesktopPositionForm::DrawMiniature(bool withMoving) {
    const TMiniatureColors colours{
        palette().color(QPalette::Base), palette().color(QPalette::Highlight),
        palette().color(QPalette::Button), palette().color(QPalette::Text)};
    // A null pointer leaves the shape under the mouse out until the first move.
    m_miniature = PaintDesktopMiniature(m_box, withMoving ? &m_moving : nullptr, colours,
                                        devicePixelRatioF());
    PaintBox->update();
}

void TDesktopPositionForm::PaintBoxPaint(QPainter& painter) {
    painter.drawImage(QPoint(0, 0), m_miniature);
}

void TDesktopPositionForm::PaintBoxMouseMove(const QPoint& position) {
    m_moving = m_box.MovingAt(position);
    DrawMiniature(true);
}

void TDesktopPositionForm::PaintBoxMouseDown() {
    accept();
}
