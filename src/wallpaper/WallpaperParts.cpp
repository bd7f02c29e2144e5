// The fitted pictures of the monitors: which are loaded anew and which are kept, the loads run
// side by side; and what a change of the screens calls for.
#include "WallpaperBuilder.h"

#include "FunStatContext.h"
#include "Logging.h"
#include "ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <vector>

// Hands out a reference that stays good while further monitors are added, because a std::map does
// not move its elements. FitParts relies on this when it stores the address in each job. An
// unknown file key gets a new cache.
TWallpaperCache& TWallpaperBuilder::CacheOf(const TWallpaperLayout& layout, int part) {
    const TWallpaperPart& p = layout.Parts[part];
    if (layout.Mode == TMultiScreen::Span || p.Primary)
        return m_cache;
    TWallpaperCache& cache = m_otherCaches[p.FileKey];
    cache.SetLoader(m_cache.Loader());
    return cache;
}

// Works in passes over one job per part: decide what to load, load, share the results, then
// replace failures. Sharing has to wait until the loads have ended.
bool TWallpaperBuilder::FitParts(const TWallpaperRequest& request, const TWallpaperLayout& layout) {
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
        // Slot 0 is the current picture and slot n reads entry n - 1, so slot 2 takes
        // OtherPictures[1]. value() gives an empty string beyond the end, and the job then falls
        // back to the current picture.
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
        it =
            std::any_of(jobs.begin(), jobs.end(), [&](const TJob& j) { return j.Key == it->first; })
                ? std::next(it)
                : m_otherCaches.erase(it);
    for (size_t i = 0; i < jobs.size(); ++i) {
        TJob& job = jobs[i];
        TWallpaperCache& cache = *job.Cache;
        const bool primary = job.Cache == &m_cache;
        const bool resized = request.RefitResized && job.Size != cache.DesktopSize();
        // Indexing m_fittedFrom creates an empty entry for a new monitor, which differs from its
        // picture's path and so asks for a load. The job on m_cache is exempt: a plain redraw does
        // not compare its picture.
        const bool otherPicture = !primary && m_fittedFrom[job.Key] != job.Picture;
        job.Load = cache.BeginBuild(request.Reload || resized || otherPicture, job.Size);
        if (!job.Load)
            continue;
        // Looks only at earlier jobs, so two monitors with equal picture and size cost one load,
        // and the adopting pass below, which runs in the same order, finds its source ready.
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
        // next++ hands each index to one worker. With three loads the workers take 0 and 1, and
        // whichever finishes first takes 2.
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
        // Recording the current picture here makes a later build that asks for the monitor's own
        // one see a difference and try it again.
        m_fittedFrom[job.Key] = job.Picture;
    }
    // A failure on another monitor does not fail the build, so no leftover status may reach the
    // caller.
    FunStatContext.Reset(fsPerfect);
    return true;
}

std::optional<bool>
TWallpaperBuilder::BuildForScreensChange(const TWallpaperRequest& request) const {
    const TWallpaperLayout layout =
        PlanWallpaperLayout(QList<TScreenGeometry>{request.Screen} + request.Others, request.Mode);
    if (layout.Parts.isEmpty())
        return std::nullopt;
    // Equal counts are settled first, since the loop below indexes both lists with the same i.
    if (m_layout.Parts.size() != layout.Parts.size() || m_layout.Mode != layout.Mode)
        return true;
    // A lone monitor may change its origin without a rebuild; among several, the place matters as
    // well.
    const bool several = layout.Parts.size() > 1;
    for (qsizetype i = 0; i < layout.Parts.size(); ++i) {
        const TScreenGeometry &was = m_layout.Parts[i].Screen, &is = layout.Parts[i].Screen;
        if (was.Name != is.Name || was.Geometry.size() != is.Geometry.size() ||
            (several && was.Geometry.topLeft() != is.Geometry.topLeft()))
            return true;
    }
    // With an empty SpanSize the kept size is compared with the first part's, otherwise with the
    // whole desktop's.
    if (layout.SpanSize().isEmpty()
            ? layout.Parts[0].Screen.Geometry.size() != m_cache.DesktopSize()
            : layout.SpanSize() != m_cache.DesktopSize())
        return true;
    const TScreenGeometry& calendar =
        layout.Parts[layout.CalendarPart(request.CalendarScreen)].Screen;
    if (DesktopAreaOf(calendar, request.Settings.DesktopMargin) != m_cache.DesktopArea())
        return false;
    return std::nullopt;
}
