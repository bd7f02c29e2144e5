#pragma once

#include "OptionTable.h"
#include "SystemTray.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QMenu;
class QAction;
class QTabWidget;
class TActionLabel;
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

    TActionLabel* AboutLabel;
    TActionLabel* HelpLabel;
    TActionLabel* CloseProgramLabel;
    QTabWidget* PageControl;
    QWidget* WallpaperTabSheet;
    QTabWidget* WallpaperPageControl;
    QWidget* WallpaperGeneralTabSheet;
    QWidget* TabSheet10; // "Resize"
    QWidget* TabSheet11; // "Effects"
    QWidget* DirectoriesTabSheet;
    QWidget* TabSheet2; // "Broadcast"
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildPages();
    void BuildGeneralPage();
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
    bool m_exitRequest = false;
    bool m_closed = false;
};

extern TMainForm* MainForm;
