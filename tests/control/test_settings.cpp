/*
 * Checks how TSettings turns option text into typed values and back, and which setters raise
 * signals. Options are loaded one at a time from a stored list, each by its own rule for case,
 * empty text, unknown items and missing keys, then saved to a second list and read there as plain
 * strings. Every test builds its own TSettings, so a value not yet loaded or set is the default.
 */
#include "Settings.h"

#include "CalendarPainter.h"
#include "ChangeScheduler.h"
#include "StoredTextList.h"
#include "TilePicture.h"

#include <gtest/gtest.h>

#include <exception>

namespace {
// A stored text list holding the text of an options file.
class TLoadedList {
public:
    explicit TLoadedList(const QByteArray& text) : m_list(QString()) {
        m_list.FromBytes(text);
    }
    // The reference points into this object, so the wrapper has to outlive its use.
    TStoredTextList& List() { return m_list; }

private:
    TStoredTextList m_list;
};

TEST(Settings, StartWithTheDesignedDefaults) {
    const TSettings settings;
    EXPECT_TRUE(settings.Flag(TOption::Autorun));
    EXPECT_TRUE(settings.Flag(TOption::HideOnClose));
    EXPECT_EQ(settings.Text(TOption::Hotkey), "W");
    EXPECT_EQ(settings.Number(TOption::DesktopMargin), 20);
    EXPECT_EQ(settings.ChangeInterval(), 3600);
    EXPECT_EQ(settings.BroadcastInterval(), 3600);
    const TScheduleSettings schedule = settings.ScheduleSettings();
    EXPECT_TRUE(schedule.AutoChange);
    EXPECT_FALSE(schedule.RandomWallpaper);
    EXPECT_TRUE(schedule.ShowCalendar);
    EXPECT_TRUE(schedule.Broadcast);
    const TTilePictureSettings fit = settings.TilePictureSettings();
    EXPECT_EQ(fit.FillingColor, 0);
    EXPECT_EQ(fit.Gamma, 100);
    EXPECT_FALSE(fit.UseColorRotation);
    EXPECT_FALSE(fit.UseNormalizeBrightness);
    EXPECT_EQ(fit.NormalizeBrightnessMethod, "Balanced scaling");
    EXPECT_DOUBLE_EQ(fit.NormalizeBrightnessLevel, 0.5);
    EXPECT_TRUE(fit.FitBeforeTile);
    EXPECT_TRUE(fit.Stretch);
    EXPECT_DOUBLE_EQ(fit.MaxStretchSkew, 1.2);
    EXPECT_EQ(fit.MinStretchSize, 300);
}

TEST(Settings, StoredValuesAreReadBackByTheirOptionsRules) {
    TSettings settings;
    TLoadedList stored("[Main]\nHotkey=k\nDesktopMargin=\nAutorun=true\nHideOnClose=FALSE\n"
                       "[Wallpaper]\nAutoChangeInterval=7 minutes\nGammaPicture=250\n"
                       "PictureNormalizeBrightnessMethod=mirrored SCALING\n"
                       "FillingPictureColor=$0000FF\n");
    // Load handles one option per call. StretchPicture is listed though the text has no such key,
    // which reaches the missing-key rule checked below.
    for (const TOption option :
         {TOption::Hotkey, TOption::DesktopMargin, TOption::Autorun, TOption::HideOnClose,
          TOption::AutoChangeWallpaperInterval, TOption::GammaPicture,
          TOption::PictureNormalizeBrightnessMethod, TOption::FillingPictureColor,
          TOption::StretchPicture})
        settings.Load(stored.List(), option);
    EXPECT_EQ(settings.Text(TOption::Hotkey), "K") << "an item, case ignored";
    EXPECT_EQ(settings.Text(TOption::DesktopMargin), "20") << "empty takes the default";
    // Autorun starts true, so false here shows that the lower-case text was read, not skipped like
    // a missing key.
    EXPECT_FALSE(settings.Flag(TOption::Autorun)) << "only TRUE is true";
    EXPECT_FALSE(settings.Flag(TOption::HideOnClose));
    // The fallback is not the default, which is one hour, but the first item.
    EXPECT_EQ(settings.Text(TOption::AutoChangeWallpaperInterval), "5 minutes")
        << "no item: the first";
    EXPECT_EQ(settings.Number(TOption::GammaPicture), 250);
    EXPECT_EQ(settings.Text(TOption::PictureNormalizeBrightnessMethod), "Mirrored scaling");
    // The last two hex digits are the red part: $0000FF gives red 255, green 0 and blue 0.
    EXPECT_EQ(settings.Color(TOption::FillingPictureColor), RGBColor(255, 0, 0));
    EXPECT_TRUE(settings.Flag(TOption::StretchPicture)) << "missing keeps its value";

    // A colour that names no colour stops there and keeps the value.
    TLoadedList wrong("[Wallpaper]\nFillingPictureColor=Nonesuch\n");
    EXPECT_THROW(settings.Load(wrong.List(), TOption::FillingPictureColor), std::exception);
    EXPECT_EQ(settings.Color(TOption::FillingPictureColor), RGBColor(255, 0, 0));

    TStoredTextList saved{QString()};
    // Save writes the value held, not the text once loaded: k comes back as K, true as FALSE, and
    // the colour as a decimal number instead of the $ form.
    for (const TOption option : {TOption::Hotkey, TOption::Autorun, TOption::FillingPictureColor})
        settings.Save(saved, option);
    EXPECT_EQ(saved.ReadString(QStringLiteral("Main"), QStringLiteral("Hotkey"), QString()), "K");
    EXPECT_EQ(saved.ReadString(QStringLiteral("Main"), QStringLiteral("Autorun"), QString()),
              "FALSE");
    EXPECT_EQ(saved.ReadString(QStringLiteral("Wallpaper"), QStringLiteral("FillingPictureColor"),
                               QString()),
              QString::number(RGBColor(255, 0, 0)));
}

TEST(Settings, TellEachChangeOnceAndNothingElse) {
    TSettings settings;
    QList<TOption> changed;
    int skins = 0;
    // Without a context object the lambdas run inside the emitting setter, so the list and the
    // counter are up to date when the call returns.
    QObject::connect(&settings, &TSettings::Changed, [&](TOption option) { changed << option; });
    QObject::connect(&settings, &TSettings::CalendarSkinChanged, [&] { ++skins; });
    settings.SetText(TOption::Hotkey, QStringLiteral("w")); // the same item
    settings.SetFlag(TOption::Autorun, true);
    EXPECT_TRUE(changed.isEmpty());
    // Each value differs from its default (gamma 100, random off, colour 0), so each call signals
    // once, in call order.
    settings.SetText(TOption::GammaPicture, QStringLiteral("40"));
    settings.SetFlag(TOption::RandomWallpaper, true);
    settings.SetColor(TOption::FillingPictureColor, 7);
    EXPECT_EQ(changed, (QList<TOption>{TOption::GammaPicture, TOption::RandomWallpaper,
                                       TOption::FillingPictureColor}));

    // Setting an equal skin is silent; flipping Show raises the signal, and that field also
    // decides ShowCalendar in the schedule settings.
    TCalendarSkin skin = settings.CalendarSkin();
    settings.SetCalendarSkin(skin);
    EXPECT_EQ(skins, 0);
    skin.Show = false;
    settings.SetCalendarSkin(skin);
    EXPECT_EQ(skins, 1);
    EXPECT_FALSE(settings.ScheduleSettings().ShowCalendar);
    TCalendarPaintResult painted;
    painted.RectLeft = 0.25;
    settings.KeepCalendarPlacement(painted);
    EXPECT_EQ(skins, 1) << "the paint's place is kept quietly";
    EXPECT_EQ(settings.CalendarSkin().RectLeft, 0.25);
}
} // namespace
