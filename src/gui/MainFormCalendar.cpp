// The "Calendar" page: its controls show the settings' calendar skin and change it.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "ProgramControl.h"

#include <QComboBox>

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

    ShowCalendarScreens();
    connect(CalendarPage->CalendarScreenComboBox, &QComboBox::activated, control,
            [this](int index) {
                m_control.Settings().SetText(
                    TOption::CalendarScreen,
                    CalendarPage->CalendarScreenComboBox->itemData(index).toString());
            });
    connect(&control->Settings(), &TSettings::Changed, this, [this](TOption option) {
        if (option == TOption::CalendarScreen)
            ShowCalendarScreens();
    });
    connect(&control->Wallpaper(), &TWallpaperControl::ScreensChanged, this,
            &TMainForm::ShowCalendarScreens);
}

void TMainForm::ShowCalendarScreens() {
    QComboBox* box = CalendarPage->CalendarScreenComboBox;
    const QString chosen = m_control.Settings().Text(TOption::CalendarScreen);
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QStringLiteral("Primary"), QString());
    const QList<TScreenGeometry> screens = m_control.Wallpaper().Screen().Screens();
    for (const TScreenGeometry& screen : screens)
        if (!screen.Name.isEmpty())
            box->addItem(screen.Name, screen.Name);
    // A screen chosen before and not connected now stays chosen: it takes the calendar back
    // when it is plugged in again.
    if (box->findData(chosen) < 0)
        box->addItem(QStringLiteral("%1 (not connected)").arg(chosen), chosen);
    box->setCurrentIndex(box->findData(chosen));
}

void TMainForm::CalendarPageChanged() {
    // The page holds the skin's keys and Show; the calendar's place stays.
    TCalendarSkin skin = m_control.Settings().CalendarSkin();
    CalendarPage->GetSkin(skin);
    m_control.Settings().SetCalendarSkin(skin);
}
