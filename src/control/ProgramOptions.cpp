// The options file's sections and keys, in the order a save writes them.
#include "ProgramControl.h"

#include "CalendarSkinFile.h"
#include "DateTimeDays.h"
#include "Fonts.h"
#include "PathLimits.h"
#include "ProgramPath.h"
#include "ShellFolders.h"
#include "ShellLinks.h"
#include "StoredTextList.h"
#include "StoredValues.h"

// Runs nothing now: it stores pairs of load and save steps that LoadOptions and SaveOptions run
// later, from top to bottom. Moving an entry therefore changes both the file's layout and the
// order in which values take effect. A null step means that the entry has work in one direction
// only. Most load steps fetch the present value, let the read function update it and set it back,
// so a value the read leaves alone survives.
void TProgramControl::DeclareOptions() {
    TOptionTable& table = m_optionTable;
    table.AddStep(
        [this](TStoredTextList& list) {
            // Tested when the step runs, since SetWindowPositionSteps can only be called after the
            // constructor has declared this entry.
            if (m_loadPosition)
                m_loadPosition(list);
        },
        [this](TStoredTextList& list) {
            if (m_savePosition)
                m_savePosition(list);
        });
    table.AddOption(m_settings, TOption::Autorun);
    // Every save brings the autostart entry in line with the option, touched or not.
    table.AddStep(nullptr, [this](TStoredTextList&) {
        MakeLinkByStatus(GetStartupPath(), GetProgramPath(), QString(), QString(), true,
                         m_settings.Flag(TOption::Autorun));
    });
    table.AddOption(m_settings, TOption::HideOnClose);
    table.AddOption(m_settings, TOption::Hotkey);
    // Applies the hot key that the entry above has just read; placed before it, this would work
    // with the value from before the load. Saving needs no counterpart.
    table.AddStep([this](TStoredTextList&) { m_hotKeys.HotkeyComboBoxChange(); }, nullptr);
    table.AddOption(m_settings, TOption::DesktopMargin);

    // The steps capture this name by copy, because they run long after this function and its
    // locals are gone.
    const QString wallpaper = QStringLiteral("Wallpaper");
    table.AddOption(m_settings, TOption::IsAutoChangeWallpaper);
    table.AddOption(m_settings, TOption::AutoChangeWallpaperInterval);
    table.AddOption(m_settings, TOption::RandomWallpaper);
    table.AddStep(
        [this, wallpaper](TStoredTextList& list) {
            QDateTime time = Pictures().LastAutoChangeTime();
            ReadDateTimeSTL(list, wallpaper, QStringLiteral("LastAutoChangeTime"), time);
            Pictures().SetLastAutoChangeTime(time);
        },
        [this, wallpaper](TStoredTextList& list) {
            WriteDateTimeSTL(list, wallpaper, QStringLiteral("LastAutoChangeTime"),
                             Pictures().LastAutoChangeTime());
        });
    table.AddStep(
        [this, wallpaper](TStoredTextList& list) {
            // This is the current picture that Start hands to the wallpaper before the first scan
            // has ended.
            QString title = Pictures().CurrentPicture();
            ReadTextSTL(list, wallpaper, QStringLiteral("LastFileTitle"), false, title,
                        MaxPathLength);
            Pictures().SetCurrentPicture(title);
        },
        [this, wallpaper](TStoredTextList& list) {
            WriteTextSTL(list, wallpaper, QStringLiteral("LastFileTitle"),
                         Pictures().CurrentPicture());
        });
    // The same options that SettingChanged answers with a reload. A new one of this kind belongs
    // in both places: here to be kept, there to take effect.
    for (const TOption option :
         {TOption::FillingPictureColor, TOption::PictureMinStretchSize,
          TOption::PictureMaxStretchSkew, TOption::StretchPicture, TOption::FitBeforeTile,
          TOption::UsePictureNormalizeBrightness, TOption::PictureNormalizeBrightnessLevel,
          TOption::PictureNormalizeBrightnessMethod, TOption::UseColorsAutoRotation,
          TOption::GammaPicture, TOption::MultiScreen})
        table.AddOption(m_settings, option);

    const QString calendar = QStringLiteral("Calendar");
    table.AddStep(
        [this](TStoredTextList& list) {
            // Placement and appearance are read by two separate entries into one skin. Each starts
            // from the present skin, not a fresh one; otherwise the later entry would wipe out the
            // placement read here.
            TCalendarSkin skin = m_settings.CalendarSkin();
            LoadCalendarPlacementSTL(list, skin);
            m_settings.SetCalendarSkin(skin);
        },
        [this](TStoredTextList& list) {
            SaveCalendarPlacementSTL(list, m_settings.CalendarSkin());
        });
    // Written only once chosen: files without it read as before.
    table.AddStep([this](TStoredTextList& list) { m_settings.Load(list, TOption::CalendarScreen); },
                  [this](TStoredTextList& list) {
                      // The list is cleared before a save, so skipping an empty value leaves no
                      // key in the file at all, even if an earlier save wrote one.
                      if (!m_settings.Text(TOption::CalendarScreen).isEmpty())
                          m_settings.Save(list, TOption::CalendarScreen);
                  });
    table.AddStep(
        [this, calendar](TStoredTextList& list) {
            QDateTime time = m_wallpaper.LastCalendarRedrawTime();
            ReadDateTimeSTL(list, calendar, QStringLiteral("LastRedrawTime"), time);
            m_wallpaper.SetLastCalendarRedrawTime(time);
        },
        [this, calendar](TStoredTextList& list) {
            WriteDateTimeSTL(list, calendar, QStringLiteral("LastRedrawTime"),
                             m_wallpaper.LastCalendarRedrawTime());
        });
    table.AddStep(
        [this, calendar](TStoredTextList& list) {
            // Read straight into the settings' field, with no copy to set back.
            ReadTextSTL(list, calendar, QStringLiteral("LastCalendarSkinName"), false,
                        m_settings.LastCalendarSkinName, MaxPathLength);
        },
        [this, calendar](TStoredTextList& list) {
            WriteTextSTL(list, calendar, QStringLiteral("LastCalendarSkinName"),
                         m_settings.LastCalendarSkinName);
        });
    table.AddStep(
        [this](TStoredTextList& list) {
            // A colour that names no colour takes the built-in one; the keys after it are
            // still read, as the save at exit writes them all.
            TCalendarSkin skin = m_settings.CalendarSkin();
            try {
                LoadCalendarSkinSTL(list, skin, TSkinLoadMode::Whole, ResolveFontFamily,
                                    TRejectedColor::TakesItsDefault);
            } catch (...) {
                // Keeps the keys read before the failure, then throws on. The table still runs the
                // entries below and throws the first error again at the end, so the failure is
                // reported without costing the directories and favourites their load.
                m_settings.SetCalendarSkin(skin);
                throw;
            }
            m_settings.SetCalendarSkin(skin);
        },
        [this](TStoredTextList& list) { SaveCalendarSkinSTL(list, m_settings.CalendarSkin()); });

    const QString broadcast = QStringLiteral("BroadcastWallpaperChange");
    table.AddOption(m_settings, TOption::IsBroadcastWallpaperChange);
    table.AddOption(m_settings, TOption::BroadcastWallpaperChangeInterval);
    table.AddStep(
        [this, broadcast](TStoredTextList& list) {
            QDateTime time = m_broadcast.LastBroadcastTime();
            // The key has the same name as the one in the Wallpaper section but holds another
            // time, that of the last broadcast; only the section tells them apart.
            ReadDateTimeSTL(list, broadcast, QStringLiteral("LastAutoChangeTime"), time);
            m_broadcast.SetLastBroadcastTime(time);
        },
        [this, broadcast](TStoredTextList& list) {
            WriteDateTimeSTL(list, broadcast, QStringLiteral("LastAutoChangeTime"),
                             m_broadcast.LastBroadcastTime());
        });

    // Loading goes through the catalogue so that its signals tell the window about the new
    // directories; saving changes nothing and takes the list directly.
    table.AddStep(
        [this](TStoredTextList& list) { m_catalogue.LoadDirectories(list); },
        [this](TStoredTextList& list) { m_catalogue.Directories().SaveDirectories(list); });
    table.AddStep([this](TStoredTextList& list) { m_catalogue.Favorites().LoadFavorites(list); },
                  [this](TStoredTextList& list) { m_catalogue.Favorites().SaveFavorites(list); });
}
