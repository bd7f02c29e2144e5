// The colour panels' mouse actions and drops, and the calendar's place on the desktop.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "CalendarSkinKeys.h"
#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "DesktopPositionDialog.h"
#include "DesktopScreen.h"
#include "Dialogs.h"

#include <QCheckBox>
#include <QComboBox>

void TMainForm::ConnectColorPanels() {
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (key.Kind != TSkinKeyKind::Color)
            continue;
        TColorPanel* panel = CalendarPage->ColorPanel(key.Name);
        connect(panel, &TColorPanel::MouseDown, this, &TMainForm::CalendarColorPanelMouseDown);
        connect(panel, &TColorPanel::PanelDropped, this, &TMainForm::CalendarColorPanelDragDrop);
    }
    connect(FillingPictureColorPanel, &TColorPanel::MouseDown, this,
            &TMainForm::FillingPictureColorPanelMouseDown);
    connect(CalendarPage->CalendarSetDesktopPositionLabel, &TActionLabel::clicked, this,
            &TMainForm::CalendarSetDesktopPositionLabelClick);
}

void TMainForm::CalendarColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button,
                                            bool doubleClick) {
    ColorPanelMouseDown(panel, button, doubleClick, false);
}

void TMainForm::FillingPictureColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button,
                                                  bool doubleClick) {
    ColorPanelMouseDown(panel, button, doubleClick, true);
}

void TMainForm::ColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick,
                                    bool reload) {
    m_pickPanel = panel;
    m_pickReload = reload;
    // A single left press only prepares the panel's drag.
    if (button == Qt::LeftButton && !doubleClick)
        return;
    const auto live = [this](TColor colour) {
        if (!m_pickPanel)
            return;
        SetPanelColor(m_pickPanel, colour);
        SetFileAsWallpaper(m_pickReload);
    };
    if (PickPanelColor(panel, button, live))
        SetFileAsWallpaper(reload);
}

void TMainForm::CalendarColorPanelDragDrop(TColorPanel* target, TColorPanel* source) {
    // The hint follows the colour, so that it never names another one.
    SetPanelColor(target, source->Color());
    SetFileAsWallpaper(false);
}

void TMainForm::CalendarSetDesktopPositionLabelClick() {
    if (!CalendarPage->ShowCalendarCheckBox->isChecked()) {
        ShowWarningBox(QStringLiteral("The calendar is not displayed on the wallpaper."));
        return;
    }
    if (!DesktopPositionForm)
        DesktopPositionForm = new TDesktopPositionForm(this);
    const double eccentricity =
        GetIntFromComboBoxFullRange(CalendarPage->ComboBox("OvalBackEccentricity")) / 100.0;
    const TScreenGeometry screen = m_screen->Primary();
    const int margin = TWallpaperBuilder::DesktopMarginOf(
        screen, GetIntFromComboBoxFullRange(DesktopMarginComboBox));
    if (DesktopPositionForm->Dialog(
            screen.WorkArea, m_calendarSkin.RectLeft, m_calendarSkin.RectTop,
            m_calendarSkin.RectWidth, m_calendarSkin.RectHeight,
            CalendarPage->CheckBox("OvalBack")->isChecked(), eccentricity, margin))
        SetFileAsWallpaper(false);
}
