// Renders the README's sample wallpapers: a plasma picture with the built-in calendar, and one
// with an oval gradient skin. Usage: render_samples <output directory>
#include "SamplePicture.h"

#include "CalendarLayout.h"
#include "CalendarNames.h"
#include "CalendarPainter.h"
#include "CalendarSkin.h"
#include "Clock.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

namespace {
bool Render(const QString& path, const TCalendarSkin& skin) {
    QImage wallpaper = SamplePlasma(1280, 720);
    const QRect desktop = DesktopArea(wallpaper.rect(), 20);
    PaintCalendar(wallpaper, desktop, WithInstalledFonts(skin),
                  CalendarNamesFor(QLocale(QLocale::English)));
    if (!wallpaper.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_samples <output directory>\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    // A fixed day, so that the pictures stay the same from one run to the next.
    SetClockForTesting([] { return QDateTime(QDate(2025, 10, 15), QTime(9, 0)); });

    TCalendarSkin simple;
    TCalendarSkin oval;
    oval.SimpleBack = false;
    oval.OvalBack = true;
    oval.OvalBackEccentricity = 130;
    oval.RectLeft = 0.62;
    oval.RectTop = 0.2;
    const bool ok = Render(output.filePath(QStringLiteral("calendar-default.png")), simple) &&
                    Render(output.filePath(QStringLiteral("calendar-oval.png")), oval);
    return ok ? 0 : 1;
}
