// Building the wallpaper from the current picture and showing it on the desktop.
#include "MainForm.h"

#include "ActionLabel.h"
#include "CalendarPage.h"
#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "DesktopScreen.h"
#include "Operation.h"
#include "StoredTextList.h"
#include "WallpaperSetter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

bool TMainForm::WallpaperBuildAllowed() const {
    // The loaders change many controls whose handlers would each ask for a build.
    return !SuspendWallpaperBuild && !(m_options && m_options->IsLoading());
}

void TMainForm::SetFileAsWallpaper(bool reload) {
    if (!WallpaperBuildAllowed()) {
        FunStatContext.Reset(fsPerfect);
        return;
    }
    emit WallpaperBuildRequested(reload);
    const TWallpaperBuildResult result = m_builder.Build(WallpaperRequest(reload));
    const TFunStatContext status = FunStatContext;
    if (result.Started)
        ShowCurrentPictureLabel();
    if (result.PictureFailed)
        m_pictures.SetCurrentPicture(QString());
    if (result.Fitted)
        ShowFitResultLabels();
    if (result.Calendar) {
        m_calendarSkin.RectLeft = result.Calendar->RectLeft;
        m_calendarSkin.RectTop = result.Calendar->RectTop;
        m_calendarSkin.RectWidth = result.Calendar->RectWidth;
        m_calendarSkin.RectHeight = result.Calendar->RectHeight;
        m_lastCalendarRedrawTime = result.Calendar->RedrawTime;
    }
    FunStatContext = status;
}

TWallpaperRequest TMainForm::WallpaperRequest(bool reload) {
    TWallpaperRequest request;
    request.Picture = m_pictures.CurrentPicture();
    request.Reload = reload;
    request.Settings.Fit = TilePictureSettings();
    request.Settings.DesktopMargin = GetIntFromComboBoxFullRange(DesktopMarginComboBox);
    // The font boxes offer installed families only.
    CalendarPage->GetSkin(m_calendarSkin);
    request.Settings.CalendarSkin = m_calendarSkin;
    request.Screen = m_screen->Primary();
    return request;
}

void TMainForm::ShowFitResultLabels() {
    CurrentSkewLabel->setText(m_builder.Cache().SkewLabelText());
    PictureAppliedNormFactorLabel->setText(m_builder.Cache().NormFactorLabelText());
}

void TMainForm::FWinIniChange() {
    TOperation op(__FILE__, "TMainForm::FWinIniChange", __LINE__);
    op.Run(__LINE__, [&] {
        const std::optional<bool> reload = m_builder.BuildForScreenChange(
            m_screen->Primary(), GetIntFromComboBoxFullRange(DesktopMarginComboBox));
        if (!reload)
            return;
        SetFileAsWallpaper(*reload);
        op.Adopt();
    });
    op.Report();
}

void TMainForm::ReloadWallpaperOnParamChange() {
    SetFileAsWallpaper(true);
}

void TMainForm::RedrawWallpaperOnParamChange() {
    SetFileAsWallpaper(false);
}

TTilePictureSettings TMainForm::TilePictureSettings() const {
    TTilePictureSettings settings;
    settings.FillingColor = FillingPictureColorPanel->Color();
    settings.Gamma = GetIntFromComboBoxFullRange(GammaPictureComboBox);
    settings.UseColorRotation = UseColorsAutoRotationCheckBox->isChecked();
    settings.UseNormalizeBrightness = UsePictureNormalizeBrightnessCheckBox->isChecked();
    settings.NormalizeBrightnessMethod =
        ComboBoxDisplayedText(PictureNormalizeBrightnessMethodComboBox);
    settings.NormalizeBrightnessLevel =
        GetIntFromComboBoxFullRange(PictureNormalizeBrightnessLevelComboBox) / 100.0;
    settings.FitBeforeTile = FitBeforeTileCheckBox->isChecked();
    settings.Stretch = StretchPictureCheckBox->isChecked();
    settings.MaxStretchSkew = GetIntFromComboBoxFullRange(PictureMaxStretchSkewComboBox) / 100.0;
    settings.MinStretchSize = GetIntFromComboBoxFullRange(PictureMinStretchSizeComboBox);
    return settings;
}

void TMainForm::SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter) {
    m_builder.SetSetter(std::move(setter));
}

void TMainForm::SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen) {
    m_screen = std::move(screen);
    connect(m_screen.get(), &TDesktopScreen::Changed, this, &TMainForm::FWinIniChange);
}
