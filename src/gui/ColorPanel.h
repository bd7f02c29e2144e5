#pragma once

#include "ColorValue.h"

#include <QFrame>

// A small panel that shows a colour setting as its background.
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

private:
    TColor m_color = 0;
    TColor m_defaultColor = 0;
};

// Sets the panel's colour and rebuilds its hint: the stock name, the colour description and
// how to change it.
void SetPanelColor(TColorPanel* panel, TColor colour);
