// The "Calendar" page: its controls show the settings' calendar skin and change it.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "ProgramControl.h"

void TMainForm::BuildCalendarPage() {
    CalendarPage =
        new TCalendarPage({TabSheet1, CalendarBackTabSheet, TabSheet4, CalendarHeaderTabSheet,
                           CalendarYearTabSheet, TabSheet6, TabSheet7, TabSheet8},
                          this);
    CalendarPage->setObjectName(QStringLiteral("CalendarPage"));
    TProgramControl* control = &m_control;
    // The page puts an installed family in place of a font that is not installed; the skin
    // takes what it shows.
    CalendarPage->SetSkin(control->Settings().CalendarSkin());
    CalendarPageChanged();
    connect(CalendarPage, &TCalendarPage::ParamChanged, this, &TMainForm::CalendarPageChanged);
    connect(&control->Settings(), &TSettings::CalendarSkinChanged, CalendarPage,
            [this] { CalendarPage->SetSkin(m_control.Settings().CalendarSkin()); });
    connect(CalendarPage->CalendarLoadSkinLabel, &TActionLabel::clicked, control,
            [control] { control->LoadCalendarSkin(true); });
    connect(CalendarPage->CalendarLoadSkinColorsLabel, &TActionLabel::clicked, control,
            [control] { control->LoadCalendarSkin(false); });
    connect(CalendarPage->CalendarSaveSkinLabel, &TActionLabel::clicked, control,
            &TProgramControl::SaveCalendarSkin);
    connect(CalendarPage->CalendarDefaultSkinLabel, &TActionLabel::clicked, control,
            &TProgramControl::SetDefaultCalendarSkin);
}

void TMainForm::CalendarPageChanged() {
    // The page holds the skin's keys and Show; the calendar's place stays.
    TCalendarSkin skin = m_control.Settings().CalendarSkin();
    CalendarPage->GetSkin(skin);
    m_control.Settings().SetCalendarSkin(skin);
}
