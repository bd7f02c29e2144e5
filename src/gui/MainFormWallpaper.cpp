// Building the wallpaper from the current picture and showing it on the desktop.
#include "MainForm.h"

#include "BmpFile.h"
#include "CalendarLayout.h"
#include "CalendarPage.h"
#include "CalendarPainter.h"
#include "ColorPanel.h"
#include "ComboBoxes.h"
#include "DesktopScreen.h"
#include "Operation.h"
#include "OperatorPath.h"
#include "StoredTextList.h"
#include "SystemWallpaper.h"
#include "WallpaperSetter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {
const QString WallpaperFileTitle = QStringLiteral("Tapestrymix_Wallpaper.bmp");
} // namespace

bool TMainForm::WallpaperBuildAllowed() const {
    // The loaders change many controls whose handlers would each ask for a build; a build
    // asked for from inside a build (a modal box, a helper program) would work on its state.
    return !SuspendWallpaperBuild && !m_buildingWallpaper && !(m_options && m_options->IsLoading());
}

void TMainForm::SetFileAsWallpaper(bool reload) {
    if (!WallpaperBuildAllowed()) {
        FunStatContext.Reset(fsPerfect);
        return;
    }
    emit WallpaperBuildRequested(reload);
    const QString folder = GetOperatorPath();
    const TFunStatContext folderStatus = FunStatContext;
    const QString bitmapPath = folder.isEmpty() ? QString() : folder + WallpaperFileTitle;
    const QString picture = m_pictures.CurrentPicture();
    if (picture.isEmpty() || !IsPictureFile(picture) || picture == bitmapPath) {
        FunStatContext.Reset(fsPerfect);
        return;
    }

    TOperation op(__FILE__, "TMainForm::SetFileAsWallpaper", __LINE__);
    m_buildingWallpaper = true;
    op.Run(__LINE__, [&] {
        ShowCurrentPictureLabel();
        if (bitmapPath.isEmpty()) {
            op.Local = folderStatus;
            return;
        }
        m_wallpaper.SetDesktopArea(CurrentDesktopArea());
        const bool load = m_wallpaper.BeginBuild(reload, m_screen->Size());
        m_wallpaperBitmap = QImage();
        if (load) {
            m_wallpaper.Load(picture, TilePictureSettings());
            if (op.Adopt()) {
                m_pictures.SetCurrentPicture(QString());
                return;
            }
        }
        ShowFitResultLabels();
        m_wallpaperBitmap = m_wallpaper.FittedPicture();
        SetInfoOnPicture();
        const TFunStatContext infoStatus = FunStatContext;

        QString error;
        if (!SaveBmpFile(m_wallpaperBitmap, bitmapPath, &error))
            TM_THROW(error);
        ::SetFileAsWallpaper(WallpaperFileTitle, WallpaperSetter());
        // The wallpaper is on the desktop unless the setter failed; a calendar that could not
        // be painted is still told.
        if (!op.Adopt() && infoStatus.Failed())
            op.Local = infoStatus;
    });
    m_wallpaperBitmap = QImage();
    m_buildingWallpaper = false;
    op.Report();
}

void TMainForm::SetInfoOnPicture() {
    TOperation op(__FILE__, "TMainForm::SetInfoOnPicture", __LINE__);
    op.Run(__LINE__, [&] {
        // The font boxes offer installed families only.
        CalendarPage->GetSkin(m_calendarSkin);
        // A hidden calendar is no paint and reports nothing.
        FunStatContext.Reset(fsPerfect);
        const TCalendarPaintResult result = PaintCalendar(
            m_wallpaperBitmap, m_wallpaper.DesktopArea(), m_calendarSkin, m_calendarNames);
        op.Adopt();
        if (!result.Painted)
            return;
        m_calendarSkin.RectLeft = result.RectLeft;
        m_calendarSkin.RectTop = result.RectTop;
        m_calendarSkin.RectWidth = result.RectWidth;
        m_calendarSkin.RectHeight = result.RectHeight;
        m_lastCalendarRedrawTime = result.RedrawTime;
    });
    op.Report();
}

void TMainForm::ShowFitResultLabels() {
    CurrentSkewLabel->setText(m_wallpaper.SkewLabelText());
    PictureAppliedNormFactorLabel->setText(m_wallpaper.NormFactorLabelText());
}

void TMainForm::FWinIniChange() {
    TOperation op(__FILE__, "TMainForm::FWinIniChange", __LINE__);
    op.Run(__LINE__, [&] {
        const QRect area = CurrentDesktopArea();
        if (m_screen->Size() != m_wallpaper.DesktopSize())
            SetFileAsWallpaper(true);
        else if (area != m_wallpaper.DesktopArea())
            SetFileAsWallpaper(false);
        else
            return;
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

QRect TMainForm::CurrentDesktopArea() const {
    return DesktopArea(m_screen->WorkArea(), GetIntFromComboBoxFullRange(DesktopMarginComboBox));
}

TWallpaperSetter& TMainForm::WallpaperSetter() {
    if (!m_wallpaperSetter)
        m_wallpaperSetter = CreateWallpaperSetter();
    return *m_wallpaperSetter;
}

void TMainForm::SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter) {
    m_wallpaperSetter = std::move(setter);
}

void TMainForm::SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen) {
    m_screen = std::move(screen);
    connect(m_screen.get(), &TDesktopScreen::Changed, this, &TMainForm::FWinIniChange);
}
