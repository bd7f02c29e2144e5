#include "WallpaperBuilder.h"

#include "BmpFile.h"
#include "CalendarLayout.h"
#include "LargeImage.h"
#include "Logging.h"
#include "Operation.h"
#include "OperatorPath.h"
#include "WallpaperSetter.h"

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
    return QStringLiteral("Tapestrymix_Wallpaper.bmp");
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

    result.Started = true;
    TOperation op(__FILE__, "TMainForm::SetFileAsWallpaper", __LINE__);
    m_building = true;
    op.Run(__LINE__, [&] {
        if (bitmapPath.isEmpty()) {
            op.Local = folderStatus;
            return;
        }
        const TScreenGeometry& screen = request.Screen;
        m_cache.SetDesktopArea(DesktopAreaOf(screen, request.Settings.DesktopMargin));
        if (m_cache.BeginBuild(request.Reload, screen.Geometry.size())) {
            m_cache.Load(picture, request.Settings.Fit);
            if (op.Adopt()) {
                result.PictureFailed = true;
                return;
            }
        }
        result.Fitted = true;
        // The calendar goes on a copy: the kept picture stays as it is. The copy's memory is
        // had as the picture's is: megabytes of fresh small pages cost more than the copy.
        QImage bitmap = CopyToLargeImage(m_cache.FittedPicture());
        result.Calendar =
            SetInfoOnPicture(bitmap, request.Settings.CalendarSkin, screen.PixelRatio);
        const TFunStatContext infoStatus = FunStatContext;

        QString error;
        if (!SaveBmpFile(bitmap, bitmapPath, &error))
            TM_THROW(error);
        Apply({screen.Name, screen.Geometry, bitmapPath, bitmap});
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

void TWallpaperBuilder::Apply(const TScreenWallpaper& wallpaper) {
    TWallpaperSetter& setter = Setter();
    m_applying = true;
    m_applyingPath = wallpaper.BmpPath;
    m_applyTime.start();
    setter.SetWallpaper({wallpaper});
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
TWallpaperBuilder::SetInfoOnPicture(QImage& bitmap, const TCalendarSkin& skin, double pixelRatio) {
    std::optional<TCalendarPaintResult> painted;
    TOperation op(__FILE__, "TMainForm::SetInfoOnPicture", __LINE__);
    op.Run(__LINE__, [&] {
        // A hidden calendar is no paint and reports nothing.
        FunStatContext.Reset(fsPerfect);
        const TCalendarPaintResult result =
            PaintCalendar(bitmap, m_cache.DesktopArea(), skin, m_calendarNames, pixelRatio);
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
