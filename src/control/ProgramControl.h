#pragma once

#include "CalendarSkinFiles.h"
#include "ChangeTimer.h"
#include "HotKeyControl.h"
#include "OptionTable.h"
#include "PictureCatalogue.h"
#include "Settings.h"
#include "WallpaperBroadcast.h"
#include "WallpaperControl.h"

#include <QObject>
#include <QString>

#include <memory>

class TRemoteControl;
class TStoredTextList;

// The running program without its window: the settings, the picture catalogue, the wallpaper
// build, the change scheduler with its timer, the broadcast and the hot keys, and the options
// file that keeps them. The window shows its state and forwards the user's actions here; the
// tray menu, the remote control and the hot keys come here too.
class TProgramControl final : public QObject {
    Q_OBJECT
public:
    explicit TProgramControl(QObject* parent = nullptr);
    ~TProgramControl() override;

    TSettings& Settings() { return m_settings; }
    TPictureCatalogue& Catalogue() { return m_catalogue; }
    TPictureList& Pictures() { return m_catalogue.Pictures(); }
    TWallpaperControl& Wallpaper() { return m_wallpaper; }
    TChangeTimer& ChangeTimer() { return m_changeTimer; }
    THotKeyControl& HotKeys() { return m_hotKeys; }
    TWallpaperBroadcast& Broadcast() { return m_broadcast; }
    TCalendarSkinFiles& SkinFiles() { return m_skinFiles; }

    // Where the options are kept; the settings folder's file unless set before LoadOptions.
    QString OptionsFileName;
    // The window's position, the first keys of the options file.
    void SetWindowPositionSteps(TOptionTable::TStep load, TOptionTable::TStep save);
    // Loads the options file; a failure is shown, and what was read stays.
    void LoadOptions();
    bool IsLoadingOptions() const;
    // Writes the options file whole; a failure is shown ("Failed to save file.").
    void SaveOptions();
    // After the options (and the question for a first directory): scans the picture files in
    // the background; once the scan ends, lets the settings' changes build the wallpaper and
    // starts the timer.
    void Start();

    // The actions of the labels, the hot keys, the tray menu and the remote control; each
    // that chooses a picture builds the wallpaper with reload.
    void NextWallpaper();
    void PreviousWallpaper();
    void FirstWallpaper();
    void LastWallpaper();
    // "Index": asks for the picture's number.
    void IndexWallpaper();
    void RandomWallpaper();
    // "Use user wallpaper": asks for any picture file. Showing operation.
    void UserWallpaper();
    // A picture file becomes the current picture and the wallpaper; other files are ignored.
    void UsePictureFile(const QString& path);
    void RedrawWallpaper();
    // "Broadcast wallpaper change for other programs": one broadcast at once.
    void SendWallpaperBroadcast();
    // The tray menu's "Normalize brightness" levels: 0 switches it off; another level switches
    // it on at that level, with one build for both.
    void SetNormalizeBrightnessLevel(int level);
    // The tray menu's "Visible calendar" and "Visible background".
    void ToggleCalendar();
    void ToggleCalendarBack();
    // "Load skin" (whole) or "Load skin colors": asks for a skin file and redraws once.
    // Reporting operation.
    void LoadCalendarSkin(bool whole);
    // "Save skin": asks for a file and writes the whole skin into it. Reporting operation.
    void SaveCalendarSkin();
    // "Default skin": every skin setting back to the built-in skin, one redraw.
    void SetDefaultCalendarSkin();

    // Other programs and the user's key bindings reach the actions through remote, which also
    // carries the broadcast; it must outlive this object's use of it. Its calls are answered
    // at once: the builds they ask for follow, gathered into one.
    void SetRemoteControl(TRemoteControl* remote);

signals:
    // The current picture moved: its label should follow.
    void CurrentPictureChanged();
    // The window was asked for: by a later start, or by the remote control.
    void WindowRequested();

private:
    void DeclareOptions();
    void CurrentPictureMoved();
    void SettingChanged(TOption option);

    TSettings m_settings;
    TPictureCatalogue m_catalogue;
    TWallpaperBroadcast m_broadcast;
    TWallpaperControl m_wallpaper;
    TChangeTimer m_changeTimer;
    THotKeyControl m_hotKeys;
    TCalendarSkinFiles m_skinFiles;
    TOptionTable m_optionTable;
    std::unique_ptr<TStoredTextList> m_options;
    TOptionTable::TStep m_loadPosition;
    TOptionTable::TStep m_savePosition;
};
