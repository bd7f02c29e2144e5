/*
 * Turns the argument list into a TCommandLine and carries out what is not a plain start. The Verbs
 * table serves both halves: the parser gets one option from each row, and the runner finds the row
 * again by name to learn what to ask of the running program. Parsing prints nothing and needs no
 * application object; help and error texts travel in the result until RunCommandLine writes them
 * to the streams it is given.
 */
#include "CommandLine.h"

#include "RemoteControl.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace {
struct TVerb {
    const char* Name;
    const char* Description;
    // The method to call, or the property to read for a verb that prints.
    const char* Member;
    bool Prints;
};

// One row gives the option, its help line and the remote request, so a new verb needs no other
// change in this file. Names stand without dashes: "show" is given as --show and calls ShowWindow.
// The order here is also the order in the help and in the error about two verbs.
constexpr std::array Verbs{
    TVerb{"next", "Show the next picture on the wallpaper.", "Next", false},
    TVerb{"previous", "Show the previous picture.", "Previous", false},
    TVerb{"random", "Show a picture chosen at random.", "Random", false},
    TVerb{"redraw", "Build the wallpaper again from the current picture.", "Redraw", false},
    TVerb{"show", "Show and raise the window.", "ShowWindow", false},
    TVerb{"current", "Print the path of the current picture (an empty line when there is none).",
          "CurrentPicture", true},
};

// The options QGuiApplication and QApplication take themselves, with a value or without.
const QStringList QtValueOptions{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"), QStringLiteral("qwindowtitle"), QStringLiteral("title"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"), QStringLiteral("session"),
    QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("style"),
    QStringLiteral("stylesheet")};
const QStringList QtFlagOptions{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                QStringLiteral("nograb"), QStringLiteral("dograb"),
                                QStringLiteral("sync")};

// The arguments without Qt's own options, which are the application's to handle.
QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // What follows "--" is copied untouched, so a later "-style" stays a plain argument and is
        // not taken for Qt's option.
        if (argument == QLatin1String("--")) {
            left += arguments.mid(i);
            break;
        }
        // The program path at index 0 is kept whatever it looks like, since the parser expects it
        // there.
        if (i > 0 && argument.startsWith(u'-')) {
            const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            if (QtFlagOptions.contains(name))
                continue;
            // The name ends at the first "=". "--style=fusion" is one argument and is dropped
            // alone; "-style fusion" is two, so the index also skips the value. When the value is
            // missing at the end of the line, the index merely passes the end and the loop stops.
            if (QtValueOptions.contains(name.section(u'=', 0, 0))) {
                if (!name.contains(u'='))
                    ++i;
                continue;
            }
        }
        left += argument;
    }
    return left;
}

QString Usage(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("Tapestrymix") : QFileInfo(arguments[0]).fileName();
    // Only the file name is shown: "/opt/bin/tapestrymix" gives "Usage: tapestrymix [OPTION]
    // [ShowOnStart]".
    return QStringLiteral("Usage: %1 [OPTION] [ShowOnStart]").arg(program);
}

TCommandLine Error(const QString& text) {
    return {TCommandLine::Error, {}, text};
}
} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Manage your desktop wallpapers.\n\nWithout an option Tapestrymix starts in "
                       "the notification area (with ShowOnStart, with its window), or shows the "
                       "window of the copy that already runs. The options other than --help "
                       "and --version ask the running program over the session bus."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Display this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Output version information and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const TVerb& verb : Verbs)
        parser.addOption({QString::fromLatin1(verb.Name), QString::fromLatin1(verb.Description)});
    parser.addPositionalArgument(QStringLiteral("ShowOnStart"),
                                 QStringLiteral("Show the window at start."),
                                 QStringLiteral("[ShowOnStart]"));

    // Unlike process(), parse() neither prints nor exits on a mistake. The result is kept aside,
    // so that help and version can still be answered on a line that also holds an unknown option.
    const bool parsed = parser.parse(WithoutQtOptions(arguments));
    // As GNU programs do: help and version win over anything else on the line.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Qt's help text opens with its own usage line; that line is replaced up to its line
        // break, which stays.
        text.replace(0, text.indexOf(u'\n'), Usage(arguments));
        return {TCommandLine::Help, {}, text};
    }
    if (parser.isSet(version))
        return {TCommandLine::Version, {},
                QStringLiteral("Tapestrymix %1\n").arg(QStringLiteral(TAPESTRYMIX_VERSION))};
    if (!parsed)
        return Error(parser.errorText());

    // Collected by walking the table, not the command line. "--show --next --show" therefore gives
    // "next" and "show" once each, and the error reads "Only one of --next, --show at a time."
    QStringList given;
    for (const TVerb& verb : Verbs)
        if (parser.isSet(QString::fromLatin1(verb.Name)))
            given += QString::fromLatin1(verb.Name);
    // Without a verb the default result, Run, is returned and plain arguments are not checked, so
    // ShowOnStart and /Uninstall reach the program's start.
    if (given.isEmpty())
        return {};
    // A verb twice is the same request once; two different ones are a mistake of the caller's.
    if (given.size() > 1)
        return Error(QStringLiteral("Only one of --%1 at a time.").arg(given.join(QLatin1String(", --"))));
    // A verb takes no plain argument, not even ShowOnStart. Both texts go into one arg() call, so
    // a "%2" typed by the user is not itself replaced.
    if (!parser.positionalArguments().isEmpty())
        return Error(QStringLiteral("Unexpected argument '%1' after --%2.")
                         .arg(parser.positionalArguments().constFirst(), given.constFirst()));
    return {TCommandLine::Request, given.constFirst(), {}};
}

int RunCommandLine(const TCommandLine& commandLine, TRemoteControl& remote, QTextStream& out,
                   QTextStream& err) {
    switch (commandLine.Action) {
    case TCommandLine::Run:
        // Nothing to carry out: starting the program is left to the caller.
        return 0;
    case TCommandLine::Help:
    case TCommandLine::Version:
        out << commandLine.Text;
        out.flush();
        return 0;
    case TCommandLine::Error:
        err << "Tapestrymix: " << commandLine.Text << "\n"
            << "Try 'Tapestrymix --help' for more information.\n";
        err.flush();
        return 2;
    case TCommandLine::Request:
        break;
    }
    const auto verb = std::find_if(Verbs.begin(), Verbs.end(), [&](const TVerb& v) {
        return commandLine.Verb == QLatin1String(v.Name);
    });
    // ParseCommandLine yields only names from the table; a command line put together otherwise
    // with an unknown verb ends here, before the remote is asked.
    if (verb == Verbs.end())
        return 2;
    const QString member = QString::fromLatin1(verb->Member);
    // Both ways give the same kind of answer. Its Text is the value after a successful read, and
    // the reason when the bus or the program failed.
    const TRemoteAnswer answer = verb->Prints ? remote.ReadRunning(member) : remote.CallRunning(member);
    switch (answer.Status) {
    case TRemoteAnswer::Done:
        if (verb->Prints) {
            out << answer.Text << "\n";
            out.flush();
        }
        return 0;
    // This case and the two after it share the flush and the exit status 1 below the switch.
    case TRemoteAnswer::NotRunning:
        err << "Tapestrymix is not running.\n";
        break;
    case TRemoteAnswer::NoBus:
        err << "Tapestrymix: cannot reach the session bus: " << answer.Text << "\n";
        break;
    case TRemoteAnswer::Failed:
        err << "Tapestrymix: the running program did not answer: " << answer.Text << "\n";
        break;
    }
    err.flush();
    return 1;
}
