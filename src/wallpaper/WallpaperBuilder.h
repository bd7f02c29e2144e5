#pragma once

#include "CalendarNames.h"
#include "CalendarPainter.h"
#include "PictureExtensions.h"
#include "WallpaperCache.h"
#include "WallpaperSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class TWallpaperSetter;
struct TScreenWallpaper;

// What a build did, for the window to show.
struct TWallpaperBuildResult {
    bool Started = false;       // the guard let it through
    bool Deferred = false;      // came while busy: one more build follows (BuildDue)
    bool PictureFailed = false; // the picture did not load and should no longer be current
    bool Fitted = false;        // a fitted picture is kept: the label texts are current
    std::optional<TCalendarPaintResult> Calendar; // the calendar's paint, when it ran
};

// Builds the wallpaper of a screen: the fitted picture (loaded anew on a reload, else the kept
// one), the calendar painted on a copy, the copy written to the wallpaper bitmap file and handed
// to the desktop's setter, which answers later. Builds asked for until it has answered are
// gathered into one more build afterwards.
class TWallpaperBuilder final : public QObject {
    Q_OBJECT
public:
    // extensions: the guard's test of a picture file.
    explicit TWallpaperBuilder(TPictureExtensions extensions, QObject* parent = nullptr);
    ~TWallpaperBuilder() override;

    // The file title of the wallpaper bitmap, in the operator path (GetOperatorPath).
    static QString FileTitle();

    // Builds the wallpaper and hands it to the setter. Refused quietly (success, nothing done)
    // for no picture, a file that is no picture, or the wallpaper bitmap itself; while busy,
    // deferred: BuildDue follows once idle. Reporting operation "TMainForm::SetFileAsWallpaper":
    // a failed load or save is its failure, and so is a calendar that could not be painted.
    // The setter's answer comes later: its failure is shown ("Failed to set wallpaper."), once
    // while the same reason repeats.
    TWallpaperBuildResult Build(const TWallpaperRequest& request);
    // From the start of a build until the setter has answered.
    bool Busy() const { return m_building || m_applying; }

    // What a change of the screen calls for: a reload when its size differs from the kept
    // desktop size, a redraw when only the desktop area moved, otherwise nothing.
    std::optional<bool> BuildForScreenChange(const TScreenGeometry& screen, int margin) const;
    // The work area, in the screen's own pixels, shrunk by the margin on all four sides; the
    // margin, like the calendar, keeps its physical size on a dense screen.
    static QRect DesktopAreaOf(const TScreenGeometry& screen, int margin);
    // The margin in the screen's own pixels.
    static int DesktopMarginOf(const TScreenGeometry& screen, int margin);

    // The desktop size, desktop area and fitted picture kept between builds.
    TWallpaperCache& Cache() { return m_cache; }
    const TWallpaperCache& Cache() const { return m_cache; }

    // The running desktop's setter unless one was set (tests).
    TWallpaperSetter& Setter();
    void SetSetter(std::unique_ptr<TWallpaperSetter> setter);

signals:
    // The setter answered: the wallpaper shows, or failed for the reason in error.
    void Applied(bool ok, const QString& error);
    // The builds asked for while busy are due, as one; reload when any of them asked for it.
    void BuildDue(bool reload);

private:
    // Paints the calendar on the bitmap. Reporting operation "TMainForm::SetInfoOnPicture".
    std::optional<TCalendarPaintResult> SetInfoOnPicture(QImage& bitmap, const TCalendarSkin& skin,
                                                         double pixelRatio);
    void Apply(const TScreenWallpaper& wallpaper);
    void SetterFinished(bool ok, const QString& error);
    // Once idle with builds waiting, lets them run when the event loop is back.
    void SchedulePending();

    TPictureExtensions m_extensions;
    TCalendarNames m_calendarNames;
    TWallpaperCache m_cache;
    std::unique_ptr<TWallpaperSetter> m_setter;
    bool m_building = false;
    bool m_applying = false;
    QString m_applyingPath;
    QElapsedTimer m_applyTime;
    QString m_shownFailure;              // the setter's failure last shown, until it succeeds
    std::optional<bool> m_pendingReload; // builds waiting: whether any asked for a reload
    int m_pendingCount = 0;
    bool m_pendingScheduled = false;
    QTimer m_releaseMemory; // once builds pause, the decoding memory goes back to the system
};
