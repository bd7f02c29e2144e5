#include "MainForm.h"

#include "AboutForm.h"
#include "ActionLabel.h"
#include "AppIcon.h"
#include "CalendarPage.h"
#include "ComboBoxes.h"
#include "DateTimeDays.h"
#include "DesignedSize.h"
#include "DesktopScreen.h"
#include "Dialogs.h"
#include "DirectoriesListBox.h"
#include "ErrorForm.h"
#include "ErrorLog.h"
#include "ErrorLogPresenter.h"
#include "GlobalHotKeys.h"
#include "HintStyle.h"
#include "Logging.h"
#include "Operation.h"
#include "PathLimits.h"
#include "PowerStatus.h"
#include "ProgramPath.h"
#include "Random.h"
#include "SettingsDirectory.h"
#include "ShellFolders.h"
#include "ShellLinks.h"
#include "StoredTextList.h"
#include "StoredValues.h"
#include "WallpaperSetter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;

namespace {
const QString ProgramName = QStringLiteral("Tapestrymix");
const QString VersionText = QStringLiteral("Version 1.1.2, released on 18.09.2005");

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
    control->setUsesScrollButtons(true);
    return control;
}
} // namespace

TMainForm::TMainForm()
    : QWidget(nullptr), OptionsFileName(GetSettingsDirectory() + QStringLiteral("Tapestrymix.ini")),
      ErrorLogFileName(GetErrorLogPath()), m_extensions(QImageReader::supportedImageFormats()),
      m_builder(m_extensions), m_broadcast(m_pictures), m_scheduler(m_pictures, m_broadcast),
      m_power(CreatePowerStatus()) {
    setObjectName(QStringLiteral("MainForm"));
    SetApplicationHintDelays();
    setWindowTitle(ProgramName);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintAppIcon(64))));
    move(293, 123);

    AboutLabel = new TActionLabel(QStringLiteral("AboutLabel"), QStringLiteral("About"), this);
    HelpLabel = new TActionLabel(QStringLiteral("HelpLabel"), QStringLiteral("Help"), this);
    CloseProgramLabel =
        new TActionLabel(QStringLiteral("CloseProgramLabel"), QStringLiteral("Close"), this);
    connect(AboutLabel, &TActionLabel::clicked, this, [] {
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

    // The random source's creation step needs the cursor, which the application now has.
    Random.Start(QCursor::pos());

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
    DeclareOptions();
    ShowFitResultLabels();
    new TDesignedSize(this, QSize(465, 380));
    connect(Label4, &TActionLabel::clicked, this, &TMainForm::RedrawWallpaperOnParamChange);
    connect(&m_builder, &TWallpaperBuilder::BuildDue, this, &TMainForm::SetFileAsWallpaper);
    SetDesktopScreen(CreateDesktopScreen());
    SetGlobalHotKeys(CreateGlobalHotKeys());

    m_scheduler.AcLineOnline = [this] { return !m_power || m_power->IsAcLineOnline(); };
    m_scheduler.MixCursorPosition = [] { Random.MixCursorPosition(QCursor::pos()); };
    // Enabled once the preparation is over, then never stopped.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(TickInterval);
    // Never early: a tick a little before its due moment would find nothing to do.
    Timer->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    for (QCheckBox* box : {IsAutoChangeWallpaperCheckBox, CalendarPage->ShowCalendarCheckBox,
                           IsBroadcastWallpaperChangeCheckBox})
        connect(box, &QCheckBox::toggled, this, &TMainForm::TickSoon);
}

TMainForm::~TMainForm() {
    // Receivers must not take the last picture for one still chosen.
    m_broadcast.ClearPayload();
    SetGlobalHotKeys(nullptr);
    m_systemTray.DeleteIcon();
    if (MainForm == this)
        MainForm = nullptr;
}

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

void TMainForm::BuildGeneralPage() {
    AutorunCheckBox = new QCheckBox(
        QStringLiteral("Automatically start program when the system starts"), GeneralTabSheet);
    AutorunCheckBox->setObjectName(QStringLiteral("AutorunCheckBox"));
    HideOnCloseCheckBox =
        new QCheckBox(QStringLiteral("Hide the program when it is closed"), GeneralTabSheet);
    HideOnCloseCheckBox->setObjectName(QStringLiteral("HideOnCloseCheckBox"));
    QStringList letters;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        letters.append(QString(QChar(letter)));
    HotkeyComboBox = NewDropDownList(QStringLiteral("HotkeyComboBox"), letters, GeneralTabSheet);
    Label17 = new QLabel(QStringLiteral("Ctrl+Shift with this letter shows the next picture, "
                                        "Ctrl+Alt with it the previous one"),
                         GeneralTabSheet);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setWordWrap(true);
    Label17->setBuddy(HotkeyComboBox);
    DesktopMarginComboBox = NewDropDownList(QStringLiteral("DesktopMarginComboBox"),
                                            NumberItems(0, 50, 5), GeneralTabSheet);
    auto* marginLabel = new QLabel(QStringLiteral("Desktop margin"), GeneralTabSheet);
    marginLabel->setBuddy(DesktopMarginComboBox);
    auto* margin = new QHBoxLayout;
    margin->addWidget(marginLabel);
    margin->addWidget(DesktopMarginComboBox);
    margin->addStretch();
    auto* hotkey = new QHBoxLayout;
    hotkey->addWidget(HotkeyComboBox);
    hotkey->addWidget(Label17, 1);
    auto* layout = new QVBoxLayout(GeneralTabSheet);
    layout->addWidget(AutorunCheckBox);
    layout->addWidget(HideOnCloseCheckBox);
    layout->addLayout(hotkey);
    layout->addLayout(margin);
    layout->addStretch();
    connect(DesktopMarginComboBox, &QComboBox::currentIndexChanged, this,
            &TMainForm::RedrawWallpaperOnParamChange);
    connect(HotkeyComboBox, &QComboBox::currentIndexChanged, this,
            &TMainForm::HotkeyComboBoxChange);
}

void TMainForm::DeclareOptions() {
    const QString main = QStringLiteral("Main");
    m_optionTable.AddFormPosition(main, QStringLiteral("XPos"), QStringLiteral("YPos"), this);
    m_optionTable.AddCheckBox(main, QStringLiteral("Autorun"), AutorunCheckBox, true);
    // Every save brings the autostart entry in line with the box, touched or not.
    m_optionTable.AddStep(nullptr, [this](TStoredTextList&) {
        MakeLinkByStatus(GetStartupPath(), GetProgramPath(), QString(), QString(), true,
                         AutorunCheckBox->isChecked());
    });
    m_optionTable.AddCheckBox(main, QStringLiteral("HideOnClose"), HideOnCloseCheckBox, true);
    m_optionTable.AddComboBox(main, QStringLiteral("Hotkey"), HotkeyComboBox, QStringLiteral("W"));
    m_optionTable.AddStep([this](TStoredTextList&) { HotkeyComboBoxChange(); }, nullptr);
    m_optionTable.AddComboBox(main, QStringLiteral("DesktopMargin"), DesktopMarginComboBox,
                              QStringLiteral("20"));

    const QString wallpaper = QStringLiteral("Wallpaper");
    DeclareScheduleOptions(wallpaper);
    m_optionTable.AddStep(
        [this, wallpaper](TStoredTextList& list) {
            QString title = m_pictures.CurrentPicture();
            ReadTextSTL(list, wallpaper, QStringLiteral("LastFileTitle"), false, title,
                        MaxPathLength);
            m_pictures.SetCurrentPicture(title);
        },
        [this, wallpaper](TStoredTextList& list) {
            WriteTextSTL(list, wallpaper, QStringLiteral("LastFileTitle"),
                         m_pictures.CurrentPicture());
        });
    DeclarePictureOptions(wallpaper);
    DeclareCalendarOptions();
    DeclareBroadcastOptions();

    m_optionTable.AddStep(
        [this](TStoredTextList& list) {
            m_directories.LoadDirectories(list);
            DirectoriesListBox->Refresh();
            DirectoriesListBox->SetItemIndex(0);
        },
        [this](TStoredTextList& list) { m_directories.SaveDirectories(list); });
    m_optionTable.AddStep([this](TStoredTextList& list) { m_favorites.LoadFavorites(list); },
                          [this](TStoredTextList& list) { m_favorites.SaveFavorites(list); });
}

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
        // Without a notification area the window is the only way to the program.
        if (m_systemTray.AddIcon() &&
            GetProgramParameter(1).compare(QStringLiteral("ShowOnStart"), Qt::CaseInsensitive))
            m_systemTray.HideToTray();

        m_options = std::make_unique<TStoredTextList>(OptionsFileName);
        m_options->KeepsUnreadableFileAside = true;
        m_options->OnLoad = [this](TStoredTextList& list, quint8 parameter) {
            OnLoadOptionsSTL(list, parameter);
        };
        m_options->OnSave = [this](TStoredTextList& list, quint8 parameter) {
            OnSaveOptionsSTL(list, parameter);
        };
        m_options->Load(0);

        if (m_directories.IsEmpty()) {
            WallpaperPageControl->setCurrentWidget(DirectoriesTabSheet);
            PageControl->setCurrentWidget(WallpaperTabSheet);
            m_systemTray.RestoreWindow();
            AddDirectoryLabelClick();
        }
        m_pictures.SetNames(QStringList());
        LoadPictureFileNames();

        setAcceptDrops(true);
        SuspendWallpaperBuild = false;
        Timer->start();
    });
    op.Show(__LINE__, QStringLiteral("Failed to prepare main window."));
}

void TMainForm::OnLoadOptionsSTL(TStoredTextList& list, quint8) {
    m_optionTable.Load(list);
}

void TMainForm::OnSaveOptionsSTL(TStoredTextList& list, quint8) {
    list.Clear();
    m_optionTable.Save(list);
}

bool TMainForm::FormCloseQuery() {
    if (!m_exitRequest && HideOnCloseCheckBox->isChecked()) {
        // Hidden once the refused close is over: a window hidden inside its own close event
        // stays mapped.
        QMetaObject::invokeMethod(
            this, [this] { m_systemTray.HideToTray(); }, Qt::QueuedConnection);
        return false;
    }
    if (m_options)
        m_options->Save(false, 0);
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    const QScopedValueRollback<bool> closing(m_closing, true);
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    // exit(), not quit(): quit() would close every window once more.
    QApplication::exit(0);
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        m_systemTray.IsInTray())
        m_systemTray.HideToTray();
}

void TMainForm::ActivateOnRequest() {
    if (m_systemTray.IsInTray()) {
        qCInfo(lcPlatform) << "A later start asked for the window; the tray icon leads to it";
        return;
    }
    qCInfo(lcPlatform) << "A later start asked for the window; it is shown";
    m_systemTray.RestoreWindow();
}

void TMainForm::CloseProgram() {
    m_exitRequest = true;
    close();
}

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
    const TErrorLogPresenter logged(ErrorLogFileName);
    CloseProgram();
}

void TMainForm::CloseProgramLabelClick() {
    CloseProgram();
}

void TMainForm::HelpLabelClick() {
    const QString help = GetProgramDirectory() + QStringLiteral("Help.hlp");
    if (QFileInfo::exists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    else
        ShowInfoBox(QStringLiteral("The help file \"") + help + QStringLiteral("\" is missing."));
}
