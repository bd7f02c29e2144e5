/*
 * Paints a month calendar onto a wallpaper bitmap. The entry point scales the skin to the screen's
 * density, computes a layout from it for today's date, and hands both to the drawing helpers. They
 * paint back to front: background, year and month, weekday names, separator, then day numbers, so
 * later items lie over earlier ones. All text passes through one object that keeps its font and
 * effect settings between calls, which makes the order of those calls matter. The result carries
 * the calendar's placement back to the caller.
 */
#include "CalendarPainter.h"

#include "CalendarLayout.h"
#include "CalendarNames.h"
#include "CalendarSkin.h"
#include "Clock.h"
#include "Fonts.h"
#include "Operation.h"
#include "PaintQuality.h"
#include "PathGradient.h"
#include "TextPainter.h"
#include "TranslucentColor.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
// fromRgba keeps the alpha channel; constructing a QColor straight from a QRgb would make it
// opaque.
QColor Argb(TColor colour, int translucency) {
    return QColor::fromRgba(GetTranslucentColor(colour, translucency));
}

// The back, oval or rectangle, in the margin pen over the painter's brush.
void DrawBackShape(QPainter& painter, const TCalendarSkin& skin, const TCalendarLayout& layout,
                   double lineWidth) {
    painter.setPen(
        QPen(Argb(skin.FrameBriskMarginColor, skin.FrameBriskMarginTranslucency), lineWidth));
    if (skin.OvalBack) {
        painter.drawEllipse(QRectF(layout.Back));
    } else {
        // A wider pen grows inwards and downwards, as the one-pixel line lies on the top and
        // left edges and just past the bottom and right ones.
        TAliasedPainting aliased(painter);
        // A pen is centred on its path, so it is moved by half its extra width: a width of 1
        // shifts by 0, and a width of 3 shifts by 1, which keeps the line's outer edge where the
        // one-pixel line had it.
        const double shift = (lineWidth - 1) / 2;
        painter.drawRect(QRectF(layout.Back).translated(shift, shift));
    }
}

// Fill and outline come from a single draw call, since the shape is drawn with both brush and pen
// set. Saving and restoring keeps them from leaking into the texts painted next.
void PaintSimpleBackground(QPainter& painter, const TCalendarSkin& skin,
                           const TCalendarLayout& layout, double lineWidth) {
    painter.save();
    painter.setBrush(Argb(skin.FrameBack5Color, skin.FrameBack5Translucency));
    DrawBackShape(painter, skin, layout, lineWidth);
    painter.restore();
}

void PaintGradientBackground(QPainter& painter, const TCalendarSkin& skin,
                             const TCalendarLayout& layout, double lineWidth) {
    TPathGradient gradient;
    gradient.Ellipse = skin.OvalBack;
    gradient.Bounds = layout.Back;
    gradient.Center = layout.GradientCenter;
    // The order is significant: the seven back colours go first and the centre colour last.
    gradient.Colors = {
        GetTranslucentColor(skin.FrameBack1Color, skin.FrameBack1Translucency),
        GetTranslucentColor(skin.FrameBack2Color, skin.FrameBack2Translucency),
        GetTranslucentColor(skin.FrameBack3Color, skin.FrameBack3Translucency),
        GetTranslucentColor(skin.FrameBack4Color, skin.FrameBack4Translucency),
        GetTranslucentColor(skin.FrameBack5Color, skin.FrameBack5Translucency),
        GetTranslucentColor(skin.FrameBack6Color, skin.FrameBack6Translucency),
        GetTranslucentColor(skin.FrameBack7Color, skin.FrameBack7Translucency),
        GetTranslucentColor(skin.FrameCenterColor, skin.FrameCenterTranslucency),
    };
    gradient.Positions = layout.BlendPositions;
    gradient.FocusScaleX = layout.FocusScaleX;
    gradient.FocusScaleY = layout.FocusScaleY;

    painter.save();
    FillPathGradient(painter, gradient);
    // Without this the outline call would fill the shape with whatever brush the painter holds and
    // cover the gradient just drawn.
    painter.setBrush(Qt::NoBrush);
    DrawBackShape(painter, skin, layout, lineWidth);
    painter.restore();
}

// Left colour to right colour across the rectangle, each pixel taking the colour at its centre.
void PaintSeparator(QPainter& painter, const TCalendarSkin& skin, const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QRgb left = GetTranslucentColor(skin.SeparatorLeftColor, skin.SeparatorLeftTranslucency);
    const QRgb right =
        GetTranslucentColor(skin.SeparatorRightColor, skin.SeparatorRightTranslucency);
    // Colour varies only from left to right, so one row is computed and then drawn once for each
    // line of the rectangle.
    QImage band(rect.width(), 1, QImage::Format_ARGB32_Premultiplied);
    if (band.isNull())
        return;
    auto* pixels = reinterpret_cast<QRgb*>(band.scanLine(0));
    for (int i = 0; i < rect.width(); ++i) {
        // The fraction starts at 0 and stops one step short of 1. With a width of 4 and a channel
        // going from 0 to 200, the pixels get 0, 50, 100 and 150.
        const double f = double(i) / rect.width();
        auto channel = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
        // Channels are interpolated unpremultiplied, alpha included, and multiplied by alpha only
        // afterwards, because the band's format expects premultiplied pixels.
        pixels[i] = qPremultiply(
            qRgba(channel(qRed(left), qRed(right)), channel(qGreen(left), qGreen(right)),
                  channel(qBlue(left), qBlue(right)), channel(qAlpha(left), qAlpha(right))));
    }
    TAliasedPainting aliased(painter);
    // QRect::bottom() is top + height - 1, so the inclusive comparison draws exactly height rows.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        painter.drawImage(rect.left(), y, band);
}

// Holds one set of text parameters for the whole calendar. The constructor fills in what all texts
// share, SetFont changes what lasts until its next call, and Paint supplies what belongs to a
// single text. SetFont must therefore come before the first Paint of each group.
class TCalendarTexts {
public:
    TCalendarTexts(QPainter& painter, const TCalendarSkin& skin, double lineWidth)
        : m_painter(painter) {
        // At most one of the two effects is on. Letter case is ignored, and any other value in the
        // skin leaves both off.
        m_text.ShadowOn =
            skin.TextEffect.compare(QLatin1String("Shadow"), Qt::CaseInsensitive) == 0;
        m_text.OutlineOn =
            skin.TextEffect.compare(QLatin1String("Outline"), Qt::CaseInsensitive) == 0;
        m_text.EffectColor = skin.TextShadowColor;
        m_text.EffectTranslucency = skin.TextShadowTranslucency;
        m_text.OutlineThickness = skin.OutlineThickness;
        m_text.BoxFrameWidth = lineWidth;
    }

    void SetFont(const QString& name, int size, bool bold, bool italic, int shiftX, int shiftY) {
        m_text.FontName = name;
        m_text.Size = size;
        m_text.Bold = bold;
        m_text.Italic = italic;
        m_text.ShadowShiftX = shiftX;
        m_text.ShadowShiftY = shiftY;
    }

    void Paint(const QString& text, const QRect& rect, int horizontal, int vertical, TColor colour,
               int translucency) {
        m_text.Text = text;
        m_text.Rect = QRectF(rect);
        m_text.HorizontalAlignment = horizontal;
        m_text.VerticalAlignment = vertical;
        m_text.TextColor = colour;
        m_text.TextTranslucency = translucency;
        PaintText(m_painter, m_text);
        // A box lasts for one text only; otherwise each day after today would be framed as well.
        m_text.BoxOn = false;
    }

    // The next text goes over a framed box.
    void SetBox(TColor frame, int frameTranslucency, TColor fill, int fillTranslucency) {
        m_text.BoxOn = true;
        m_text.BoxFrameColor = frame;
        m_text.BoxFrameTranslucency = frameTranslucency;
        m_text.BoxFillColor = fill;
        m_text.BoxFillTranslucency = fillTranslucency;
    }

private:
    QPainter& m_painter;
    TPaintTextParameters m_text;
};

// Walks the layout's grid a week at a time. Each cell's date decides its colours, so days of the
// neighbouring months that share the grid get their own pair for weekdays and weekends.
void PaintDays(TCalendarTexts& texts, const TCalendarSkin& s, const TCalendarLayout& layout) {
    texts.SetFont(s.DaysTextFont, s.DaysTextSize, s.DaysBoldText, s.DaysItalicText, s.DaysHSS,
                  s.DaysVSS);
    const QDate& today = layout.Today;
    for (int row = 0; row < layout.Rows; ++row) {
        for (int column = 0; column < 7; ++column) {
            const QDate date = layout.CellDate(row, column);
            const bool thisMonth = date.year() == today.year() && date.month() == today.month();
            // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
            const bool weekend = date.dayOfWeek() >= 6;
            TColor colour;
            int translucency;
            if (thisMonth && weekend) {
                colour = s.CurrentMonthWeekendTextColor;
                translucency = s.CurrentMonthWeekendTextTranslucency;
            } else if (thisMonth) {
                colour = s.CurrentMonthWeekdayTextColor;
                translucency = s.CurrentMonthWeekdayTextTranslucency;
            } else if (weekend) {
                colour = s.OtherMonthsWeekendTextColor;
                translucency = s.OtherMonthsWeekendTextTranslucency;
            } else {
                colour = s.OtherMonthsWeekdayTextColor;
                translucency = s.OtherMonthsWeekdayTextTranslucency;
            }
            // Must directly precede the Paint call for the same cell, as the next text painted
            // uses up the box.
            if (date == today)
                texts.SetBox(s.TodayMarginColor, s.TodayMarginTranslucency, s.TodayBackColor,
                             s.TodayBackTranslucency);
            texts.Paint(QString::number(date.day()), layout.DayCell(row, column), saCenter,
                        saCenter, colour, translucency);
        }
    }
}

void PaintLayout(QPainter& painter, const TCalendarSkin& s, const TCalendarLayout& layout,
                 const TCalendarNames& names, double lineWidth) {
    if (s.ShowBack) {
        if (s.SimpleBack)
            PaintSimpleBackground(painter, s, layout, lineWidth);
        else
            PaintGradientBackground(painter, s, layout, lineWidth);
    }

    TCalendarTexts texts(painter, s, lineWidth);
    const QRect bar = layout.YearMonthBar();
    texts.SetFont(s.YearTextFont, s.YearTextSize, s.YearBoldText, s.YearItalicText, s.YearHSS,
                  s.YearVSS);
    // Year and month share one bar: the year is aligned to its far end and the month to its near
    // end.
    texts.Paint(QString::number(layout.Today.year()), bar, saFar, saFar, s.YearTextColor,
                s.YearTextTranslucency);
    texts.SetFont(s.MonthTextFont, s.MonthTextSize, s.MonthBoldText, s.MonthItalicText, s.MonthHSS,
                  s.MonthVSS);
    // QDate months run from 1 to 12 while the names are indexed from 0, so March (3) reads entry
    // 2.
    texts.Paint(names.Months[size_t(layout.Today.month() - 1)], bar, saNear, saFar,
                s.MonthTextColor, s.MonthTextTranslucency);

    texts.SetFont(s.DayOfWeekTextFont, s.DayOfWeekTextSize, s.DayOfWeekBoldText,
                  s.DayOfWeekItalicText, s.DayOfWeekHSS, s.DayOfWeekVSS);
    for (int i = 0; i < 7; ++i) {
        // Assumes weeks that begin on Monday, making columns 5 and 6 Saturday and Sunday.
        // PaintDays judges by the date itself, so the two agree only while the layout puts Mondays
        // in column 0.
        const bool weekend = i >= 5;
        texts.Paint(names.Weekdays[size_t(i)], layout.DayOfWeekCell(i), saCenter, saFar,
                    weekend ? s.DayOfWeekWeekendTextColor : s.DayOfWeekWeekdayTextColor,
                    weekend ? s.DayOfWeekWeekendTextTranslucency
                            : s.DayOfWeekWeekdayTextTranslucency);
    }

    PaintSeparator(painter, s, layout.Separator());
    PaintDays(texts, s, layout);
}
} // namespace

// The result starts with the skin's own placement, so a hidden calendar hands back those values
// unchanged. Otherwise they are replaced by what the layout worked out.
TCalendarPaintResult PaintCalendar(QImage& bitmap, const QRect& desktopArea,
                                   const TCalendarSkin& skin, const TCalendarNames& names,
                                   double pixelRatio) {
    TCalendarPaintResult result;
    result.RectLeft = skin.RectLeft;
    result.RectTop = skin.RectTop;
    result.RectWidth = skin.RectWidth;
    result.RectHeight = skin.RectHeight;
    if (!skin.Show)
        return result;

    TOperation op(__FILE__, "TMainForm::PaintCalendar", __LINE__);
    // A return inside the lambda leaves only the lambda, not PaintCalendar.
    op.Run(__LINE__, [&] {
        // The stored skin keeps its numbers; the screen gets them at its density.
        const double lineWidth = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0;
        // A ratio that is zero, negative, infinite or not a number has become 1.0 by now. Layout
        // and painting must both use this scaled copy, or texts and cells would differ in size.
        const TCalendarSkin scaled = skin.ScaledForPixelRatio(lineWidth);
        // The date is read once and kept in the layout, so the year, the month name and the
        // highlighted day agree even if midnight passes while painting.
        const TCalendarLayout layout =
            ComputeCalendarLayout(scaled, desktopArea, CurrentDateTime().date());
        if (!layout.Valid) {
            op.Fail(__LINE__, QStringLiteral("Failed to place the calendar: the desktop area is "
                                             "empty."));
            return;
        }
        // Stored before the painter is opened, so the placement is reported even when painting
        // cannot begin.
        result.RectLeft = layout.PositionX;
        result.RectTop = layout.PositionY;
        result.RectWidth = layout.SizeFractionX;
        result.RectHeight = layout.SizeFractionY;

        QPainter painter(&bitmap);
        // QPainter cannot start on a null image, for instance, and drawing with an inactive
        // painter would have no effect.
        if (!painter.isActive()) {
            op.Fail(__LINE__, QStringLiteral("Failed to paint on the wallpaper bitmap."));
            return;
        }
        // Painter settings affect only later drawing, so this has to precede PaintLayout.
        SetHighQualityPainting(painter);
        PaintLayout(painter, scaled, layout, names, lineWidth);
    });
    result.Painted = true;
    result.RedrawTime = CurrentDateTime();
    op.Report();
    return result;
}

// Takes the skin by value, so the caller's copy keeps its font names. The loop goes through
// pointers in order to write each resolved family back into that copy. PaintCalendar does not call
// this itself.
TCalendarSkin WithInstalledFonts(TCalendarSkin skin) {
    for (QString* font :
         {&skin.YearTextFont, &skin.MonthTextFont, &skin.DayOfWeekTextFont, &skin.DaysTextFont})
        *font = ResolveFontFamily(*font);
    return skin;
}
