/*
 * Builds the installer's window and does the job it was started for: copying its package folder
 * below a chosen directory, or deleting the installation it runs from. The constructor lays out
 * the controls, SetProgramInfo puts in the names and the texts for the mode, and
 * InstallButtonClick picks the job and closes the window. SetProgramInfo has to run first, because
 * its name becomes the installed file's name and the uninstall key. The manifest links both jobs:
 * Install writes what it placed, Uninstall deletes by that list. FunStatContext is shared between
 * steps and is reset where a failure is tolerated.
 */
#include "InstallForm.h"

#include "AppIcon.h"
#include "DesignedSize.h"
#include "Dialogs.h"
#include "DirectoryCopy.h"
#include "FileDialogs.h"
#include "InstallManifest.h"
#include "Installation.h"
#include "LinkFile.h"
#include "Logging.h"
#include "Operation.h"
#include "ShellFolders.h"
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
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>

TInstallForm* InstallForm = nullptr;

namespace {
// Read by IsUninstallMode and also written into the menu entry and the registered uninstall
// command, so both sides must keep the same text.
const QString UninstallArgument = QStringLiteral("/Uninstall");
// The program's icon in the package, for its desktop and menu entries.
const QString IconFile = QStringLiteral("Tapestrymix.svg");
// Where menus file the program, its uninstaller and its read-me, as the package's entry does.
const QString MenuCategories = QStringLiteral("Settings;DesktopSettings;");

// Hands the widget back with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class Widget> Widget* Named(Widget* widget, const char* objectName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// An empty path stays empty instead of turning into "/", the root; "/opt" becomes "/opt/", and
// "/opt/" is returned unchanged.
QString WithSeparator(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

// Takes off one trailing "/", but leaves the root as it is: "/opt/Pack/" gives "/opt/Pack", while
// "/" has size 1 and stays.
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

// Splits programPath into the bare file name and the folder with its separator:
// "/tmp/Pack/Install" gives "Install" and "/tmp/Pack/". StartProgram begins as StartDetached and
// can be replaced before Install() runs.
TInstallForm::TInstallForm(const QString& programPath)
    : QWidget(nullptr), StartProgram(StartDetached),
      m_programFileName(QFileInfo(programPath).fileName()),
      m_sourceDirectory(WithSeparator(QFileInfo(programPath).absolutePath())) {
    setObjectName(QStringLiteral("InstallForm"));
    setWindowTitle(QStringLiteral("Install"));
    // With CustomizeWindowHint the title bar gets just the parts listed here, so there is no
    // maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintAppIcon(64))));
    new TDesignedSize(this, QSize(400, 450));

    MainPanel = Named(new QLabel(this), "MainPanel");
    QFont title(QStringLiteral("Comic Sans MS"));
    // Sized in pixels, not points, so that the title keeps its proportion to the panel's minimum
    // height of 56 whatever the screen's resolution.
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
    // The read-me is optional: if it cannot be opened, the box stays empty. At most 1 << 20 =
    // 1,048,576 bytes are read, which bounds the text loaded here.
    QFile readme(m_sourceDirectory + QStringLiteral("Readme.txt"));
    if (readme.open(QIODevice::ReadOnly))
        ReadmeMemo->setPlainText(QString::fromUtf8(readme.read(1 << 20)));
    InstallToLabel = Named(new QLabel(this), "InstallToLabel");
    InstallToEdit = Named(new QLineEdit(GetProgramFilesPath(), this), "InstallToEdit");
    // Nothing can be typed here, so the path comes from GetProgramFilesPath(), the directory
    // dialog or, in uninstall mode, the source directory.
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
    // The stretch factor of 1 gives the read-me all the spare height; the other rows keep their
    // own.
    layout->addWidget(ReadmeMemo, 1);
    layout->addWidget(InstallToLabel);
    layout->addLayout(directory);
    layout->addLayout(buttons);

    // Centres the window in the area that panels leave free. On a free area of 1920 by 1040 at the
    // origin, a window of 400 by 450 goes to (959 - 199, 519 - 224) = (760, 295). Without a screen
    // the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Just the first parameter counts, and its case does not matter: "/uninstall" works too. The mode
// is read anew at each call, not stored.
bool TInstallForm::IsUninstallMode() const {
    return GetProgramParameter(1).compare(UninstallArgument, Qt::CaseInsensitive) == 0;
}

void TInstallForm::SetProgramInfo(const QString& name, const QString& description,
                                  const QString& version) {
    m_programName = name;
    m_description = description;
    DescriptionLabel->setText(description);
    VersionLabel->setText(version);
    // Install() renames the copied program file, so the name "Install" marks a program that still
    // runs from its package.
    if (m_programFileName.compare(QStringLiteral("Install"), Qt::CaseInsensitive) == 0) {
        setWindowTitle(QStringLiteral("Install ") + name);
        MainPanel->setText(QStringLiteral("Welcome to ") + name);
        InstallToLabel->setText(
            QStringLiteral("The program's installation directory will be put in directory:"));
        InstallButton->setText(QStringLiteral("&Install"));
    }
    // Checked last and independently of the file name, so the uninstall texts win when both
    // conditions hold.
    if (IsUninstallMode()) {
        setWindowTitle(QStringLiteral("Uninstall ") + name);
        MainPanel->setText(QStringLiteral("Bye from ") + name);
        InstallToLabel->setText(QStringLiteral("The following directory will be deleted:"));
        InstallButton->setText(QStringLiteral("Un&install"));
        // The directory is tied to the folder the program runs from, and with Browse disabled the
        // user cannot point the deletion at another one.
        InstallToEdit->setText(m_sourceDirectory);
        BrowseButton->setEnabled(false);
    }
}

void TInstallForm::BrowseButtonClick() {
    const QString chosen = ChooseDirectory(QString());
    // An empty result means that no directory was chosen, and the earlier one stays.
    if (!chosen.isEmpty())
        InstallToEdit->setText(WithSeparator(chosen));
}

void TInstallForm::InstallButtonClick() {
    // Message boxes let the window handle events while a job runs; the disabled button keeps a
    // second click from starting another job. It is not enabled again, since the window closes
    // afterwards whatever the outcome, even when the user answers No.
    InstallButton->setEnabled(false);
    if (InstallToEdit->text().isEmpty())
        ShowWarningBox(QStringLiteral("(Un)Installation directory is empty."));
    else if (IsUninstallMode())
        Uninstall();
    else
        Install();
    close();
}

// Works in two halves. Up to PlaceInstallation everything happens in a staging folder, and a
// failure ends the job with the target untouched. After it the program is in place, so trouble
// with the entries, the second save of the list or the registration no longer stops the job.
void TInstallForm::Install() {
    TOperation op(__FILE__, "TInstallForm::Install", __LINE__);
    op.Run(__LINE__, [&] {
        if (InstallToEdit->text().isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("Installation directory is empty."));
            return;
        }
        // QFileInfo::fileName() is empty for a path that ends in "/", hence the separator is cut
        // first. With the source "/tmp/Pack/" and the chosen directory "/opt/", packageName is
        // "Pack" and target is "/opt/Pack/".
        const QString packageName = QFileInfo(WithoutSeparator(m_sourceDirectory)).fileName();
        const QString parent = WithSeparator(InstallToEdit->text());
        const QString target = parent + packageName + u'/';
        if (!AskYesNo(QStringLiteral("Install the program in directory \"") +
                      WithoutSeparator(target) + QStringLiteral("\"?")))
            return;
        qCInfo(lcInstall) << "Installing" << m_sourceDirectory << "into" << target;
        // The copy is made in a folder beside the target and put in place whole, so that a
        // failed copy leaves no half installation; the folder goes in every case.
        errno = 0;
        // QTemporaryDir replaces the XXXXXX with random characters and removes the folder in its
        // destructor, so each return below cleans up by itself.
        QTemporaryDir staging(parent + u'.' + packageName + QStringLiteral("-XXXXXX"));
        if (!staging.isValid()) {
            // errno was cleared just before the folder was made, so the number reported does not
            // stem from an earlier call.
            op.Fail(__LINE__, QStringLiteral("Failed to create directory."), m_sourceDirectory,
                    target, quint32(errno));
            return;
        }
        const QString staged = staging.path() + u'/';
        CopyDeleteDirectory(m_sourceDirectory, staging.path());
        if (op.Adopt()) // nothing sensible is left to do without the copy
            return;
        // The installer and the installed program are the same file under two names. Renaming it
        // while still staged means that the target does not receive it under the installer's name.
        MyRenameFile(staged + m_programFileName, staged + m_programName, true);
        if (op.Adopt())
            return;
        // The list of what is installed, an earlier installation's included, is what an
        // uninstall may delete.
        TInstallManifest manifest;
        // The result is ignored because a first installation has no list in the target yet;
        // Uninstall, in contrast, refuses to go on without one.
        manifest.Load(target);
        manifest.AddTree(staging.path());
        QString why;
        // Saved among the staged files, so that the list arrives together with what it describes
        // and Uninstall can recognise the folder from the start.
        if (!manifest.Save(staging.path(), &why)) {
            op.Fail(__LINE__, QStringLiteral("Failed to write file."),
                    staged + TInstallManifest::FileName(), why);
            return;
        }
        PlaceInstallation(staging.path(), target);
        if (op.Adopt())
            return;

        // The entries become known only now, after the first save, so the list is written a second
        // time, straight into the target. If that fails, the list saved before the move does not
        // name them.
        MakeEntries(target, packageName, manifest);
        if (!manifest.Save(target, &why))
            qCWarning(lcInstall) << "The list of the installation's entries is not saved:" << why;
        const QString program = target + m_programName;
        // The quotes keep a path with spaces in one piece, as in "/opt/My Pack/Name" /Uninstall,
        // and the argument follows directly because IsUninstallMode looks at the first parameter.
        SetUninstallRegistry(m_programName, m_programName,
                             u'"' + program + QStringLiteral("\" ") + UninstallArgument);
        // Drops a failure left by the registration, so that it is not taken for a failed
        // installation.
        FunStatContext.Reset(fsPerfect);

        // Comes last, once everything is in place: a program that does not start is reported, but
        // the installation is not undone.
        if (!StartProgram(program, target))
            op.Fail(__LINE__, QStringLiteral("Failed to run file."), program);
    });
    op.Show(__LINE__, QStringLiteral("Failed to install program. Check to see if you have rights "
                                     "to write in the installation directory."));
}

// Entries that cannot be made are not worth failing the installation for.
void TInstallForm::MakeEntries(const QString& target, const QString& packageName,
                               TInstallManifest& manifest) const {
    const QString program = target + m_programName;
    const QString readme = target + QStringLiteral("Readme.txt");
    const QString icon = QFileInfo::exists(target + IconFile) ? target + IconFile : QString();
    // Makes one entry and lists it in the manifest only if it was saved, so the list never claims
    // an entry that failed here.
    const auto make = [&](const QString& path, const QString& reference, const QString& arguments,
                          const QString& comment, const QString& entryIcon) {
        TLinkFile record;
        record.ReferencePath = reference;
        record.WorkingPath = WithoutSeparator(target);
        record.Arguments = arguments;
        record.Description = comment;
        record.IconPath = entryIcon;
        record.Categories = MenuCategories;
        // The read-me's entry opens a document, not the program, and so gets no window class.
        if (reference == program)
            record.WindowClass = m_programName;
        record.Save(path, true);
        if (FunStatContext.Failed())
            qCWarning(lcInstall) << "No entry" << path << ":" << FunStatContext.Description;
        else
            manifest.Entries.append(QDir::cleanPath(path));
        // Cleared after every entry, or one failure would make the next entry look failed and
        // reach the caller.
        FunStatContext.Reset(fsPerfect);
    };
    // The two places are independent: without a desktop folder the menu entries are still made,
    // and without a menu folder the desktop entry remains.
    const QString desktop = GetDesktopDirectoryPath();
    if (!desktop.isEmpty())
        make(desktop + m_programName + GetLinkExtension(program), program, QString(),
             m_description, icon);
    const QString menu = GetProgramsMenuPath();
    if (menu.isEmpty())
        return;
    const QString group = menu + packageName + u'/';
    // A link in the group's place would send the entries elsewhere.
    if (QFileInfo(WithoutSeparator(group)).isSymLink())
        QFile::remove(WithoutSeparator(group));
    // The result is not checked, because a missing folder shows up as a logged failure of the
    // entries saved into it.
    QDir().mkpath(group);
    manifest.MenuFolder = QDir::cleanPath(group);
    make(group + m_programName + GetLinkExtension(program), program, QString(), m_description,
         icon);
    // Starts the same program file as the entry above; the argument alone turns it into the
    // uninstaller.
    make(group + QStringLiteral("Uninstall ") + m_programName + GetLinkExtension(program), program,
         UninstallArgument, QStringLiteral("Remove ") + m_programName +
                                QStringLiteral(" and its menu entries from this computer"),
         icon);
    // The extension is asked for the read-me this time, not for the program, and the icon is a
    // name from the desktop's icon theme instead of a file.
    make(group + m_programName + QStringLiteral(" Readme") + GetLinkExtension(readme), readme,
         QString(), QStringLiteral("Read what ") + m_programName + QStringLiteral(" does"),
         QStringLiteral("text-x-generic"));
}

void TInstallForm::Uninstall() {
    TOperation op(__FILE__, "TInstallForm::Uninstall", __LINE__);
    op.Run(__LINE__, [&] {
        const QString directory = InstallToEdit->text();
        if (directory.isEmpty()) {
            op.Fail(__LINE__, QStringLiteral("Uninstallation directory is empty."));
            return;
        }
        // Only a folder the installer made, and only what it placed there, is deleted: a
        // program copied into some folder by hand must not take that folder with it.
        TInstallManifest manifest;
        // Loaded before the question is asked, so a folder without a list is refused without
        // offering to delete it.
        if (!manifest.Load(directory)) {
            op.Fail(__LINE__, QStringLiteral("This directory is not an installation."),
                    directory);
            return;
        }
        if (!AskYesNo(QStringLiteral("Delete directory \"") + directory +
                      QStringLiteral("\" (and all contained files)?")))
            return;
        qCInfo(lcInstall) << "Uninstalling" << directory;
        DeleteInstallation(directory, manifest);
        // The key is the name given to SetProgramInfo and must equal the one Install() registered.
        DeleteUninstallerRegistry(m_programName);
        // Files that could not be deleted do not count as a failure; the message below mentions
        // them instead.
        FunStatContext.Reset(fsPerfect);
        ShowInfoBox(QStringLiteral(
            "Uninstallation successful. Some files that were in use were not deleted."));
    });
    op.Show(__LINE__, QStringLiteral("Failed to uninstall program."));
}
