// The "Calendar" page: its options and the skin actions.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "DateTimeDays.h"
#include "FileDialogs.h"
#include "Operation.h"
#include "PathLimits.h"
#include "StoredValues.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace {
const QString SkinsDescription = QStringLiteral("Skins");
const QString SkinPattern = QStringLiteral("*.csk");
const QString SkinExtension = QStringLiteral(".csk");

// The skin directory and the last skin's name, so that at first the dialog lists every skin.
QString SkinPresetFile(const TCalendarPage& page) {
    const QString name =
        page.LastCalendarSkinName.isEmpty() ? QStringLiteral("*") : page.LastCalendarSkinName;
    return page.SkinDirectory() + u'/' + name + SkinExtension;
}

// The chosen file with ".csk" when it has none; its title becomes the last skin's name.
QString TakeSkinFile(const QString& chosen, TCalendarPage& page) {
    const QString file = QFileInfo(chosen).suffix().isEmpty() ? chosen + SkinExtension : chosen;
    page.LastCalendarSkinName = QFileInfo(file).completeBaseName();
    return file;
}
} // namespace

void TMainForm::BuildCalendarPage() {
    CalendarPage =
        new TCalendarPage({TabSheet1, CalendarBackTabSheet, TabSheet4, CalendarHeaderTabSheet,
                           CalendarYearTabSheet, TabSheet6, TabSheet7, TabSheet8},
                          this);
    CalendarPage->setObjectName(QStringLiteral("CalendarPage"));
    connect(CalendarPage, &TCalendarPage::ParamChanged, this,
            &TMainForm::RedrawWallpaperOnParamChange);
    connect(CalendarPage->CalendarLoadSkinLabel, &TActionLabel::clicked, this,
            [this] { LoadCalendarSkin(true); });
    connect(CalendarPage->CalendarLoadSkinColorsLabel, &TActionLabel::clicked, this,
            [this] { LoadCalendarSkin(false); });
    connect(CalendarPage->CalendarSaveSkinLabel, &TActionLabel::clicked, this,
            &TMainForm::SaveCalendarSkin);
    connect(CalendarPage->CalendarDefaultSkinLabel, &TActionLabel::clicked, this,
            &TMainForm::CalendarDefaultSkinLabelClick);
}

void TMainForm::DeclareCalendarOptions() {
    const QString calendar = QStringLiteral("Calendar");
    m_optionTable.AddStep(
        [this](TStoredTextList& list) {
            m_calendarSkin.Show = CalendarPage->ShowCalendarCheckBox->isChecked();
            LoadCalendarPlacementSTL(list, m_calendarSkin);
            CalendarPage->ShowCalendarCheckBox->setChecked(m_calendarSkin.Show);
        },
        [this](TStoredTextList& list) {
            m_calendarSkin.Show = CalendarPage->ShowCalendarCheckBox->isChecked();
            SaveCalendarPlacementSTL(list, m_calendarSkin);
        });
    m_optionTable.AddStep(
        [this, calendar](TStoredTextList& list) {
            ReadDateTimeSTL(list, calendar, QStringLiteral("LastRedrawTime"),
                            m_lastCalendarRedrawTime);
        },
        [this, calendar](TStoredTextList& list) {
            WriteDateTimeSTL(list, calendar, QStringLiteral("LastRedrawTime"),
                             m_lastCalendarRedrawTime);
        });
    m_optionTable.AddStep(
        [this, calendar](TStoredTextList& list) {
            ReadTextSTL(list, calendar, QStringLiteral("LastCalendarSkinName"), false,
                        CalendarPage->LastCalendarSkinName, MaxPathLength);
        },
        [this, calendar](TStoredTextList& list) {
            WriteTextSTL(list, calendar, QStringLiteral("LastCalendarSkinName"),
                         CalendarPage->LastCalendarSkinName);
        });
    m_optionTable.AddStep(
        [this](TStoredTextList& list) {
            CalendarPage->LoadSkinSTL(list, TSkinLoadMode::Whole, TRejectedColor::TakesItsDefault);
        },
        [this](TStoredTextList& list) { CalendarPage->SaveSkinSTL(list); });
}

void TMainForm::LoadCalendarSkin(bool whole) {
    TOperation op(__FILE__, "TMainForm::LoadCalendarSkin", __LINE__);
    op.Run(__LINE__, [&] {
        CalendarPage->LoadMode = whole ? TSkinLoadMode::Whole : TSkinLoadMode::ColorsOnly;
        const QString chosen = ChooseOpenFile(
            SkinsDescription, SkinPattern, SkinPresetFile(*CalendarPage),
            whole ? QStringLiteral("Load calendar skin") : QStringLiteral("Load calendar colors"),
            TOpenFileName::Any); // "abc" loads abc.csk, and a missing file is an empty skin
        if (chosen.isEmpty())
            return;
        const QString file = TakeSkinFile(chosen, *CalendarPage);
        {
            // One build for the whole skin, not one per control it changes.
            const QScopedValueRollback suspended(SuspendWallpaperBuild, true);
            CalendarPage->LoadSkinFile(file);
        }
        // Also after a failed load: the keys read before the failure are shown.
        SetFileAsWallpaper(false);
        op.Adopt();
    });
    op.Report();
}

void TMainForm::SaveCalendarSkin() {
    TOperation op(__FILE__, "TMainForm::SaveCalendarSkin", __LINE__);
    op.Run(__LINE__, [&] {
        const QString chosen =
            ChooseSaveFile(SkinsDescription, SkinPattern, SkinPresetFile(*CalendarPage));
        if (chosen.isEmpty())
            return;
        CalendarPage->SaveSkinFile(TakeSkinFile(chosen, *CalendarPage));
    });
    op.Report();
}

void TMainForm::CalendarDefaultSkinLabelClick() {
    {
        const QScopedValueRollback suspended(SuspendWallpaperBuild, true);
        CalendarPage->SetDefaultSkin();
    }
    SetFileAsWallpaper(false);
}
