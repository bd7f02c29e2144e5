#include "WallpaperBuilder.h"

#include "BmpFile.h"
#include "CalendarLayout.h"
#include "Operation.h"
#include "OperatorPath.h"
#include "SystemWallpaper.h"
#include "WallpaperSetter.h"

#include <QLocale>
#include <QScopedValueRollback>

TWallpaperBuilder::TWallpaperBuilder(TPictureExtensions extensions, QObject* parent)
    : QObject(parent), m_extensions(std::move(extensions)),
      m_calendarNames(CalendarNamesFor(QLocale::system())) {}

TWallpaperBuilder::~TWallpaperBuilder() = default;

QString TWallpaperBuilder::FileTitle() {
    return QStringLiteral("Tapestrymix_Wallpaper.bmp");
}

TWallpaperBuildResult TWallpaperBuilder::Build(const TWallpaperRequest& request) {
    TWallpaperBuildResult result;
    // A build asked for from inside a build (a modal box, a helper program) would work on its
    // state.
    if (m_building) {
        FunStatContext.Reset(fsPerfect);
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
    const QScopedValueRollback building(m_building, true);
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
        // Painting detaches the copy: the kept picture stays as it is.
        QImage bitmap = m_cache.FittedPicture();
        result.Calendar = SetInfoOnPicture(bitmap, request.Settings.CalendarSkin);
        const TFunStatContext infoStatus = FunStatContext;

        QString error;
        if (!SaveBmpFile(bitmap, bitmapPath, &error))
            TM_THROW(error);
        ::SetFileAsWallpaper(FileTitle(), Setter());
        // The wallpaper is on the desktop unless the setter failed; a calendar that could not
        // be painted is still told.
        if (!op.Adopt() && infoStatus.Failed())
            op.Local = infoStatus;
    });
    op.Report();
    return result;
}

std::optional<TCalendarPaintResult> TWallpaperBuilder::SetInfoOnPicture(QImage& bitmap,
                                                                        const TCalendarSkin& skin) {
    std::optional<TCalendarPaintResult> painted;
    TOperation op(__FILE__, "TMainForm::SetInfoOnPicture", __LINE__);
    op.Run(__LINE__, [&] {
        // A hidden calendar is no paint and reports nothing.
        FunStatContext.Reset(fsPerfect);
        const TCalendarPaintResult result =
            PaintCalendar(bitmap, m_cache.DesktopArea(), skin, m_calendarNames);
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
    return DesktopArea(screen.WorkArea.translated(-screen.Geometry.topLeft()), margin);
}

TWallpaperSetter& TWallpaperBuilder::Setter() {
    if (!m_setter)
        m_setter = CreateWallpaperSetter();
    return *m_setter;
}

void TWallpaperBuilder::SetSetter(std::unique_ptr<TWallpaperSetter> setter) {
    m_setter = std::move(setter);
}
