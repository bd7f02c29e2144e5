#pragma once

#include "SystemTray.h"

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
class TActionLabel;
class TCalendarPage;
class TColorPanel;
class TDirectoriesListBox;
class TFavoritesDialog;
class TProgramControl;

// The main window: its pages show every setting of the program and the state of the picture
// catalogue, and forward the user's actions to the program's control.
class TMainForm final : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(TProgramControl& control);
    ~TMainForm() override;

    TProgramControl& Control() { return m_control; }

    void BeforeRun();
    // Sets the exit request and closes: the options are saved whatever HideOnClose says.
    void CloseProgram();
    // The session ends (logout, SIGTERM): closes as CloseProgram does, but a failure (a save
    // that cannot be written) goes to the error log instead of a dialog nobody can answer. An
    // error dialog already waiting is logged and closed, and a close waiting in it ends.
    void EndSession();
    // True once the window really closed, which may happen before the main loop runs.
    bool Closed() const { return m_closed; }
    // A later start or the remote control asked for the window: shown and raised, whether or
    // not the tray icon leads to it.
    void ActivateOnRequest();
    TSystemTray& SystemTray() { return m_systemTray; }

    // "Set position on wallpaper" (also the tray menu's "Set calendar position"): places the
    // calendar with the desktop position dialog; with the calendar hidden it only says so.
    void CalendarSetDesktopPositionLabelClick();
    // The favourites' popup menus.
    TFavoritesDialog& Favorites() { return *m_favorites; }

    // Where EndSession writes failures; the settings folder's "Errors.log" unless set.
    QString ErrorLogFileName;

    // Adds the folders of dropped files and folders to the directory list. Showing operation.
    void ProcessDroppedFiles(const QMimeData* drop);
    // The paths of the last drop.
    const QStringList& DroppedPaths() const { return m_droppedPaths; }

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
    QComboBox* MultiScreenComboBox; // "Screens": the same picture, one each, or one across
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

    void BuildPages();
    void BuildGeneralPage();
    void BuildWallpaperGeneralPage();
    void BuildDirectoriesPage();
    void BuildResizePage();
    void BuildEffectsPage();
    void BuildBroadcastPage();
    void BuildCalendarPage();
    void BuildTrayMenu();
    void BindSettings();
    void ConnectControl();
    void Label27Click();
    void Label3Click();
    void Label18Click();
    void ConnectColorPanels();
    void ColorPanelMouseDown(TColorPanel* panel, Qt::MouseButton button, bool doubleClick);
    void CalendarColorPanelDragDrop(TColorPanel* target, TColorPanel* source);
    // The calendar page's controls changed the skin.
    void CalendarPageChanged();
    // The screens the calendar can go on, with the one chosen selected.
    void ShowCalendarScreens();
    void ShowFitResultLabels();
    void ShowLoadedPicturesCount();
    void ShowCurrentPictureLabel();
    void DirectoriesTabSheetShow();
    void AddDirectoryLabelClick();
    void DeleteDirectoryLabelClick();
    void Label29Click();
    void SetFavoriteWallpaperLabelClick();
    void AddPictureToFavoritesLabelClick();
    void DeleteFavoriteLabelClick();
    // Check marks from the settings, set just before the tray menu opens.
    void SystemTrayPopupMenuPopup();
    void STP_NormalizeBrightnessMenuClick(QAction* sender);
    bool FormCloseQuery();
    void CloseProgramLabelClick();
    void HelpLabelClick();

    TProgramControl& m_control;
    TSystemTray m_systemTray;
    std::unique_ptr<TFavoritesDialog> m_favorites;
    QStringList m_droppedPaths;
    // The panel of the running colour pick.
    QPointer<TColorPanel> m_pickPanel;
    bool m_exitRequest = false;
    bool m_closing = false; // inside closeEvent, whose save may show a dialog
    bool m_closed = false;
};

extern TMainForm* MainForm;
