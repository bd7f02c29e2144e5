/*
 * Turns the list of monitors into a plan: who gets a part, in what order, with which picture, cut
 * and file key. PlanWallpaperLayout() filters and sorts first, because picture slots and the
 * numbers in file keys follow the final order. It then settles the mode, as Span becomes Same when
 * SpanFits() refuses, and fills in what depends on the mode last.
 */
#include "ScreenLayout.h"

#include <QSet>

#include <algorithm>

namespace {
qint64 Area(const QRect& rect) {
    return qint64(rect.width()) * rect.height();
}

// The rectangle around all, as 64-bit edges: monitors far apart must not overflow an int.
bool SpanFits(const QList<TWallpaperPart>& parts, QRect* desktop) {
    // Needs at least one part: its corner is the starting value of all four edges.
    qint64 left = parts[0].Screen.Geometry.left(), top = parts[0].Screen.Geometry.top();
    qint64 right = left, bottom = top, covered = 0;
    for (const TWallpaperPart& part : parts) {
        const QRect& g = part.Screen.Geometry;
        left = std::min<qint64>(left, g.x());
        top = std::min<qint64>(top, g.y());
        // The edge just past the monitor, one more than QRect::right(), so that right - left is
        // the width itself.
        right = std::max<qint64>(right, qint64(g.x()) + g.width());
        bottom = std::max<qint64>(bottom, qint64(g.y()) + g.height());
        covered += Area(g);
    }
    const qint64 width = right - left, height = bottom - top;
    // The desktop may have up to four times the area of its monitors. Two of 1000x1000 at (0, 0)
    // and (4000, 4000) span 5000x5000, 25 million pixels against a limit of 8 million, and are
    // refused.
    if (width > MaxSpanSide || height > MaxSpanSide || width * height > 4 * covered)
        return false;
    *desktop = QRect(int(left), int(top), int(width), int(height));
    return true;
}
} // namespace

TMultiScreen MultiScreenFromText(const QString& text) {
    for (TMultiScreen mode : {TMultiScreen::Each, TMultiScreen::Span})
        if (text.compare(MultiScreenText(mode), Qt::CaseInsensitive) == 0)
            return mode;
    return TMultiScreen::Same;
}

QString MultiScreenText(TMultiScreen mode) {
    switch (mode) {
    case TMultiScreen::Each:
        return QStringLiteral("Each");
    case TMultiScreen::Span:
        return QStringLiteral("Span");
    case TMultiScreen::Same:
        break;
    }
    return QStringLiteral("Same");
}

int TWallpaperLayout::CalendarPart(const QString& outputName) const {
    if (Parts.isEmpty())
        return -1;
    if (!outputName.isEmpty())
        for (qsizetype i = 0; i < Parts.size(); ++i)
            if (Parts[i].Screen.Name == outputName)
                return int(i);
    // The plan puts the primary first, so it also stands in for a named output that is no longer
    // there.
    return 0;
}

TWallpaperLayout PlanWallpaperLayout(const QList<TScreenGeometry>& screens, TMultiScreen mode) {
    TWallpaperLayout layout;
    layout.Mode = mode;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const TScreenGeometry& screen = screens[i];
        if (screen.Geometry.width() < 1 || screen.Geometry.height() < 1)
            continue;
        // A mirror shows what the monitor before it shows.
        if (std::any_of(layout.Parts.cbegin(), layout.Parts.cend(), [&](const TWallpaperPart& p) {
                return p.Screen.Geometry == screen.Geometry;
            }))
            continue;
        TWallpaperPart part;
        part.Screen = screen;
        // Goes by the place in the input, before sorting. If screens[0] was skipped, no part
        // carries the mark until the end of the sort.
        part.Primary = i == 0;
        layout.Parts.append(part);
    }
    if (layout.Parts.isEmpty())
        return layout;
    // The primary stays first (when it has a size); the others in reading order.
    const auto firstOther = layout.Parts.begin() + (layout.Parts[0].Primary ? 1 : 0);
    // Without a primary the first part is sorted with the rest, and the leftmost one takes the
    // role.
    std::stable_sort(firstOther, layout.Parts.end(),
                     [](const TWallpaperPart& a, const TWallpaperPart& b) {
                         const QRect &ga = a.Screen.Geometry, &gb = b.Screen.Geometry;
                         if (ga.x() != gb.x())
                             return ga.x() < gb.x();
                         if (ga.y() != gb.y())
                             return ga.y() < gb.y();
                         return a.Screen.Name < b.Screen.Name;
                     });
    layout.Parts[0].Primary = true; // a primary of no size hands its role on

    if (mode == TMultiScreen::Span && !SpanFits(layout.Parts, &layout.Desktop))
        layout.Mode = TMultiScreen::Same;
    if (layout.Mode != TMultiScreen::Span) {
        // SpanFits() has filled this in for a span; here it is gathered from nothing, as an empty
        // rectangle adds nothing to a union.
        layout.Desktop = QRect();
        for (const TWallpaperPart& part : std::as_const(layout.Parts))
            layout.Desktop |= part.Screen.Geometry;
    }
    QSet<QString> keys;
    for (qsizetype i = 0; i < layout.Parts.size(); ++i) {
        TWallpaperPart& part = layout.Parts[i];
        const QRect& g = part.Screen.Geometry;
        // Slots count in the sorted order: the primary shows picture 0, the next monitor picture
        // 1.
        part.PictureSlot = layout.Mode == TMultiScreen::Each ? int(i) : 0;
        // Moves the monitor from desktop to picture coordinates: when the desktop begins at x =
        // -1920, a monitor at x = 0 is cut from 1920 on.
        part.Cut = layout.Mode == TMultiScreen::Span ? g.translated(-layout.Desktop.topLeft())
                                                     : QRect(QPoint(0, 0), g.size());
        if (part.Primary)
            continue;
        const QString safe = SafeOutputName(part.Screen.Name);
        QString key = safe;
        // Different names can become the same safe one: DP/1 and DP:1 both give DP_1, so the
        // second gets DP_1-2.
        for (int n = 2; keys.contains(key); ++n)
            key = safe + QLatin1Char('-') + QString::number(n);
        keys.insert(key);
        part.FileKey = key;
    }
    return layout;
}

QString SafeOutputName(const QString& outputName) {
    QString safe;
    for (const QChar c : outputName.left(64)) {
        // Plain ASCII ranges: an accented letter becomes '_' as well.
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        safe += kept ? c : QChar(u'_');
    }
    if (safe.startsWith(QLatin1Char('.')))
        safe[0] = QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("screen") : safe;
}
