#pragma once

#include "CalendarSkin.h"
#include "ChangeScheduler.h"
#include "DirectoryList.h"
#include "FavoritesDialog.h"
#include "OptionTable.h"
#include "PictureExtensions.h"
#include "PictureList.h"
#include "SystemTray.h"
#include "WallpaperBroadcast.h"
#include "WallpaperBuilder.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QAction;
class QTabWidget;
class QTimer;
class TActionLabel;
class TCalendarPage;
class TColorPanel;
class TDesktopScreen;
class TDirectoriesListBox;
class TGlobalHotKeys;
class TPowerStatus;
class TRemoteControl;
class TStoredTextList;
class TWallpaperSetter;

// The main window: its pages hold every setting of the program.
class TMainForm final : public QWidget {
    Q_OBJECT
public:
    TMainForm();
    ~TMainForm() override;

    void BeforeRun();
    // Sets the exit request and closes: the options are saved whatever HideOnClose says.
    void CloseProgram();
    // The session ends (logout, SIGTERM): closes as CloseProgram does, but a failure (a save
    // that cannot be written) goes to the error log instead of a dialog nobody can answer. An
    // error dialog already waiting is logged and closed, and a close waiting in it ends.
    void EndSession();
    // True once the window really closed, which may happen before the main loop runs.
    bool Closed() const { return m_closed; }
    // A later start asked for the window: shown unless the tray icon leads to it.
    void ActivateOnRequest();
    TSystemTray& SystemTray() { return m_systemTray; }
    // Other programs and the user's key bindings reach the window's actions through remote,
    // which also carries the broadcast; it must outlive the window's use of it.
    void SetRemoteControl(TRemoteControl* remote);

    // While on, every request to build the wallpaper returns at once.
    bool SuspendWallpaperBuild = true;
    // Builds the wallpaper from the current picture and shows it on the desktop; reload: load
    // and fit the picture anew, else only repaint the calendar on the kept fitted picture.
    // Reporting operation.
    void SetFileAsWallpaper(bool reload);
    // The wallpaper build with what it keeps between builds.
    TWallpaperBuilder& WallpaperBuilder() { return m_builder; }
    // The services a build uses; by default the running desktop's (tests replace them).
    void SetWallpaperSetter(std::unique_ptr<TWallpaperSetter> setter);
    void SetDesktopScreen(std::unique_ptr<TDesktopScreen> screen);
    // The calendar painted on the wallpaper, and when it was last painted.
    TCalendarSkin& CalendarSkin() { return m_calendarSkin; }
    const QDateTime& LastCalendarRedrawTime() const { return m_lastCalendarRedrawTime; }
    // "Set position on wallpaper" (also the tray menu's "Set calendar position"): places the
    // calendar with the desktop position dialog and redraws once; with the calendar hidden it
    // only says so.
    void CalendarSetDesktopPositionLabelClick();

    // The picture directories.
    TDirectoryList& DirectoryList() { return m_directories; }
    // Appends an entry and shows it; false when the path is empty, listed or the list is full.
    bool AddDirectory(const QString& path, bool active, bool recursive);
    // Asks for a directory and appends it; with reload the picture file names are rescanned.
    void ChooseDirectoryToAdd(bool reload);

    // The picture file name list and the current picture.
    TPictureList& PictureList() { return m_pictures; }
    const TPictureExtensions& PictureExtensions() const { return m_extensions; }
    bool IsPictureFile(const QString& path) const { return m_extensions.IsPictureFile(path); }
    // Rescans the active directories. Reporting operation.
    void LoadPictureFileNames();
    // A picture file becomes the current picture and the wallpaper; other files are ignored.
    void UsePictureFile(const QString& path);
    TFavoritesDialog& Favorites() { return m_favorites; }

    // Where the options are kept; the settings folder's file unless set before BeforeRun.
    QString OptionsFileName;
    // Where EndSession writes failures; the settings folder's "Errors.log" unless set.
    QString ErrorLogFileName;

    // One scheduler tick (the Timer's handler). Reporting operation whose failure is recorded,
    // never shown. The Timer ticks every second while something is due within a second;
    // otherwise it waits until the next due moment, up to ten seconds (an idle program must
    // not wake each second); anything that may bring a due moment closer calls TickSoon.
    void TimerTimer();
    TChangeScheduler& Scheduler() { return m_scheduler; }
    // "Broadcast wallpaper change for other programs": one broadcast at once.
    void SendWallpaperBroadcast();
    TWallpaperBroadcast& Broadcast() { return m_broadcast; }
    // The system services the runtime uses; by default the session's (tests replace them).
    void SetPowerStatus(std::unique_ptr<TPowerStatus> power);
    void SetGlobalHotKeys(std::unique_ptr<TGlobalHotKeys> hotKeys);
    // Adds the folders of dropped files and folders to the directory list. Showing operation.
    void ProcessDroppedFiles(const QMimeData* drop);
    // The paths of the last drop.
    const QStringList& DroppedPaths() const { return m_droppedPaths; }

signals:
    // A wallpaper build was asked for while builds are allowed (not suspended, no settings
    // file loading); the build may still find no picture to show.
    void WallpaperBuildRequested(bool reload);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TActionLabel* AboutLabel;
    TActionLabel* HelpLabel;
    TActionLabel* CloseProgramLabel;
    QTabWidget* PageControl;
    QWidget* WallpaperTabSheet;
    QTabWidget* WallpaperPageControl;
    QWidget* WallpaperGeneralTabSheet;
    TActionLabel* NextWallpaperLabel;
    TActionLabel* PreviousWallpaperLabel;
    TActionLabel* FirstWallpaperLabel;
    TActionLabel* LastWallpaperLabel;
    TActionLabel* IndexWallpaperLabel;
    TActionLabel* RandomWallpaperLabel;
    TActionLabel* UserWallpaperLabel;
    TActionLabel* Label4; // "Redraw wallpaper"
    TActionLabel* SetFavoriteWallpaperLabel;
    TActionLabel* AddPictureToFavoritesLabel;
    TActionLabel* DeleteFavoriteLabel;
    TActionLabel* Label3;  // "View picture"
    TActionLabel* Label18; // "Clip picture file title"
    QCheckBox* IsAutoChangeWallpaperCheckBox;
    QComboBox* AutoChangeWallpaperIntervalComboBox;
    QCheckBox* RandomWallpaperCheckBox;
    QLabel* LastPictureLabel;
    QLabel* LoadedPicturesCountLabel;
    QWidget* TabSheet10; // "Resize"
    QComboBox* PictureMinStretchSizeComboBox;
    QComboBox* PictureMaxStretchSkewComboBox;
    QCheckBox* StretchPictureCheckBox;
    QCheckBox* FitBeforeTileCheckBox;
    QLabel* CurrentSkewLabel;
    QWidget* TabSheet11; // "Effects"
    QCheckBox* UsePictureNormalizeBrightnessCheckBox;
    QComboBox* PictureNormalizeBrightnessLevelComboBox;
    QComboBox* PictureNormalizeBrightnessMethodComboBox;
    QLabel* PictureAppliedNormFactorLabel;
    QCheckBox* UseColorsAutoRotationCheckBox;
    QComboBox* GammaPictureComboBox;
    TColorPanel* FillingPictureColorPanel;
    QWidget* DirectoriesTabSheet;
    QLabel* DirectoriesTitleLabel;
    TDirectoriesListBox* DirectoriesListBox;
    TActionLabel* AddDirectoryLabel;
    TActionLabel* DeleteDirectoryLabel;
    TActionLabel* ReloadFileNamesLabel;
    TActionLabel* Label29; // "Clip picture file titles"
    QWidget* TabSheet2;    // "Broadcast"
    QLabel* BroadcastHelpLabel;
    QCheckBox* IsBroadcastWallpaperChangeCheckBox;
    QComboBox* BroadcastWallpaperChangeIntervalComboBox;
    QLabel* TestBroadcastHelpLabel;
    TActionLabel* Label6;  // broadcast now
    TActionLabel* Label27; // view the broadcast picture
    QWidget* CalendarTabSheet;
    QTabWidget* CalendarPageControl;
    QWidget* TabSheet1; // "General"
    QWidget* CalendarBackTabSheet;
    QWidget* TabSheet4; // "Back colors"
    QWidget* CalendarHeaderTabSheet;
    QWidget* CalendarYearTabSheet;
    QWidget* TabSheet6;          // "Month"
    QWidget* TabSheet7;          // "Day of week"
    QWidget* TabSheet8;          // "Days"
    TCalendarPage* CalendarPage; // the controls of the calendar skin on the sub-pages
    QWidget* GeneralTabSheet;
    QCheckBox* AutorunCheckBox;
    QCheckBox* HideOnCloseCheckBox;
    QComboBox* HotkeyComboBox;
    QLabel* Label17;
    QComboBox* DesktopMarginComboBox;
    QMenu* SystemTrayPopupMenu;
    QAction* STP_CloseMenu;
    QAction* STP_AddPicturesDirectoryMenu;
    QAction* STP_VisibleCalendarMenu;
    QAction* STP_VisibleCalendarBackMenu;
    QAction* STP_SetCalendarPositionMenu;
    QAction* STP_LoadCalendarSkinMenu;
    QAction* STP_LoadCalendarSkinColorsMenu;
    QMenu* STP_NormalizeBrightnessMenu;
    QTimer* Timer = nullptr;

    void BuildPages();
    void BuildGeneralPage();
    void BuildWallpaperGeneralPage();
    void BuildDirectoriesPage();
    void BuildResizePage();
    void BuildEffectsPage();
    void BuildBroadcastPage();
    void DeclareScheduleOptions(const QString& wallpaperSection);
    void DeclareBroadcastOptions();
    TScheduleSettings ScheduleSettings() const;
    void ScheduleNextTick();
    void TickSoon();
    void AutoChangeWallpaperIntervalComboBoxChange();
    void BroadcastWallpaperChangeIntervalComboBoxChange();
    void IsBroadcastWallpaperChangeCheckBoxClick();
    void Label6Click();
    void Label27Click();
    void Label3Click();
    void Label18Click();
    // Ctrl+Shift+letter (100, "Next") and Ctrl+Alt+letter (101, "Previous"), in place of the
    // keys held before; a combination another program holds is silently missing.
    void SetHotkeys(QChar letter);
    void HotkeyComboBoxChange();
    void HotkeyPressed(int id);
    void BuildCalendarPage();
    void DeclareCalendarOptions();
    void CalendarDefaultSkinLabelClick();
    void DeclarePictureOptions(const QString& section);
    void ConnectColorPanels();
    void CalendarColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick);
    void FillingPictureColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button,
                                           bool doubleClick);
    void ColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick,
                             bool reload);
    void CalendarColorPanelDragDrop(TColorPanel* target, TColorPanel* source);
    void ReloadWallpaperOnParamChange();
    void RedrawWallpaperOnParamChange();
    bool WallpaperBuildAllowed() const;
    TWallpaperRequest WallpaperRequest(bool reload);
    TTilePictureSettings TilePictureSettings() const;
    void ShowFitResultLabels();
    // The screen's size or work area may have changed: reload or redraw when they did.
    // Reporting operation.
    void FWinIniChange();
    void ShowLoadedPicturesCount();
    void ShowCurrentPictureLabel();
    // "Load skin" (whole) or "Load skin colors": asks for a skin file, shows it and redraws
    // once. Reporting operation.
    void LoadCalendarSkin(bool whole);
    // "Save skin": asks for a file and writes the whole skin into it. Reporting operation.
    void SaveCalendarSkin();
    void DirectoriesTabSheetShow();
    void AddDirectoryLabelClick();
    // Where the folder dialog opens.
    QString StartDirectory() const;
    void DeleteDirectoryLabelClick();
    void ReloadFileNamesLabelClick();
    void Label29Click();
    void NextWallpaperLabelClick();
    void PreviousWallpaperLabelClick();
    void FirstWallpaperLabelClick();
    void LastWallpaperLabelClick();
    void IndexWallpaperLabelClick();
    void RandomWallpaperLabelClick();
    void UserWallpaperLabelClick();
    void SetFavoriteWallpaperLabelClick();
    void AddPictureToFavoritesLabelClick();
    void DeleteFavoriteLabelClick();
    void BuildTrayMenu();
    // Check marks from the window's boxes, set just before the tray menu opens.
    void SystemTrayPopupMenuPopup();
    void STP_NormalizeBrightnessMenuClick(QAction* sender);
    void DeclareOptions();
    bool FormCloseQuery();
    void CloseProgramLabelClick();
    void HelpLabelClick();
    void OnLoadOptionsSTL(TStoredTextList& list, quint8 parameter);
    void OnSaveOptionsSTL(TStoredTextList& list, quint8 parameter);

    TSystemTray m_systemTray;
    TOptionTable m_optionTable;
    std::unique_ptr<TStoredTextList> m_options;
    TDirectoryList m_directories;
    TPictureList m_pictures;
    TPictureExtensions m_extensions;
    TFavoritesDialog m_favorites;
    TWallpaperBuilder m_builder;
    TWallpaperBroadcast m_broadcast;
    TChangeScheduler m_scheduler;
    std::unique_ptr<TPowerStatus> m_power;
    std::unique_ptr<TGlobalHotKeys> m_hotKeys;
    QStringList m_droppedPaths;
    std::unique_ptr<TDesktopScreen> m_screen;
    TCalendarSkin m_calendarSkin;
    QDateTime m_lastCalendarRedrawTime;
    // The panel of the running colour pick and whether its change reloads the picture.
    QPointer<TColorPanel> m_pickPanel;
    bool m_pickReload = false;
    bool m_exitRequest = false;
    bool m_closing = false; // inside closeEvent, whose save may show a dialog
    bool m_closed = false;
};

extern TMainForm* MainForm;
