#pragma once

#include "CalendarNames.h"
#include "CalendarPainter.h"
#include "PictureExtensions.h"
#include "WallpaperCache.h"
#include "WallpaperSettings.h"

#include <QObject>

#include <memory>
#include <optional>

class TWallpaperSetter;

// What a build did, for the window to show.
struct TWallpaperBuildResult {
    bool Started = false;       // the guard let it through
    bool PictureFailed = false; // the picture did not load and should no longer be current
    bool Fitted = false;        // a fitted picture is kept: the label texts are current
    std::optional<TCalendarPaintResult> Calendar; // the calendar's paint, when it ran
};

// Builds the wallpaper of a screen: the fitted picture (loaded anew on a reload, else the kept
// one), the calendar painted on a copy, the copy written to the wallpaper bitmap file and handed
// to the desktop's setter.
class TWallpaperBuilder final : public QObject {
    Q_OBJECT
public:
    // extensions: the guard's test of a picture file.
    explicit TWallpaperBuilder(TPictureExtensions extensions, QObject* parent = nullptr);
    ~TWallpaperBuilder() override;

    // The file title of the wallpaper bitmap, in the operator path (GetOperatorPath).
    static QString FileTitle();

    // Builds and shows the wallpaper. Refused quietly (success, nothing done) while a build runs,
    // and for no picture, a file that is no picture, or the wallpaper bitmap itself. Reporting
    // operation "TMainForm::SetFileAsWallpaper"; a failed load, save or setter is its failure,
    // and so is a calendar that could not be painted on a wallpaper that was shown.
    TWallpaperBuildResult Build(const TWallpaperRequest& request);

    // What a change of the screen calls for: a reload when its size differs from the kept
    // desktop size, a redraw when only the desktop area moved, otherwise nothing.
    std::optional<bool> BuildForScreenChange(const TScreenGeometry& screen, int margin) const;
    // The work area, in the screen's own pixels, shrunk by the margin on all four sides.
    static QRect DesktopAreaOf(const TScreenGeometry& screen, int margin);

    // The desktop size, desktop area and fitted picture kept between builds.
    TWallpaperCache& Cache() { return m_cache; }
    const TWallpaperCache& Cache() const { return m_cache; }

    // The running desktop's setter unless one was set (tests).
    TWallpaperSetter& Setter();
    void SetSetter(std::unique_ptr<TWallpaperSetter> setter);

private:
    // Paints the calendar on the bitmap. Reporting operation "TMainForm::SetInfoOnPicture".
    std::optional<TCalendarPaintResult> SetInfoOnPicture(QImage& bitmap, const TCalendarSkin& skin);

    TPictureExtensions m_extensions;
    TCalendarNames m_calendarNames;
    TWallpaperCache m_cache;
    std::unique_ptr<TWallpaperSetter> m_setter;
    bool m_building = false;
};
