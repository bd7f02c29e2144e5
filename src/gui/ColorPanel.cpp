#include "ColorPanel.h"

#include "StockColors.h"

#include <QPalette>

TColorPanel::TColorPanel(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    SetColor(0);
}

void TColorPanel::SetColor(TColor colour) {
    m_color = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     QColor(ColorRed(colour), ColorGreen(colour), ColorBlue(colour)));
    setPalette(palette);
}

void SetPanelColor(TColorPanel* panel, TColor colour) {
    panel->SetColor(colour);
    panel->setToolTip(GetStockColorName(colour) + GetColorDescription(colour) +
                      QStringLiteral(". (Double) Left click a color to open the stock-color "
                                     "dialog. Right click it to open the color dialog. Middle "
                                     "click it to set the default color."));
}
