#pragma once

#include "ColorValue.h"

#include <QDialog>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The stock colours dialog: the 133 stock colours and 11 black ones as a 12 × 12 grid of
// swatches, those of the current colour drawn smaller. A left click picks a colour and closes
// the dialog; a right click, when a live callback is set, makes the colour current and hands it
// to the callback while the dialog stays open; a middle click puts the swatch's hint on the
// clipboard.
class TColorForm final : public QDialog {
    Q_OBJECT
public:
    using TLiveCallback = std::function<void(TColor)>;

    explicit TColorForm(QWidget* parent = nullptr);

    TColor CurrentColor() const { return m_currentColor; }
    void SetCurrentColor(TColor colour) { m_currentColor = colour; }
    void SetLiveCallback(TLiveCallback callback) { m_liveCallback = std::move(callback); }
    // Places the swatches for the current colour.
    void FillColorsPanel();

private:
    void ColorPanelMouseDown(QWidget* swatch, Qt::MouseButton button);

    QGroupBox* StockColorsBox;
    QWidget* ColorsPanel;
    QLabel* RemarkLabel;
    QPushButton* CancelButton;
    std::vector<QWidget*> m_swatches;
    TColor m_currentColor = 0;
    TLiveCallback m_liveCallback;
};

// Shows the stock colours dialog over the active window, starting from colour. True when the
// user picked a colour with a left click; colour is then, and after right clicks also on a
// cancel, the last colour made current. Showing operation: "Failed to show color dialog.".
bool ColorFormDialog(TColor& colour, const TColorForm::TLiveCallback& liveCallback);
