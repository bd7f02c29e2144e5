#pragma once

#include "CalendarNames.h"
#include "CalendarPainter.h"
#include "PictureExtensions.h"
#include "WallpaperCache.h"
#include "WallpaperSettings.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <map>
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
    bool SaveFailed = false;    // a bitmap could not be written: the desktop keeps its picture
    bool Saved = false;         // the bitmaps were written and handed to the desktop
    std::optional<TCalendarPaintResult> Calendar; // the calendar's paint, when it ran
};

// Builds the wallpaper of every monitor: the fitted pictures (loaded anew on a reload, else the
// kept ones; several side by side), the calendar painted on a copy of its monitor's, the
// bitmap files written and handed to the desktop's setter, which answers later. A monitor whose
// picture, size and calendar did not change keeps its file. Builds asked for until the setter
// has answered are gathered into one more build afterwards.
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
    // A bitmap that cannot be written (a full disk) is logged every time and shown ("Failed to
    // save file.") once until a save succeeds; the fitted pictures are forgotten then, so that
    // no later redraw shows a picture the build did not get to the desktop.
    // The setter's answer comes later: its failure is shown ("Failed to set wallpaper."), once
    // while the same reason repeats.
    TWallpaperBuildResult Build(const TWallpaperRequest& request);
    // From the start of a build until the setter has answered.
    bool Busy() const { return m_building || m_applying; }

    // What a change of the screen calls for: a reload when its size differs from the kept
    // desktop size, a redraw when only the desktop area moved, otherwise nothing.
    std::optional<bool> BuildForScreenChange(const TScreenGeometry& screen, int margin) const;
    // The same for every monitor: a rebuild (true) when the monitors of the layout, their
    // places or sizes differ from the last build's, a redraw (false) when only the calendar's
    // area moved, otherwise nothing.
    std::optional<bool> BuildForScreensChange(const TWallpaperRequest& request) const;
    // The monitors of the last build and the pictures they show (output name -> path).
    const TWallpaperLayout& Layout() const { return m_layout; }
    const QMap<QString, QString>& ShownPictures() const { return m_shownPictures; }
    // The work area, in the screen's own pixels, shrunk by the margin on all four sides; the
    // margin, like the calendar, keeps its physical size on a dense screen.
    static QRect DesktopAreaOf(const TScreenGeometry& screen, int margin);
    // The margin in the screen's own pixels.
    static int DesktopMarginOf(const TScreenGeometry& screen, int margin);

    // The desktop size, desktop area and fitted picture kept between builds: the primary's, or
    // the whole desktop's when one picture spans the monitors. Its loader loads for them all.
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
    // What was written for a monitor: from which fitted picture and cut, with or without the
    // calendar.
    struct TShownPart {
        qint64 From = 0;
        QRect Cut;
        bool Calendar = false;
        QString Path;
    };
    // Loads or keeps the fitted picture of every part; false when the primary's failed.
    bool FitParts(const TWallpaperRequest& request, const TWallpaperLayout& layout);
    TWallpaperCache& CacheOf(const TWallpaperLayout& layout, int part);
    // Paints the calendar on the bitmap. Reporting operation "TMainForm::SetInfoOnPicture".
    std::optional<TCalendarPaintResult> SetInfoOnPicture(QImage& bitmap, const QRect& area,
                                                         const TCalendarSkin& skin,
                                                         double pixelRatio);
    void Apply(const QList<TScreenWallpaper>& wallpapers);
    void SetterFinished(bool ok, const QString& error);
    // Once idle with builds waiting, lets them run when the event loop is back.
    void SchedulePending();

    TPictureExtensions m_extensions;
    TCalendarNames m_calendarNames;
    TWallpaperCache m_cache;
    std::map<QString, TWallpaperCache> m_otherCaches; // by file key
    std::map<QString, QString> m_fittedFrom;          // the picture each cache holds, by file key
    std::map<QString, TShownPart> m_shown;            // by file key, "" for the primary
    TWallpaperLayout m_layout;
    QMap<QString, QString> m_shownPictures;
    std::unique_ptr<TWallpaperSetter> m_setter;
    bool m_building = false;
    bool m_applying = false;
    QString m_applyingPath;
    QElapsedTimer m_applyTime;
    QString m_shownFailure;              // the setter's failure last shown, until it succeeds
    bool m_saveFailureShown = false;     // until a bitmap is saved again
    std::optional<bool> m_pendingReload; // builds waiting: whether any asked for a reload
    int m_pendingCount = 0;
    bool m_pendingScheduled = false;
    QTimer m_releaseMemory; // once builds pause, the decoding memory goes back to the system
};
