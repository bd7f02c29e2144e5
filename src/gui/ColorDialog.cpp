/*
 * Shows a grid of colour swatches in a modal dialog and returns the colour made current.
 * ColorFormDialog sets the callback and the starting colour, then fills the panel and runs the
 * dialog. Each swatch passes its presses to the form through a function, and the form reads the
 * colour back from the swatch's "color" property. m_currentColor links the parts: clicks set it,
 * FillColorsPanel draws by it and ColorFormDialog hands it back.
 */
#include "ColorDialog.h"

#include "Clipboard.h"
#include "ColorSwatchGrid.h"
#include "DesignedSize.h"
#include "Operation.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {
const QSize ClientSize(420, 490);
const QSize PanelSize(400, 350);

// One swatch: a bordered panel in its colour that hands its presses to the dialog.
class TSwatch final : public QFrame {
public:
    using TPressed = std::function<void(QWidget*, Qt::MouseButton)>;

    // The swatch gets no colour or place here; both come from Show, which may be called again for
    // a new layout.
    TSwatch(int index, QWidget* parent, TPressed pressed)
        : QFrame(parent), m_pressed(std::move(pressed)) {
        setObjectName(QStringLiteral("ColorSwatch%1").arg(index));
        setFrameShape(QFrame::Box);
        setLineWidth(1);
        setAutoFillBackground(true);
    }
    void Show(const TColorSwatch& swatch) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(ColorRed(swatch.Color), ColorGreen(swatch.Color),
                                                  ColorBlue(swatch.Color)));
        setPalette(palette);
        setToolTip(swatch.Hint);
        // ColorPanelMouseDown reads this property as an int, so the name and the type have to
        // match there.
        setProperty("color", swatch.Color);
        setGeometry(swatch.Rect);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        m_pressed(this, event->button());
    }

private:
    TPressed m_pressed;
};
} // namespace

// ColorsPanel gets no layout, since the swatches are placed by their own rectangles. Its fixed
// size matters because FillColorsPanel measures the panel before the dialog is first shown.
TColorForm::TColorForm(QWidget* parent)
    : QDialog(parent), StockColorsBox(new QGroupBox(QStringLiteral("Stock colors"), this)),
      ColorsPanel(new QWidget(StockColorsBox)),
      RemarkLabel(new QLabel(
          QStringLiteral("Click a color to select it and close the dialog. [RMB] to select the "
                         "color and keep the dialog open. [MMB] to clip the hint of the color."),
          StockColorsBox)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("Stock colors"));
    StockColorsBox->setObjectName(QStringLiteral("StockColorsBox"));
    ColorsPanel->setObjectName(QStringLiteral("ColorsPanel"));
    ColorsPanel->setFixedSize(PanelSize);
    RemarkLabel->setObjectName(QStringLiteral("RemarkLabel"));
    RemarkLabel->setWordWrap(true);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* box = new QVBoxLayout(StockColorsBox);
    box->setContentsMargins(4, box->contentsMargins().top(), 4, 4);
    box->addWidget(ColorsPanel, 0, Qt::AlignHCenter);
    box->addWidget(RemarkLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(StockColorsBox, 1);
    layout->addLayout(buttons);
    new TDesignedSize(this, ClientSize);
}

// Must run before the dialog is shown for the first time: the swatches are then shown along with
// their parent, while child widgets added to a visible parent stay hidden.
void TColorForm::FillColorsPanel() {
    const std::vector<TColorSwatch> grid = ColorSwatchGrid(ColorsPanel->size(), m_currentColor);
    // Only missing swatches are created, with the panel as owner; later calls reuse them. A right
    // click refills the panel from inside a swatch's own press handler, so deleting swatches here
    // would destroy the one still at work.
    for (size_t k = m_swatches.size(); k < grid.size(); ++k)
        m_swatches.push_back(
            new TSwatch(int(k), ColorsPanel,
                        [this](QWidget* w, Qt::MouseButton b) { ColorPanelMouseDown(w, b); }));
    for (size_t k = 0; k < grid.size(); ++k)
        static_cast<TSwatch*>(m_swatches[k])->Show(grid[k]);
}

void TColorForm::ColorPanelMouseDown(QWidget* swatch, Qt::MouseButton button) {
    const TColor colour = swatch->property("color").toInt();
    switch (button) {
    case Qt::LeftButton:
        m_currentColor = colour;
        accept();
        break;
    case Qt::RightButton:
        // Without a live callback a right click changes nothing, not even the current colour.
        if (!m_liveCallback)
            break;
        // The colour is stored before the refill, which sizes the swatches by it, and the callback
        // runs last, when the dialog already shows the new choice.
        m_currentColor = colour;
        FillColorsPanel();
        m_liveCallback(colour);
        break;
    case Qt::MiddleButton:
        CopyTextToClipboard(swatch->toolTip(), QStringLiteral("Failed to copy hint to clipboard."),
                            false, false);
        break;
    default:
        break;
    }
}

bool ColorFormDialog(TColor& colour, const TColorForm::TLiveCallback& liveCallback) {
    bool picked = false;
    TOperation op(__FILE__, "ColorFormDialog", __LINE__);
    op.Run(__LINE__, [&] {
        // Widgets need a QApplication; a plain QGuiApplication or no application at all ends in
        // the failure message, with colour unchanged.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            op.Fail(__LINE__, QStringLiteral("There are no windows to show the dialog with."));
            return;
        }
        TColorForm form(QApplication::activeWindow());
        form.SetLiveCallback(liveCallback);
        form.SetCurrentColor(colour);
        form.FillColorsPanel();
        picked = form.exec() == QDialog::Accepted;
        // Read on a cancel too: after a right click on blue and then Cancel, colour is blue and
        // the result false.
        colour = form.CurrentColor();
    });
    op.Show(__LINE__, QStringLiteral("Failed to show color dialog."));
    return picked;
}
