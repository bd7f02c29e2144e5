#pragma once

#include <QString>
#include <QStringList>

class QTextStream;
class TRemoteControl;

// What the program was asked on its command line.
struct TCommandLine {
    enum TAction {
        // Start the program (with "ShowOnStart" or "/Uninstall" as before), or show the one
        // that runs.
        Run,
        Help,
        Version,
        // Ask the running program: Verb names the option ("next", "current", ...).
        Request,
        // Text says what was wrong.
        Error,
    };
    TAction Action = Run;
    QString Verb;
    // The help or version text, or the error.
    QString Text;
};

// arguments: the program's own, its path first. Qt's own options (-platform, -display,
// -session, ...) are left to the application.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Carries out what is not Run: prints the help, the version or the error, or asks the running
// program through remote. Returns the exit status: 0 done, 1 no program or no bus, 2 a wrong
// command line.
int RunCommandLine(const TCommandLine& commandLine, TRemoteControl& remote, QTextStream& out,
                   QTextStream& err);
