#include "AboutForm.h"
#include "Application.h"
#include "CommandLine.h"
#include "DesktopFileOpener.h"
#include "DesktopPositionDialog.h"
#include "Dialogs.h"
#include "ErrorForm.h"
#include "InstallForm.h"
#include "MainForm.h"
#include "Operation.h"
#include "PhysicalMemory.h"
#include "PictureMemory.h"
#include "ProgramControl.h"
#include "ProgramPath.h"
#include "QtDialogService.h"
#include "QtFileDialogs.h"
#include "RemoteControl.h"
#include "RunFile.h"
#include "SingleInstance.h"
#include "Terminate.h"
#include "TerminationSignals.h"
#include "TestProbe.h"
#include "WidgetProbe.h"

#include <QCoreApplication>
#include <QSessionManager>
#include <QTextStream>

#include <cstdio>

namespace {
bool IsInstallerMode() {
    return GetProgramFileName().compare(QStringLiteral("Install"), Qt::CaseInsensitive) == 0 ||
           GetProgramParameter(1).compare(QStringLiteral("/Uninstall"), Qt::CaseInsensitive) == 0;
}


// The arguments before an application exists, decoded as QCoreApplication does.
QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char** argv) {
    InstallTerminateHandler();
    // Help, version and the requests to the running program need no display and touch no file:
    // the instance lock is not even looked at.
    const TCommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv));
    if (commandLine.Action != TCommandLine::Run) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunCommandLine(commandLine, *CreateRemoteControl(), out, err);
    }
    // A second start changes nothing, but a running program without a tray icon is asked to
    // show its window, so that it can always be reached.
    if (IsProgramRunning(QStringLiteral("Tapestrymix"))) {
        QCoreApplication app(argc, argv);
        CreateRemoteControl()->ActivateRunning();
        return 0;
    }

    TApplication app(argc, argv);
    SetPictureMemoryLimit(PictureMemoryLimitFor(PhysicalMemorySize()));
    QApplication::setApplicationName(QStringLiteral("Tapestrymix"));
    QApplication::setQuitOnLastWindowClosed(false);
    SetProgramArguments(QApplication::arguments());
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    TQtFileDialogs fileDialogs;
    SetFileDialogs(&fileDialogs);
    SetFileOpener(&OpenFileOnDesktop);

    // Outlive the main window, which shows the control; the control announces through remote.
    std::unique_ptr<TRemoteControl> remote;
    std::unique_ptr<TProgramControl> control;
    TOperation op(__FILE__, "WinMain", __LINE__);
    op.Run(__LINE__, [&] {
        if (IsInstallerMode()) {
            InstallForm = new TInstallForm;
            AboutForm = new TAboutForm(InstallForm);
            new TErrorForm(InstallForm);
            InstallForm->SetProgramInfo(QStringLiteral("Tapestrymix"),
                                        QStringLiteral("Manage your desktop wallpapers"),
                                        QStringLiteral("Version 1.1.2, released on 18.09.2005"));
            // Closing the installer window ends the program.
            QApplication::setQuitOnLastWindowClosed(true);
            InstallForm->show();
            QApplication::exec();
            return;
        }
        control = std::make_unique<TProgramControl>();
        MainForm = new TMainForm(*control);
        AboutForm = new TAboutForm(MainForm);
        new TErrorForm(MainForm);
        DesktopPositionForm = new TDesktopPositionForm(MainForm);

        // Published before the preparation, whose dialogs may keep it long.
        remote = CreateRemoteControl();
        control->SetRemoteControl(remote.get());
        remote->Publish();
        PublishTestProbe(MainForm, &DescribeWidget);

        TTerminationSignals terminationSignals;
        QObject::connect(&terminationSignals, &TTerminationSignals::terminationRequested, MainForm,
                         &TMainForm::EndSession);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, MainForm,
                         [](QSessionManager&) { MainForm->EndSession(); });

        MainForm->BeforeRun();
        // A session end during the preparation (say, while an error shows) already closed it.
        if (MainForm->Closed())
            return;
        if (MainForm->SystemTray().ShowsMainForm())
            MainForm->show();
        QApplication::exec();
    });
    op.Show(__LINE__, QString());
    delete MainForm;
    control.reset();
    delete InstallForm;
    return 0;
}
