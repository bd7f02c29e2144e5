#include "WallpaperBuilder.h"

#include "BmpFile.h"
#include "CalendarLayout.h"
#include "LargeImage.h"
#include "Logging.h"
#include "Operation.h"
#include "OperatorPath.h"
#include "ParallelRows.h"
#include "WallpaperFiles.h"
#include "WallpaperSetter.h"

#include <QColor>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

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
        m_pendingReload = m_pendingReload.value_or(false) || request.Reload;
        ++m_pendingCount;
        qCInfo(lcWallpaper).noquote()
            << QStringLiteral("A wallpaper %1 asked for while one is %2: it joins the next build")
                   .arg(request.Reload ? QStringLiteral("reload") : QStringLiteral("redraw"),
                        m_applying ? QStringLiteral("shown") : QStringLiteral("built"));
        FunStatContext.Reset(fsPerfect);
        result.Deferred = true;
        return result;
    }
    const QString folder = GetOperatorPath();
    const TFunStatContext folderStatus = FunStatContext;
    const QString bitmapPath = folder.isEmpty() ? QString() : folder + FileTitle();
    const QString& picture = request.Picture;
    if (picture.isEmpty() || !m_extensions.IsPictureFile(picture) || picture == bitmapPath) {
        FunStatContext.Reset(fsPerfect);
        return result;
    }
    const TWallpaperLayout layout = PlanWallpaperLayout(
        QList<TScreenGeometry>{request.Screen} + request.Others, request.Mode);
    if (layout.Parts.isEmpty()) {
        qCWarning(lcWallpaper) << "No screen of any size to build the wallpaper for";
        FunStatContext.Reset(fsPerfect);
        return result;
    }

    result.Started = true;
    TOperation op(__FILE__, "TMainForm::SetFileAsWallpaper", __LINE__);
    m_building = true;
    op.Run(__LINE__, [&] {
        if (bitmapPath.isEmpty()) {
            op.Local = folderStatus;
            return;
        }
        const TCalendarSkin& skin = request.Settings.CalendarSkin;
        const int calendarPart = layout.CalendarPart(request.CalendarScreen);
        const TScreenGeometry& calendarScreen = layout.Parts[calendarPart].Screen;
        const QRect calendarArea = DesktopAreaOf(calendarScreen, request.Settings.DesktopMargin);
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
        std::map<QString, TShownPart> shown;
        for (qsizetype i = 0; i < layout.Parts.size(); ++i) {
            const TWallpaperPart& part = layout.Parts[i];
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
            TShownPart before = m_shown[part.FileKey];
            // A monitor whose picture and calendar did not change keeps its file.
            if (calendar || before.Calendar || before.From != fitted.cacheKey() ||
                before.Cut != cut || before.Path != path || before.Picture.isNull() ||
                !QFileInfo(path).isFile()) {
                // The calendar goes on a copy: the kept picture stays as it is. The copy's
                // memory is had as the picture's is: megabytes of fresh small pages cost more
                // than the copy.
                QImage bitmap = whole ? (calendar ? CopyToLargeImage(fitted) : fitted)
                                      : fitted.copy(cut);
                if (calendar) {
                    result.Calendar =
                        SetInfoOnPicture(bitmap, calendarArea, skin, calendarScreen.PixelRatio);
                    infoStatus = FunStatContext;
                }
                QString error;
                if (!SaveBmpFile(bitmap, path, &error))
                    TM_THROW(error);
                before = {fitted.cacheKey(), cut, calendar, path, bitmap};
            }
            shown[part.FileKey] = before;
            wallpapers.append({part.Screen.Name, part.Screen.Geometry, path, before.Picture});
            pieces.append({part.Screen.Geometry, before.Picture});
            keep << title;
        }
        m_shown = std::move(shown);
        if (layout.Parts.size() > 1 && Setter().NeedsWholeDesktop()) {
            const QString path = folder + WallpaperFiles::DesktopTitle();
            const QImage desktop = ComposeDesktopPicture(layout.Desktop, pieces);
            QString error;
            if (!SaveBmpFile(desktop, path, &error))
                TM_THROW(error);
            TScreenWallpaper all{QString(), layout.Desktop, path, desktop};
            all.WholeDesktop = true;
            wallpapers.append(all);
            keep << WallpaperFiles::DesktopTitle();
        }
        WallpaperFiles::RemoveOthers(folder, keep);
        m_layout = layout;
        m_shownPictures.clear();
        for (const TWallpaperPart& part : layout.Parts)
            m_shownPictures.insert(part.Screen.Name,
                                   m_fittedFrom[layout.Mode == TMultiScreen::Span ? QString()
                                                                                   : part.FileKey]);
        Apply(wallpapers);
        // The wallpaper goes to the desktop; a calendar that could not be painted is still told.
        if (infoStatus.Failed())
            op.Local = infoStatus;
    });
    m_building = false;
    m_releaseMemory.start();
    op.Report();
    SchedulePending();
    return result;
}

TWallpaperCache& TWallpaperBuilder::CacheOf(const TWallpaperLayout& layout, int part) {
    const TWallpaperPart& p = layout.Parts[part];
    if (layout.Mode == TMultiScreen::Span || p.Primary)
        return m_cache;
    TWallpaperCache& cache = m_otherCaches[p.FileKey];
    cache.SetLoader(m_cache.Loader());
    return cache;
}

bool TWallpaperBuilder::FitParts(const TWallpaperRequest& request,
                                 const TWallpaperLayout& layout) {
    struct TJob {
        TWallpaperCache* Cache = nullptr;
        QString Key;
        QString Picture;
        QSize Size;
        int SharesWith = -1; // loaded by an earlier job of the same picture and size
        bool Load = false;
        TFunStatContext Status;
    };
    std::vector<TJob> jobs;
    const bool span = layout.Mode == TMultiScreen::Span;
    for (qsizetype i = 0; i < (span ? 1 : layout.Parts.size()); ++i) {
        const TWallpaperPart& part = layout.Parts[i];
        const QString picture = part.PictureSlot == 0
                                    ? request.Picture
                                    : request.OtherPictures.value(part.PictureSlot - 1);
        TJob job;
        job.Cache = &CacheOf(layout, int(i));
        job.Key = span ? QString() : part.FileKey;
        job.Picture = picture.isEmpty() ? request.Picture : picture;
        job.Size = span ? layout.SpanSize() : part.Screen.Geometry.size();
        jobs.push_back(job);
    }
    // The kept caches of monitors that are gone go with them.
    for (auto it = m_otherCaches.begin(); it != m_otherCaches.end();)
        it = std::any_of(jobs.begin(), jobs.end(), [&](const TJob& j) { return j.Key == it->first; })
                 ? std::next(it)
                 : m_otherCaches.erase(it);
    for (size_t i = 0; i < jobs.size(); ++i) {
        TJob& job = jobs[i];
        TWallpaperCache& cache = *job.Cache;
        const bool primary = job.Cache == &m_cache;
        const bool resized = request.RefitResized && job.Size != cache.DesktopSize();
        const bool otherPicture = !primary && m_fittedFrom[job.Key] != job.Picture;
        job.Load = cache.BeginBuild(request.Reload || resized || otherPicture, job.Size);
        if (!job.Load)
            continue;
        for (size_t j = 0; j < i; ++j)
            if (jobs[j].Picture == job.Picture && jobs[j].Size == job.Size) {
                job.SharesWith = int(j);
                job.Load = false;
                break;
            }
    }
    const auto load = [&](TJob& job) {
        job.Cache->Load(job.Picture, request.Settings.Fit);
        job.Status = FunStatContext;
    };
    std::vector<TJob*> loads;
    for (TJob& job : jobs)
        if (job.Load)
            loads.push_back(&job);
    if (loads.size() == 1) {
        load(*loads.front());
    } else if (loads.size() > 1) {
        // Both cores, each taking the next picture still to load.
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t k = next++; k < loads.size(); k = next++)
                load(*loads[k]);
        };
        RunAlongside(work, work);
    }
    for (TJob& job : jobs) {
        if (job.SharesWith >= 0)
            job.Cache->Adopt(*jobs[size_t(job.SharesWith)].Cache);
        if (job.Load || job.SharesWith >= 0)
            m_fittedFrom[job.Key] = job.Picture;
    }
    const TJob& first = jobs.front();
    if (first.Load && first.Status.Failed()) {
        m_fittedFrom.erase(first.Key);
        FunStatContext = first.Status;
        return false;
    }
    // Another monitor's own picture that fails shows the current one instead.
    for (TJob& job : jobs) {
        if (!job.Load || !job.Status.Failed() || job.Picture == request.Picture)
            continue;
        qCWarning(lcWallpaper).noquote()
            << "The picture" << job.Picture << "of monitor" << job.Key
            << "did not load, so it shows the current one:" << job.Status.GetReportText();
        job.Picture = request.Picture;
        job.Cache->BeginBuild(true, job.Size);
        load(job);
        m_fittedFrom[job.Key] = job.Picture;
    }
    FunStatContext.Reset(fsPerfect);
    return true;
}

void TWallpaperBuilder::Apply(const QList<TScreenWallpaper>& wallpapers) {
    TWallpaperSetter& setter = Setter();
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
    emit Applied(ok, error);
    SchedulePending();
}

void TWallpaperBuilder::SchedulePending() {
    if (!m_pendingReload || Busy() || m_pendingScheduled)
        return;
    m_pendingScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_pendingScheduled = false;
        // A build that started meanwhile schedules them again when it is over.
        if (!m_pendingReload || Busy())
            return;
        const bool reload = *std::exchange(m_pendingReload, std::nullopt);
        qCInfo(lcWallpaper).noquote() << std::exchange(m_pendingCount, 0)
                                      << "wallpaper build(s) asked for meanwhile: one build now"
                                      << (reload ? "with reload" : "without reload");
        emit BuildDue(reload);
    });
}

std::optional<TCalendarPaintResult>
TWallpaperBuilder::SetInfoOnPicture(QImage& bitmap, const QRect& area, const TCalendarSkin& skin,
                                    double pixelRatio) {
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
    if (screen.Geometry.size() != m_cache.DesktopSize())
        return true;
    if (DesktopAreaOf(screen, margin) != m_cache.DesktopArea())
        return false;
    return std::nullopt;
}

std::optional<bool> TWallpaperBuilder::BuildForScreensChange(const TWallpaperRequest& request) const {
    const TWallpaperLayout layout = PlanWallpaperLayout(
        QList<TScreenGeometry>{request.Screen} + request.Others, request.Mode);
    if (layout.Parts.isEmpty())
        return std::nullopt;
    if (m_layout.Parts.size() != layout.Parts.size() || m_layout.Mode != layout.Mode)
        return true;
    const bool several = layout.Parts.size() > 1;
    for (qsizetype i = 0; i < layout.Parts.size(); ++i) {
        const TScreenGeometry &was = m_layout.Parts[i].Screen, &is = layout.Parts[i].Screen;
        if (was.Name != is.Name || was.Geometry.size() != is.Geometry.size() ||
            (several && was.Geometry.topLeft() != is.Geometry.topLeft()))
            return true;
    }
    if (layout.SpanSize().isEmpty() ? layout.Parts[0].Screen.Geometry.size() != m_cache.DesktopSize()
                                    : layout.SpanSize() != m_cache.DesktopSize())
        return true;
    const TScreenGeometry& calendar = layout.Parts[layout.CalendarPart(request.CalendarScreen)].Screen;
    if (DesktopAreaOf(calendar, request.Settings.DesktopMargin) != m_cache.DesktopArea())
        return false;
    return std::nullopt;
}

QRect TWallpaperBuilder::DesktopAreaOf(const TScreenGeometry& screen, int margin) {
    return DesktopArea(screen.WorkArea.translated(-screen.Geometry.topLeft()),
                       DesktopMarginOf(screen, margin));
}

int TWallpaperBuilder::DesktopMarginOf(const TScreenGeometry& screen, int margin) {
    const double ratio =
        std::isfinite(screen.PixelRatio) && screen.PixelRatio > 0 ? screen.PixelRatio : 1.0;
    return int(std::lround(std::clamp(margin * ratio, -1e6, 1e6)));
}

TWallpaperSetter& TWallpaperBuilder::Setter() {
    if (!m_setter)
        SetSetter(CreateWallpaperSetter());
    return *m_setter;
}

void TWallpaperBuilder::SetSetter(std::unique_ptr<TWallpaperSetter> setter) {
    // The old setter goes unanswered.
    m_setter = std::move(setter);
    connect(m_setter.get(), &TWallpaperSetter::Finished, this, &TWallpaperBuilder::SetterFinished);
    if (m_applying) {
        m_applying = false;
        SchedulePending();
    }
}
