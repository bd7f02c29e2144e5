// The colour panels' mouse actions and drops, and the calendar's place on the desktop.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "CalendarSkinKeys.h"
#include "ColorPanel.h"
#include "DesktopPositionDialog.h"
#include "Dialogs.h"
#include "ProgramControl.h"

void TMainForm::ConnectColorPanels() {
    for (const TSkinKey& key : CalendarSkinKeys) {
        if (key.Kind != TSkinKeyKind::Color)
            continue;
        TColorPanel* panel = CalendarPage->ColorPanel(key.Name);
        connect(panel, &TColorPanel::MouseDown, this, &TMainForm::ColorPanelMouseDown);
        connect(panel, &TColorPanel::PanelDropped, this, &TMainForm::CalendarColorPanelDragDrop);
    }
    connect(FillingPictureColorPanel, &TColorPanel::MouseDown, this,
            &TMainForm::ColorPanelMouseDown);
    connect(CalendarPage->CalendarSetDesktopPositionLabel, &TActionLabel::clicked, this,
            &TMainForm::CalendarSetDesktopPositionLabelClick);
}

// A panel's colour is its setting: each change rebuilds, reloading for the filling colour.
void TMainForm::ColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick) {
    m_pickPanel = panel;
    // A single left press only prepares the panel's drag.
    if (button == Qt::LeftButton && !doubleClick)
        return;
    const auto live = [this](TColor colour) {
        if (m_pickPanel)
            SetPanelColor(m_pickPanel, colour);
    };
    PickPanelColor(panel, button, live);
}

void TMainForm::CalendarColorPanelDragDrop(TColorPanel* target, TColorPanel* source) {
    // The hint follows the colour, so that it never names another one.
    SetPanelColor(target, source->Color());
}

void TMainForm::CalendarSetDesktopPositionLabelClick() {
    TSettings& settings = m_control.Settings();
    TCalendarSkin skin = settings.CalendarSkin();
    if (!skin.Show) {
        ShowWarningBox(QStringLiteral("The calendar is not displayed on the wallpaper."));
        return;
    }
    if (!DesktopPositionForm)
        DesktopPositionForm = new TDesktopPositionForm(this);
    // The miniature of the monitor the calendar goes on.
    const TScreenGeometry screen = m_control.Wallpaper().CalendarScreen();
    const int margin =
        TWallpaperBuilder::DesktopMarginOf(screen, settings.Number(TOption::DesktopMargin));
    if (!DesktopPositionForm->Dialog(screen.WorkArea, skin.RectLeft, skin.RectTop, skin.RectWidth,
                                     skin.RectHeight, skin.OvalBack,
                                     skin.OvalBackEccentricity / 100.0, margin))
        return;
    // A place taken again is still redrawn once, as any other.
    if (skin == settings.CalendarSkin())
        m_control.RedrawWallpaper();
    else
        settings.SetCalendarSkin(skin);
}
