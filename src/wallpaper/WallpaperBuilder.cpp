/*
 * Builds the wallpaper bitmaps for a request and hands them to the desktop's setter, one build at
 * a time. Build() plans the layout, has the pictures fitted, paints the calendar on a copy, saves
 * the files that changed and calls Apply(); the setter's answer arrives in SetterFinished().
 * Requests that come before that are merged into one, which SchedulePending() later asks for
 * through BuildDue. Old files are cleared out and the record of shown pictures is replaced once
 * every bitmap is saved.
 */
#include "WallpaperBuilder.h"

#include "BmpFile.h"
#include "CalendarLayout.h"
#include "LargeImage.h"
#include "Logging.h"
#include "Operation.h"
#include "OperatorPath.h"
#include "WallpaperFiles.h"
#include "WallpaperSetter.h"

#include <QColor>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

TWallpaperBuilder::TWallpaperBuilder(TPictureExtensions extensions, QObject* parent)
    : QObject(parent), m_extensions(std::move(extensions)),
      m_calendarNames(CalendarNamesFor(QLocale::system())) {
    // Long enough for a series of changes to reuse the memory, short enough for an idle
    // program to be small soon.
    m_releaseMemory.setSingleShot(true);
    m_releaseMemory.setInterval(3000);
    connect(&m_releaseMemory, &QTimer::timeout, this, [] { ReleaseFreeMemory(); });
}

TWallpaperBuilder::~TWallpaperBuilder() = default;

QString TWallpaperBuilder::FileTitle() {
    return WallpaperFiles::PrimaryTitle();
}

TWallpaperBuildResult TWallpaperBuilder::Build(const TWallpaperRequest& request) {
    TWallpaperBuildResult result;
    // A build asked for meanwhile (a timer, a control, a modal box's loop) would work on the
    // running one's state, or overwrite the file the desktop is reading.
    if (Busy()) {
        // One reload among the waiting requests makes the joint build a reload. No value means
        // that nothing waits, which is not the same as false, a waiting redraw.
        m_pendingReload = m_pendingReload.value_or(false) || request.Reload;
        ++m_pendingCount;
        qCInfo(lcWallpaper).noquote()
            << QStringLiteral("A wallpaper %1 asked for while one is %2: it joins the next build")
                   .arg(request.Reload ? QStringLiteral("reload") : QStringLiteral("redraw"),
                        m_applying ? QStringLiteral("shown") : QStringLiteral("built"));
        // Putting a build off is no failure, so no earlier status may be left for the caller to
        // find.
        FunStatContext.Reset(fsPerfect);
        result.Deferred = true;
        return result;
    }
    const QString folder = GetOperatorPath();
    // Kept at once, because later calls may change the shared status; it is reported below when
    // there is no folder.
    const TFunStatContext folderStatus = FunStatContext;
    const QString bitmapPath = folder.isEmpty() ? QString() : folder + FileTitle();
    const QString& picture = request.Picture;
    // The program's own bitmap is refused as a picture, since the build would write over what it
    // reads.
    if (picture.isEmpty() || !m_extensions.IsPictureFile(picture) || picture == bitmapPath) {
        FunStatContext.Reset(fsPerfect);
        return result;
    }
    // The request's own screen goes in front, as the plan takes the first for the primary.
    const TWallpaperLayout layout =
        PlanWallpaperLayout(QList<TScreenGeometry>{request.Screen} + request.Others, request.Mode);
    if (layout.Parts.isEmpty()) {
        qCWarning(lcWallpaper) << "No screen of any size to build the wallpaper for";
        FunStatContext.Reset(fsPerfect);
        return result;
    }

    result.Started = true;
    TOperation op(__FILE__, "TMainForm::SetFileAsWallpaper", __LINE__);
    // The early returns below leave just the lambda, so the reset of this flag, the memory timer
    // and the report still follow.
    m_building = true;
    // Records a failure in op and in the result, so the caller has only to leave; whether a box is
    // shown is decided at the end.
    const auto SaveBitmap = [&](const QImage& bitmap, const QString& path) {
        QString error;
        if (SaveBmpFile(bitmap, path, &error))
            return true;
        qCWarning(lcWallpaper).noquote()
            << "The wallpaper bitmap could not be saved, so the desktop keeps its picture:"
            << error;
        op.Fail(__LINE__, QStringLiteral("Failed to write file."), path, error);
        result.SaveFailed = true;
        return false;
    };
    op.Run(__LINE__, [&] {
        if (bitmapPath.isEmpty()) {
            op.Local = folderStatus;
            return;
        }
        const TCalendarSkin& skin = request.Settings.CalendarSkin;
        // Not -1 here, as the layout has at least one part.
        const int calendarPart = layout.CalendarPart(request.CalendarScreen);
        const TScreenGeometry& calendarScreen = layout.Parts[calendarPart].Screen;
        const QRect calendarArea = DesktopAreaOf(calendarScreen, request.Settings.DesktopMargin);
        // BuildForScreenChange() later compares a changed screen with this area.
        m_cache.SetDesktopArea(calendarArea);
        if (!FitParts(request, layout)) {
            op.Adopt();
            result.PictureFailed = true;
            return;
        }
        result.Fitted = true;

        TFunStatContext infoStatus;
        QList<TScreenWallpaper> wallpapers;
        QList<TDesktopPiece> pieces;
        QStringList keep;
        // Gathered apart and moved into m_shown after the loop, which drops monitors that are
        // gone.
        std::map<QString, TShownPart> shown;
        for (qsizetype i = 0; i < layout.Parts.size(); ++i) {
            const TWallpaperPart& part = layout.Parts[i];
            // In a span all parts are cut from the one picture in m_cache.
            QImage fitted = (layout.Mode == TMultiScreen::Span ? m_cache : CacheOf(layout, int(i)))
                                .FittedPicture();
            if (fitted.isNull()) {
                // Its picture and the current one both failed: the filling colour alone.
                const TColor fill = request.Settings.Fit.FillingColor;
                fitted = QImage(part.Cut.size(), FittedPictureFormat);
                fitted.fill(QColor(ColorRed(fill), ColorGreen(fill), ColorBlue(fill)));
            }
            // A redraw keeps the size of the last reload, as the single screen always did.
            const QRect cut = layout.Mode == TMultiScreen::Span ? part.Cut : fitted.rect();
            const bool whole = cut == fitted.rect();
            const bool calendar = skin.Show && i == calendarPart;
            const QString title = WallpaperFiles::MonitorTitle(part.FileKey);
            const QString path = folder + title;
            // A monitor without a record gets an empty one, whose empty path makes the test below
            // write the file.
            const TShownPart before = m_shown[part.FileKey];
            // Copies of an image share its cacheKey() until one is changed, so equal keys mean the
            // same fitted picture without comparing pixels.
            const TShownPart now{fitted.cacheKey(), cut, calendar, path};
            // The calendar goes on a copy: the kept picture stays as it is. The copy's memory is
            // had as the picture's is: megabytes of fresh small pages cost more than the copy.
            // The copies live for this build only.
            QImage bitmap =
                whole ? (calendar ? CopyToLargeImage(fitted) : fitted) : fitted.copy(cut);
            // A monitor whose picture and calendar did not change keeps its file.
            if (calendar || before.Calendar || before.From != now.From || before.Cut != cut ||
                before.Path != path || !QFileInfo(path).isFile()) {
                // A monitor that has just lost the calendar comes here too: nothing is painted,
                // but its file is written once more to get rid of the old one.
                if (calendar) {
                    // The area counts from the monitor's own corner, and so does the bitmap, even
                    // when it was cut from a span.
                    result.Calendar =
                        SetInfoOnPicture(bitmap, calendarArea, skin, calendarScreen.PixelRatio);
                    // Copied before saving can change the status; it is reported after the
                    // wallpaper has been handed over.
                    infoStatus = FunStatContext;
                }
                if (!SaveBitmap(bitmap, path))
                    return;
            }
            shown[part.FileKey] = now;
            // Unchanged monitors are listed as well: the setter gets the full set each time.
            wallpapers.append({part.Screen.Name, part.Screen.Geometry, path, bitmap});
            pieces.append({part.Screen.Geometry, bitmap});
            keep << title;
        }
        m_shown = std::move(shown);
        // With a single monitor its own bitmap already is the whole desktop.
        if (layout.Parts.size() > 1 && Setter().NeedsWholeDesktop()) {
            const QString path = folder + WallpaperFiles::DesktopTitle();
            const QImage desktop = ComposeDesktopPicture(layout.Desktop, pieces);
            if (!SaveBitmap(desktop, path))
                return;
            TScreenWallpaper all{QString(), layout.Desktop, path, desktop};
            all.WholeDesktop = true;
            wallpapers.append(all);
            keep << WallpaperFiles::DesktopTitle();
        }
        // After a successful save the next failure is worth a box again.
        m_saveFailureShown = false;
        result.Saved = true;
        // The list also names files that were not rewritten, which would otherwise count as
        // leftovers.
        WallpaperFiles::RemoveOthers(folder, keep);
        m_layout = layout;
        // Notes for each output what its picture was fitted from. The empty key serves the primary
        // and, in a span, all monitors.
        m_shownPictures.clear();
        for (const TWallpaperPart& part : layout.Parts)
            m_shownPictures.insert(
                part.Screen.Name,
                m_fittedFrom[layout.Mode == TMultiScreen::Span ? QString() : part.FileKey]);
        Apply(wallpapers);
        // The wallpaper goes to the desktop; a calendar that could not be painted is still told.
        if (infoStatus.Failed())
            op.Local = infoStatus;
    });
    m_building = false;
    // Starting a running timer begins its three seconds anew, so the memory goes back when builds
    // pause.
    m_releaseMemory.start();
    if (result.SaveFailed) {
        // The fitted pictures are of a picture the desktop does not show.
        m_cache.Clear();
        for (auto& [key, cache] : m_otherCaches)
            cache.Clear();
        m_fittedFrom.clear();
        // With no records left, the next build writes every file anew.
        m_shown.clear();
        // Told once: a disk that stays full is not worth a box per change.
        if (!std::exchange(m_saveFailureShown, true))
            op.Show(__LINE__, QStringLiteral("Failed to save file."));
        else
            op.Local.Reset(fsPerfect);
    }
    op.Report();
    // A setter that answered inside Apply() came while m_building was still set and could not
    // schedule the waiting requests, so this is done here.
    SchedulePending();
    return result;
}

void TWallpaperBuilder::Apply(const QList<TScreenWallpaper>& wallpapers) {
    TWallpaperSetter& setter = Setter();
    // Set before the call, since the setter may answer at once and SetterFinished() drops answers
    // while this is false.
    m_applying = true;
    m_applyingPath = wallpapers.value(0).BmpPath;
    m_applyTime.start();
    setter.SetWallpaper(wallpapers);
}

void TWallpaperBuilder::SetterFinished(bool ok, const QString& error) {
    if (!m_applying)
        return;
    m_applying = false;
    if (ok) {
        qCInfo(lcWallpaper).noquote() << "Wallpaper shown through" << m_setter->Name() << "in"
                                      << m_applyTime.elapsed() << "ms";
        // The same error is told again if it returns after a success.
        m_shownFailure.clear();
    } else {
        qCWarning(lcWallpaper).noquote() << "Failed to set wallpaper through" << m_setter->Name()
                                         << "after" << m_applyTime.elapsed() << "ms:" << error;
        // Told once: a desktop that keeps failing the same way is not worth a box per change.
        if (error != m_shownFailure) {
            m_shownFailure = error;
            TOperation op(__FILE__, "SetFileAsWallpaper", __LINE__);
            op.Fail(__LINE__, QStringLiteral("Failed to set wallpaper."), m_applyingPath, error);
            op.Show(__LINE__, QStringLiteral("Failed to set wallpaper."));
        }
    }
    // m_applying is already false, so a slot may start a build right here; the waiting requests
    // then stay until that build is over.
    emit Applied(ok, error);
    SchedulePending();
}

void TWallpaperBuilder::SchedulePending() {
    if (!m_pendingReload || Busy() || m_pendingScheduled)
        return;
    m_pendingScheduled = true;
    // The zero timer lets the running call return first, so BuildDue comes from the event loop and
    // not from inside Build() or the setter's signal.
    QTimer::singleShot(0, this, [this] {
        m_pendingScheduled = false;
        // A build that started meanwhile schedules them again when it is over.
        if (!m_pendingReload || Busy())
            return;
        // Taken out before the signal, so that requests made by its slots count as new ones.
        const bool reload = *std::exchange(m_pendingReload, std::nullopt);
        qCInfo(lcWallpaper).noquote() << std::exchange(m_pendingCount, 0)
                                      << "wallpaper build(s) asked for meanwhile: one build now"
                                      << (reload ? "with reload" : "without reload");
        emit BuildDue(reload);
    });
}

std::optional<TCalendarPaintResult> TWallpaperBuilder::SetInfoOnPicture(QImage& bitmap,
                                                                        const QRect& area,
                                                                        const TCalendarSkin& skin,
                                                                        double pixelRatio) {
    // Stays empty when nothing was painted, and Build() learns from the status whether that was a
    // failure.
    std::optional<TCalendarPaintResult> painted;
    TOperation op(__FILE__, "TMainForm::SetInfoOnPicture", __LINE__);
    op.Run(__LINE__, [&] {
        // A hidden calendar is no paint and reports nothing.
        FunStatContext.Reset(fsPerfect);
        const TCalendarPaintResult result =
            PaintCalendar(bitmap, area, skin, m_calendarNames, pixelRatio);
        op.Adopt();
        if (result.Painted)
            painted = result;
    });
    op.Report();
    return painted;
}

std::optional<bool> TWallpaperBuilder::BuildForScreenChange(const TScreenGeometry& screen,
                                                            int margin) const {
    // Returns true for a reload, false for a redraw and nothing when the wallpaper still fits. The
    // size comes first, as a new one calls for fitting the pictures again whatever the area. A
    // work area 40 pixels shorter on the same screen normally gives false.
    if (screen.Geometry.size() != m_cache.DesktopSize())
        return true;
    if (DesktopAreaOf(screen, margin) != m_cache.DesktopArea())
        return false;
    return std::nullopt;
}

QRect TWallpaperBuilder::DesktopAreaOf(const TScreenGeometry& screen, int margin) {
    // The work area comes in virtual desktop coordinates: on a screen at x = 1920, one that starts
    // at 1980 starts at 60 in the bitmap.
    return DesktopArea(screen.WorkArea.translated(-screen.Geometry.topLeft()),
                       DesktopMarginOf(screen, margin));
}

int TWallpaperBuilder::DesktopMarginOf(const TScreenGeometry& screen, int margin) {
    // A ratio that is zero, negative, infinite or not a number counts as 1.
    const double ratio =
        std::isfinite(screen.PixelRatio) && screen.PixelRatio > 0 ? screen.PixelRatio : 1.0;
    // A margin of 20 at a ratio of 1.5 gives 30 pixels. The clamp comes before the rounding, so
    // that the result fits an int.
    return int(std::lround(std::clamp(margin * ratio, -1e6, 1e6)));
}

TWallpaperSetter& TWallpaperBuilder::Setter() {
    // Made on first use, so a setter given earlier through SetSetter() keeps the default one from
    // being created.
    if (!m_setter)
        SetSetter(CreateWallpaperSetter());
    return *m_setter;
}

void TWallpaperBuilder::SetSetter(std::unique_ptr<TWallpaperSetter> setter) {
    // The old setter goes unanswered.
    m_setter = std::move(setter);
    connect(m_setter.get(), &TWallpaperSetter::Finished, this, &TWallpaperBuilder::SetterFinished);
    // The answer of the old setter can no longer arrive, and waiting for it would hold back every
    // later build.
    if (m_applying) {
        m_applying = false;
        SchedulePending();
    }
}
