/*
 * Builds the main window, connects it to the program's control and decides what starting, hiding
 * and closing mean. The constructor creates the pages and binds them to the settings; BeforeRun
 * then sets up the tray icon, loads the options and starts the control, so it has to follow
 * construction. Each close goes through closeEvent, where FormCloseQuery either refuses it and
 * hides the window or saves the options and lets the program exit. The flags m_exitRequest,
 * m_closing and m_closed carry the state of a close between these methods.
 */
#include "MainForm.h"

#include "AboutForm.h"
#include "ActionLabel.h"
#include "AppIcon.h"
#include "ComboBoxes.h"
#include "DesignedSize.h"
#include "Dialogs.h"
#include "ErrorForm.h"
#include "ErrorLog.h"
#include "ErrorLogPresenter.h"
#include "FavoritesDialog.h"
#include "HelpFile.h"
#include "HintStyle.h"
#include "Logging.h"
#include "Operation.h"
#include "ProgramControl.h"
#include "ProgramPath.h"
#include "RunFile.h"
#include "SettingsBinding.h"
#include "StoredControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

// Not set by the constructor; the destructor clears it only if it still points to the window being
// destroyed.
TMainForm* MainForm = nullptr;

namespace {
const QString ProgramName = QStringLiteral("Tapestrymix");
const QString VersionText = QStringLiteral("Version 1.1.2, released on 18.09.2005");
// How long a program started hidden waits for a notification area before it shows its window.
constexpr std::chrono::seconds NotificationAreaWait{30};

// The page is created without a parent, and addTab() gives it one, so the tab control deletes it.
// The object name and the visible caption are separate: "TabSheet10" is shown as "Resize".
QWidget* AddPage(QTabWidget* control, const QString& objectName, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    control->addTab(page, caption);
    return page;
}

QTabWidget* NewPageControl(const QString& objectName, QWidget* parent) {
    auto* control = new QTabWidget(parent);
    control->setObjectName(objectName);
    control->setDocumentMode(false);
    // Every tab in sight: the window widens for them rather than hide some behind arrows.
    control->setUsesScrollButtons(false);
    return control;
}
} // namespace

// Keeps a reference to control, which therefore has to outlive the window.
TMainForm::TMainForm(TProgramControl& control)
    : QWidget(nullptr), ErrorLogFileName(GetErrorLogPath()), m_control(control),
      m_favorites(std::make_unique<TFavoritesDialog>(control.Catalogue().Favorites())) {
    setObjectName(QStringLiteral("MainForm"));
    SetApplicationHintDelays();
    setWindowTitle(ProgramName);
    // Asks for neither a minimize nor a maximize button; a minimize that comes from the window
    // manager is handled in changeEvent.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintAppIcon(64))));
    // A starting place, used until the step set at the end of the constructor reads a stored
    // position.
    move(293, 123);

    AboutLabel = new TActionLabel(QStringLiteral("AboutLabel"), QStringLiteral("About"), this);
    HelpLabel = new TActionLabel(QStringLiteral("HelpLabel"), QStringLiteral("Help"), this);
    CloseProgramLabel =
        new TActionLabel(QStringLiteral("CloseProgramLabel"), QStringLiteral("Close"), this);
    connect(AboutLabel, &TActionLabel::clicked, this, [] {
        // Tested at the click and not when connecting, so the About window may be created after
        // this one.
        if (AboutForm)
            AboutForm->exec();
    });
    connect(HelpLabel, &TActionLabel::clicked, this, &TMainForm::HelpLabelClick);
    connect(CloseProgramLabel, &TActionLabel::clicked, this, &TMainForm::CloseProgramLabelClick);

    auto* labels = new QHBoxLayout;
    labels->addStretch();
    labels->addWidget(AboutLabel);
    labels->addSpacing(16);
    labels->addWidget(HelpLabel);
    labels->addSpacing(16);
    labels->addWidget(CloseProgramLabel);
    PageControl = NewPageControl(QStringLiteral("PageControl"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(labels);
    layout->addWidget(PageControl);

    // Has to come first, since the builders after it put their controls on the pages it creates.
    // Binding and connecting follow once the controls exist.
    BuildPages();
    BuildWallpaperGeneralPage();
    BuildResizePage();
    BuildEffectsPage();
    BuildDirectoriesPage();
    BuildBroadcastPage();
    BuildGeneralPage();
    BuildCalendarPage();
    ConnectColorPanels();
    BuildTrayMenu();
    BindSettings();
    ConnectControl();
    // The signals connected above report later changes only, so the labels get their first
    // contents by direct calls.
    ShowFitResultLabels();
    ShowLoadedPicturesCount();
    ShowCurrentPictureLabel();
    new TDesignedSize(this, QSize(465, 380));
    // Lets the control read and write the window's position along with its own stored texts. Both
    // steps capture this, which is why the destructor must withdraw them.
    control.SetWindowPositionSteps(
        [this](TStoredTextList& list) {
            ReadFormPositionSTL(list, QStringLiteral("Main"), QStringLiteral("XPos"), this,
                                QStringLiteral("YPos"));
        },
        [this](TStoredTextList& list) {
            WriteFormPositionSTL(list, QStringLiteral("Main"), QStringLiteral("XPos"), this,
                                 QStringLiteral("YPos"));
        });
}

// The control lives on after the window; without the empty steps set here it could later call into
// a destroyed object.
TMainForm::~TMainForm() {
    m_control.SetWindowPositionSteps(nullptr, nullptr);
    m_systemTray.DeleteIcon();
    if (MainForm == this)
        MainForm = nullptr;
}

// Tabs appear in the order of the AddPage calls, so moving a call moves its tab. The Wallpaper and
// Calendar pages each hold a tab control of their own, and General takes its controls directly.
void TMainForm::BuildPages() {
    WallpaperTabSheet =
        AddPage(PageControl, QStringLiteral("WallpaperTabSheet"), QStringLiteral("Wallpaper"));
    CalendarTabSheet =
        AddPage(PageControl, QStringLiteral("CalendarTabSheet"), QStringLiteral("Calendar"));
    GeneralTabSheet =
        AddPage(PageControl, QStringLiteral("GeneralTabSheet"), QStringLiteral("General"));

    WallpaperPageControl =
        NewPageControl(QStringLiteral("WallpaperPageControl"), WallpaperTabSheet);
    (new QVBoxLayout(WallpaperTabSheet))->addWidget(WallpaperPageControl);
    WallpaperGeneralTabSheet =
        AddPage(WallpaperPageControl, QStringLiteral("WallpaperGeneralTabSheet"),
                QStringLiteral("General"));
    TabSheet10 =
        AddPage(WallpaperPageControl, QStringLiteral("TabSheet10"), QStringLiteral("Resize"));
    TabSheet11 =
        AddPage(WallpaperPageControl, QStringLiteral("TabSheet11"), QStringLiteral("Effects"));
    DirectoriesTabSheet = AddPage(WallpaperPageControl, QStringLiteral("DirectoriesTabSheet"),
                                  QStringLiteral("Directories"));
    TabSheet2 =
        AddPage(WallpaperPageControl, QStringLiteral("TabSheet2"), QStringLiteral("Broadcast"));

    CalendarPageControl = NewPageControl(QStringLiteral("CalendarPageControl"), CalendarTabSheet);
    (new QVBoxLayout(CalendarTabSheet))->addWidget(CalendarPageControl);
    TabSheet1 =
        AddPage(CalendarPageControl, QStringLiteral("TabSheet1"), QStringLiteral("General"));
    CalendarBackTabSheet = AddPage(CalendarPageControl, QStringLiteral("CalendarBackTabSheet"),
                                   QStringLiteral("Back"));
    TabSheet4 =
        AddPage(CalendarPageControl, QStringLiteral("TabSheet4"), QStringLiteral("Back colors"));
    CalendarHeaderTabSheet = AddPage(CalendarPageControl, QStringLiteral("CalendarHeaderTabSheet"),
                                     QStringLiteral("Header"));
    CalendarYearTabSheet = AddPage(CalendarPageControl, QStringLiteral("CalendarYearTabSheet"),
                                   QStringLiteral("Year"));
    TabSheet6 = AddPage(CalendarPageControl, QStringLiteral("TabSheet6"), QStringLiteral("Month"));
    TabSheet7 =
        AddPage(CalendarPageControl, QStringLiteral("TabSheet7"), QStringLiteral("Day of week"));
    TabSheet8 = AddPage(CalendarPageControl, QStringLiteral("TabSheet8"), QStringLiteral("Days"));
}

// Creates and arranges the controls but connects none of them to a setting; that is left to
// BindSettings, which runs later in the constructor.
void TMainForm::BuildGeneralPage() {
    AutorunCheckBox = new QCheckBox(
        QStringLiteral("Automatically start program when the system starts"), GeneralTabSheet);
    AutorunCheckBox->setObjectName(QStringLiteral("AutorunCheckBox"));
    HideOnCloseCheckBox =
        new QCheckBox(QStringLiteral("Hide the program when it is closed"), GeneralTabSheet);
    HideOnCloseCheckBox->setObjectName(QStringLiteral("HideOnCloseCheckBox"));
    HotkeyComboBox = NewOptionComboBox(TOption::Hotkey, GeneralTabSheet);
    Label17 = new QLabel(QStringLiteral("Ctrl+Shift with this letter shows the next picture, "
                                        "Ctrl+Alt with it the previous one"),
                         GeneralTabSheet);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setWordWrap(true);
    Label17->setBuddy(HotkeyComboBox);
    DesktopMarginComboBox = NewOptionComboBox(TOption::DesktopMargin, GeneralTabSheet);
    auto* marginLabel = new QLabel(QStringLiteral("Desktop margin"), GeneralTabSheet);
    marginLabel->setBuddy(DesktopMarginComboBox);
    auto* margin = new QHBoxLayout;
    margin->addWidget(marginLabel);
    margin->addWidget(DesktopMarginComboBox);
    margin->addStretch();
    auto* hotkey = new QHBoxLayout;
    hotkey->addWidget(HotkeyComboBox);
    // The stretch factor of 1 gives the explanation the rest of the row, so it wraps over fewer
    // lines.
    hotkey->addWidget(Label17, 1);
    auto* layout = new QVBoxLayout(GeneralTabSheet);
    layout->addWidget(AutorunCheckBox);
    layout->addWidget(HideOnCloseCheckBox);
    layout->addLayout(hotkey);
    layout->addLayout(margin);
    // Takes up the spare height, which keeps the rows together at the top of the page.
    layout->addStretch();
}

void TMainForm::BindSettings() {
    BindSettingsControls(this, m_control.Settings());
}

// Passing this as the receiver lets Qt drop the connections when the window is destroyed. The
// signals come from three objects: the control, its catalogue and its wallpaper part.
void TMainForm::ConnectControl() {
    TProgramControl* control = &m_control;
    connect(control, &TProgramControl::CurrentPictureChanged, this,
            &TMainForm::ShowCurrentPictureLabel);
    connect(control, &TProgramControl::WindowRequested, this, &TMainForm::ActivateOnRequest);
    connect(&control->Catalogue(), &TPictureCatalogue::PictureCountChanged, this,
            &TMainForm::ShowLoadedPicturesCount);
    connect(&control->Wallpaper(), &TWallpaperControl::Fitted, this,
            &TMainForm::ShowFitResultLabels);
}

// The order matters: the tray icon is prepared before it is added, the options are loaded before
// the directories are examined, and the control starts last.
void TMainForm::BeforeRun() {
    TOperation op(__FILE__, "TMainForm::BeforeRun", __LINE__);
    op.Run(__LINE__, [&] {
        if (AboutForm) {
            AboutForm->SetProgramName(ProgramName);
            AboutForm->SetVersionText(VersionText);
        }
        m_systemTray.SetOwner(this);
        m_systemTray.SetIcon(windowIcon());
        m_systemTray.SetPopupMenu(SystemTrayPopupMenu);
        m_systemTray.SetTip(ProgramName);
        // Without a notification area the window is the only way to the program; at login the
        // panel that holds one may come after the program.
        const bool hidden =
            GetProgramParameter(1).compare(QStringLiteral("ShowOnStart"), Qt::CaseInsensitive);
        // compare() returns 0 for a match, so hidden is true unless the first parameter is
        // "ShowOnStart". A hidden start goes to the tray if the icon was added and otherwise waits
        // up to 30 seconds for a notification area. With "ShowOnStart" neither happens.
        if (m_systemTray.AddIcon()) {
            if (hidden)
                m_systemTray.HideToTray();
        } else if (hidden) {
            m_systemTray.WaitForNotificationArea(NotificationAreaWait);
        }

        m_control.LoadOptions();

        // Without a directory there are no pictures to show, so the user is taken to the
        // Directories page and asked for one. The window is restored first, as a hidden start may
        // have just put it into the tray.
        if (m_control.Catalogue().Directories().IsEmpty()) {
            WallpaperPageControl->setCurrentWidget(DirectoriesTabSheet);
            PageControl->setCurrentWidget(WallpaperTabSheet);
            m_systemTray.RestoreWindow();
            AddDirectoryLabelClick();
        }
        m_control.Start();
        // Drops are accepted only from here on, so none can add folders before the stored options
        // are loaded.
        setAcceptDrops(true);
    });
    op.Show(__LINE__, QStringLiteral("Failed to prepare main window."));
}

// Returns whether the window may really close. An exit request outranks HideOnClose; without one,
// a close with that option set only hides the window, and the options are not saved at that point.
bool TMainForm::FormCloseQuery() {
    if (!m_exitRequest && m_control.Settings().Flag(TOption::HideOnClose)) {
        // Hidden once the refused close is over: a window hidden inside its own close event
        // stays mapped.
        QMetaObject::invokeMethod(
            this, [this] { m_systemTray.HideToTray(); }, Qt::QueuedConnection);
        return false;
    }
    // The outcome is not consulted: the window closes even if the options could not be saved.
    m_control.SaveOptions();
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Restores the former value on every return. While it is true, EndSession knows that a close
    // is under way, perhaps waiting in a dialog.
    const QScopedValueRollback<bool> closing(m_closing, true);
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Needed besides exit(), which has no effect while no event loop runs: a window closed before
    // the main loop starts is recognised by this flag.
    m_closed = true;
    // exit(), not quit(): quit() would close every window once more.
    QApplication::exit(0);
}

// Turns a minimize into hiding, but only with the tray icon there to bring the window back;
// otherwise it stays an ordinary minimized window.
void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        m_systemTray.IsInTray())
        m_systemTray.HideToTray();
}

void TMainForm::ActivateOnRequest() {
    // Also with a tray icon: a start from the menu or a terminal must show something.
    qCInfo(lcPlatform) << "The window was asked for; it is shown";
    m_systemTray.RestoreWindow();
}

void TMainForm::CloseProgram() {
    // Must be set before close(), which runs closeEvent, and with it FormCloseQuery, before it
    // returns.
    m_exitRequest = true;
    close();
}

// Handles three situations in order: an error dialog on screen is written to the log, a close
// already under way is ended by leaving the event loops, and otherwise a normal close begins.
void TMainForm::EndSession() {
    // Nobody will answer an error dialog that waits now: what it shows goes to the log.
    if (auto* dialog = dynamic_cast<TErrorForm*>(ErrorForm); dialog && dialog->isVisible())
        dialog->WriteLog();
    if (m_closing) {
        // A close already waits in a dialog (a failed save), and a second close would be
        // ignored: leaving every event loop ends it.
        QApplication::exit(0);
        return;
    }
    // Has to stay in scope until CloseProgram() returns, because the save whose failure it sends
    // to the log happens inside that call.
    const TErrorLogPresenter logged(ErrorLogFileName);
    CloseProgram();
}

void TMainForm::CloseProgramLabelClick() {
    CloseProgram();
}

void TMainForm::HelpLabelClick() {
    // Looked up at each click, so a help file that was added or removed while the program runs is
    // noticed.
    const QString help = GetHelpFile();
    if (QFileInfo::exists(help))
        RunFile(help, QString(), QString(), false, false); // the desktop's browser
    else
        ShowInfoBox(QStringLiteral("The help file \"") + help + QStringLiteral("\" is missing."));
}
