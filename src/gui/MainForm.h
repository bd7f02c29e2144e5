#pragma once

#include "DirectoryList.h"
#include "FavoritesDialog.h"
#include "OptionTable.h"
#include "PictureExtensions.h"
#include "PictureList.h"
#include "SystemTray.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QTabWidget;
class QVBoxLayout;
class TActionLabel;
class TDirectoriesListBox;
class TStoredTextList;

// The main window: its pages hold every setting of the program.
class TMainForm final : public QWidget {
    Q_OBJECT
public:
    TMainForm();
    ~TMainForm() override;

    void BeforeRun();
    // Sets the exit request and closes: the options are saved whatever HideOnClose says.
    void CloseProgram();
    bool ExitRequested() const { return m_exitRequest; }
    // True once the window really closed, which may happen before the main loop runs.
    bool Closed() const { return m_closed; }
    TSystemTray& SystemTray() { return m_systemTray; }

    // While on, every request to build the wallpaper returns at once.
    bool SuspendWallpaperBuild = true;
    // Builds the wallpaper from the current picture; reload: load and fit the picture anew.
    // Reporting operation.
    void SetFileAsWallpaper(bool reload);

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
    void ShowLoadedPicturesCount();
    void ShowCurrentPictureLabel();
    // A picture file becomes the current picture and the wallpaper; other files are ignored.
    void UsePictureFile(const QString& path);
    TFavoritesDialog& Favorites() { return m_favorites; }

    // Where the options are kept; the file beside the program unless set before BeforeRun.
    QString OptionsFileName;

    TActionLabel* AboutLabel;
    TActionLabel* HelpLabel;
    TActionLabel* CloseProgramLabel;
    QTabWidget* PageControl;
    QWidget* WallpaperTabSheet;
    QTabWidget* WallpaperPageControl;
    QWidget* WallpaperGeneralTabSheet;
    QVBoxLayout* WallpaperGeneralLayout;
    TActionLabel* NextWallpaperLabel;
    TActionLabel* PreviousWallpaperLabel;
    TActionLabel* FirstWallpaperLabel;
    TActionLabel* LastWallpaperLabel;
    TActionLabel* IndexWallpaperLabel;
    TActionLabel* RandomWallpaperLabel;
    TActionLabel* UserWallpaperLabel;
    TActionLabel* SetFavoriteWallpaperLabel;
    TActionLabel* AddPictureToFavoritesLabel;
    TActionLabel* DeleteFavoriteLabel;
    QLabel* LastPictureLabel;
    QLabel* LoadedPicturesCountLabel;
    QWidget* TabSheet10; // "Resize"
    QWidget* TabSheet11; // "Effects"
    QWidget* DirectoriesTabSheet;
    QLabel* DirectoriesTitleLabel;
    TDirectoriesListBox* DirectoriesListBox;
    TActionLabel* AddDirectoryLabel;
    TActionLabel* DeleteDirectoryLabel;
    TActionLabel* ReloadFileNamesLabel;
    TActionLabel* Label29; // "Clip picture file titles"
    QWidget* TabSheet2;    // "Broadcast"
    QWidget* CalendarTabSheet;
    QTabWidget* CalendarPageControl;
    QWidget* TabSheet1; // "General"
    QWidget* CalendarBackTabSheet;
    QWidget* TabSheet4; // "Back colors"
    QWidget* CalendarHeaderTabSheet;
    QWidget* CalendarYearTabSheet;
    QWidget* TabSheet6; // "Month"
    QWidget* TabSheet7; // "Day of week"
    QWidget* TabSheet8; // "Days"
    QWidget* GeneralTabSheet;
    QCheckBox* AutorunCheckBox;
    QCheckBox* HideOnCloseCheckBox;
    QMenu* SystemTrayPopupMenu;
    QAction* STP_CloseMenu;

signals:
    // A wallpaper build passed its guard.
    void WallpaperBuildRequested(bool reload);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildPages();
    void BuildGeneralPage();
    void BuildWallpaperGeneralPage();
    void BuildDirectoriesPage();
    void DirectoriesTabSheetShow();
    void AddDirectoryLabelClick();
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
    bool m_exitRequest = false;
    bool m_closed = false;
};

extern TMainForm* MainForm;
