#include "InstallForm.h"

#include "AppIcon.h"
#include "DesignedSize.h"
#include "Dialogs.h"
#include "DirectoryCopy.h"
#include "FileDialogs.h"
#include "LinkFile.h"
#include "Logging.h"
#include "Operation.h"
#include "ShellFolders.h"
#include "ShellLinks.h"
#include "SingleInstance.h"
#include "UninstallRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TInstallForm* InstallForm = nullptr;

namespace {
const QString UninstallArgument = QStringLiteral("/Uninstall");
// The program's icon in the package, for its desktop and menu entries.
const QString IconFile = QStringLiteral("Tapestrymix.svg");

template <class Widget> Widget* Named(Widget* widget, const char* objectName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

QString WithSeparator(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString WithoutSeparator(QString path) {
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The installer's own lock would turn the started program away.
bool StartDetached(const QString& program, const QString& directory) {
    ReleaseProgramInstance();
    return QProcess::startDetached(program, {}, directory);
}
} // namespace

TInstallForm::TInstallForm(const QString& programPath)
    : QWidget(nullptr), StartProgram(StartDetached),
      m_programFileName(QFileInfo(programPath).fileName()),
      m_sourceDirectory(WithSeparator(QFileInfo(programPath).absolutePath())) {
    setObjectName(QStringLiteral("InstallForm"));
    setWindowTitle(QStringLiteral("Install"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintAppIcon(64))));
    new TDesignedSize(this, QSize(400, 450));

    MainPanel = Named(new QLabel(this), "MainPanel");
    QFont title(QStringLiteral("Comic Sans MS"));
    title.setPixelSize(30);
    title.setBold(true);
    title.setItalic(true);
    MainPanel->setFont(title);
    MainPanel->setAlignment(Qt::AlignCenter);
    MainPanel->setFrameShape(QFrame::Panel);
    MainPanel->setFrameShadow(QFrame::Raised);
    MainPanel->setMinimumHeight(56);
    DescriptionLabel = Named(new QLabel(this), "DescriptionLabel");
    DescriptionLabel->setAlignment(Qt::AlignCenter);
    VersionLabel = Named(new QLabel(this), "VersionLabel");
    VersionLabel->setAlignment(Qt::AlignCenter);
    InstructionsLabel = Named(
        new QLabel(QStringLiteral(
                       "The program can be reinstalled without the need to uninstall its previous "
                       "version. The existing options file will be preserved. If you want to "
                       "repair the installed package, simply reinstall the program. Before "
                       "continuing, close any running instances of the program."),
                   this),
        "InstructionsLabel");
    InstructionsLabel->setWordWrap(true);
    ReadmeMemo = Named(new QPlainTextEdit(this), "ReadmeMemo");
    ReadmeMemo->setReadOnly(true);
    ReadmeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFile readme(m_sourceDirectory + QStringLiteral("Readme.txt"));
    if (readme.open(QIODevice::ReadOnly))
        ReadmeMemo->setPlainText(QString::fromUtf8(readme.read(1 << 20)));
    InstallToLabel = Named(new QLabel(this), "InstallToLabel");
    InstallToEdit = Named(new QLineEdit(GetProgramFilesPath(), this), "InstallToEdit");
    InstallToEdit->setReadOnly(true);
    InstallToLabel->setBuddy(InstallToEdit);
    BrowseButton = Named(new QPushButton(QStringLiteral("&Browse"), this), "BrowseButton");
    InstallButton = Named(new QPushButton(QStringLiteral("&Install"), this), "InstallButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), this), "CancelButton");
    InstallButton->setDefault(true);
    connect(BrowseButton, &QPushButton::clicked, this, &TInstallForm::BrowseButtonClick);
    connect(InstallButton, &QPushButton::clicked, this, &TInstallForm::InstallButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    auto* directory = new QHBoxLayout;
    directory->addWidget(InstallToEdit);
    directory->addWidget(BrowseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(InstallButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MainPanel);
    layout->addWidget(DescriptionLabel);
    layout->addWidget(VersionLabel);
    layout->addWidget(InstructionsLabel);
    layout->addWidget(ReadmeMemo, 1);
    layout->addWidget(InstallToLabel);
    layout->addLayout(directory);
    layout->addLayout(buttons);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TInstallForm::IsUninstallMode() const {
    return GetProgramParameter(1).compare(UninstallArgument, Qt::CaseInsensitive) == 0;
}

void TInstallForm::SetProgramInfo(const QString& name, const QString& description,
                                  const QString& version) {
    m_programName = name;
    DescriptionLabel->setText(description);
    VersionLabel->setText(version);
    if (m_programFileName.compare(QStringLiteral("Install"), Qt::CaseInsensitive) == 0) {
        setWindowTitle(QStringLiteral("Install ") + name);
        MainPanel->setText(QStringLiteral("Welcome to ") + name);
        InstallToLabel->setText(
            QStringLiteral("The program's installation directory will be put in directory:"));
        InstallButton->setText(QStringLiteral("&Install"));
    }
    if (IsUninstallMode()) {
        setWindowTitle(QStringLiteral("Uninstall ") + name);
        MainPanel->setText(QStringLiteral("Bye from ") + name);
        InstallToLabel->setText(QStringLiteral("The following directory will be deleted:"));
        InstallButton->setText(QStringLiteral("Un&install"));
        InstallToEdit->setText(m_sourceDirectory);
        BrowseButton->setEnabled(false);
    }
}

void TInstallForm::BrowseButtonClick() {
    const QString chosen = ChooseDirectory(QString());
    if (!chosen.isEmpty())
        InstallToEdit->setText(WithSeparator(chosen));
}

void TInstallForm::InstallButtonClick() {
    InstallButton->setEnabled(false);
    if (InstallToEdit->text().isEmpty())
        ShowWarningBox(QStringLiteral("(Un)Installation directory is empty."));
    else if (IsUninstallMode())
        Uninstall();
    else
        Install();
    close();
}

void TInstallForm::Install() {
    TOperation op(__FILE__, "TInstallForm::Install", __LINE__);
    op.Run(__LINE__, [&] {
        if (InstallToEdit->text().isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("Installation directory is empty."));
            return;
        }
        const QString packageName = QFileInfo(WithoutSeparator(m_sourceDirectory)).fileName();
        const QString target = WithSeparator(InstallToEdit->text()) + packageName + u'/';
        if (!AskYesNo(QStringLiteral("Install the program in directory \"") +
                      WithoutSeparator(target) + QStringLiteral("\"?")))
            return;
        qCInfo(lcInstall) << "Installing" << m_sourceDirectory << "into" << target;
        CopyDeleteDirectory(m_sourceDirectory, target);
        if (op.Adopt()) // nothing sensible is left to do without the copy
            return;
        const QString program = target + m_programName;
        MyRenameFile(target + m_programFileName, program, true);
        if (op.Adopt())
            return;

        // Entries that cannot be made are not worth failing the installation for.
        const QString icon = QFileInfo::exists(target + IconFile) ? target + IconFile : QString();
        const QString desktop = GetDesktopDirectoryPath();
        if (!desktop.isEmpty())
            CopyFileAsLink(program, desktop + m_programName + GetLinkExtension(program), true,
                           QString(), true, false, icon);
        const QString menu = GetProgramsMenuPath();
        if (!menu.isEmpty()) {
            const QString group = menu + packageName + u'/';
            QDir().mkpath(group);
            CopyFileAsLink(program, group + m_programName + GetLinkExtension(program), true,
                           QString(), true, false, icon);
            CopyFileAsLinkWithParam(program,
                                    group + QStringLiteral("Uninstall") + GetLinkExtension(program),
                                    UninstallArgument, true, icon);
            const QString readme = target + QStringLiteral("Readme.txt");
            CopyFileAsLink(readme, group + QStringLiteral("Readme") + GetLinkExtension(readme),
                           true, QString(), true, false, QStringLiteral("text-x-generic"));
        }
        SetUninstallRegistry(m_programName, m_programName,
                             u'"' + program + QStringLiteral("\" ") + UninstallArgument);
        FunStatContext.Reset(fsPerfect);

        if (!StartProgram(program, target))
            op.Fail(__LINE__, QStringLiteral("Failed to run file."), program);
    });
    op.Show(__LINE__, QStringLiteral("Failed to install program. Check to see if you have rights "
                                     "to write in the installation directory."));
}

void TInstallForm::Uninstall() {
    TOperation op(__FILE__, "TInstallForm::Uninstall", __LINE__);
    op.Run(__LINE__, [&] {
        const QString directory = InstallToEdit->text();
        if (directory.isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("Uninstallation directory is empty."));
            return;
        }
        // A program run from the root or the home folder is no installation to delete.
        const QString full = WithoutSeparator(GetFullLongPathName(directory));
        if (full == QStringLiteral("/") || full == WithoutSeparator(QDir::homePath())) {
            op.Fail(__LINE__, QStringLiteral("This directory is not an installation."), full);
            return;
        }
        if (!AskYesNo(QStringLiteral("Delete directory \"") + directory +
                      QStringLiteral("\" (and all contained files)?")))
            return;
        qCInfo(lcInstall) << "Uninstalling" << directory;
        DeleteDirectoryNoErrors(directory);
        const QString desktop = GetDesktopDirectoryPath();
        if (!desktop.isEmpty())
            QFile::remove(desktop + m_programName + GetLinkExtension(QString()));
        const QString menu = GetProgramsMenuPath();
        const QString packageName = QFileInfo(WithoutSeparator(m_sourceDirectory)).fileName();
        if (!menu.isEmpty() && !packageName.isEmpty())
            DeleteDirectoryNoErrors(menu + packageName);
        DeleteUninstallerRegistry(m_programName);
        FunStatContext.Reset(fsPerfect);
        ShowInfoBox(QStringLiteral(
            "Uninstallation successful. Some files that were in use were not deleted."));
    });
    op.Show(__LINE__, QStringLiteral("Failed to uninstall program."));
}
