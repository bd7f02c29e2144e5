/*
 * Checks the command line in two layers: the parse result alone, then whole runs whose exit status
 * and output are compared. RunWith feeds the parsed arguments to RunCommandLine with a fake remote
 * control, which hands back a preset answer and records the calls made on it. The runs fix the
 * statuses a script sees: 0 for done, 1 when the running program gives no answer, 2 for a mistake
 * in the arguments.
 */
#include "CommandLine.h"

#include "FakeRemoteControl.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {
struct TParseCase {
    QStringList Arguments;
    TCommandLine::TAction Action;
    QString Verb;
};

QString Describe(const QStringList& arguments) {
    return arguments.join(u' ');
}

struct TRun {
    int Status;
    QString Out;
    QString Err;
};

// Puts a program path in front, since the parser takes the full argument list including argv[0].
// The output strings are declared before the streams that write to them, so they outlive them.
TRun RunWith(const QStringList& arguments, TFakeRemoteControl& remote) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = RunCommandLine(
        ParseCommandLine(QStringList{QStringLiteral("/usr/bin/Tapestrymix")} + arguments), remote,
        outStream, errStream);
    return {status, out, err};
}
} // namespace

TEST(CommandLine, ParsesVerbsHelpVersionAndMistakes) {
    using A = TCommandLine;
    // Verb stays empty unless the action is Request. Repeating one verb is still one request, two
    // different verbs are a mistake, and --help wins even beside an unknown option. ShowOnStart is
    // accepted in upper or lower case, but not next to a verb.
    const std::vector<TParseCase> cases{
        {{}, A::Run, {}},
        {{"ShowOnStart"}, A::Run, {}},
        {{"sHoWoNsTaRt"}, A::Run, {}},
        {{"/Uninstall"}, A::Run, {}},
        // Qt's own options stay the application's.
        {{"-platform", "offscreen", "ShowOnStart"}, A::Run, {}},
        {{"--style=fusion", "-reverse"}, A::Run, {}},
        {{"-session", "abc", "--next"}, A::Request, "next"},
        {{"--next"}, A::Request, "next"},
        {{"--previous"}, A::Request, "previous"},
        {{"--random"}, A::Request, "random"},
        {{"--redraw"}, A::Request, "redraw"},
        {{"--show"}, A::Request, "show"},
        {{"--current"}, A::Request, "current"},
        {{"--next", "--next"}, A::Request, "next"},
        {{"--help"}, A::Help, {}},
        {{"-h"}, A::Help, {}},
        {{"--next", "--bogus", "--help"}, A::Help, {}},
        {{"--version"}, A::Version, {}},
        {{"-v"}, A::Version, {}},
        {{"--bogus"}, A::Error, {}},
        {{"-x"}, A::Error, {}},
        {{"--next=3"}, A::Error, {}},
        {{"--next", "3"}, A::Error, {}},
        {{"--current", "ShowOnStart"}, A::Error, {}},
        {{"--next", "--previous"}, A::Error, {}},
        {{"--help-all"}, A::Error, {}},
    };
    for (const TParseCase& c : cases) {
        const TCommandLine parsed =
            ParseCommandLine(QStringList{QStringLiteral("/usr/bin/Tapestrymix")} + c.Arguments);
        EXPECT_EQ(parsed.Action, c.Action) << Describe(c.Arguments).toStdString();
        EXPECT_EQ(parsed.Verb, c.Verb) << Describe(c.Arguments).toStdString();
        // An error must bring a text, but its wording is left open here.
        if (c.Action == A::Error) {
            EXPECT_FALSE(parsed.Text.isEmpty()) << Describe(c.Arguments).toStdString();
        }
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithoutTheBus) {
    TFakeRemoteControl remote;
    const TRun help = RunWith({QStringLiteral("--help")}, remote);
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.startsWith(QLatin1String("Usage: Tapestrymix [OPTION] [ShowOnStart]\n")))
        << help.Out.toStdString();
    for (const char* option : {"--next", "--previous", "--random", "--redraw", "--show",
                               "--current", "--version"})
        EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option;
    // The parse test has --help-all refused, so the help may not offer it.
    EXPECT_FALSE(help.Out.contains(QLatin1String("--help-all")));
    const TRun version = RunWith({QStringLiteral("--version")}, remote);
    EXPECT_EQ(version.Status, 0);
    // The expected text comes from the build's own version macro, so a new version needs no change
    // here.
    EXPECT_EQ(version.Out, QStringLiteral("Tapestrymix %1\n").arg(QStringLiteral(TAPESTRYMIX_VERSION)));
    EXPECT_TRUE(help.Err.isEmpty() && version.Err.isEmpty());
    // Both runs share the remote, so an empty list shows that neither asked the running program.
    EXPECT_TRUE(remote.Calls.isEmpty());
}

TEST(CommandLine, MistakeHintsAtHelpWithStatusTwo) {
    TFakeRemoteControl remote;
    const TRun run = RunWith({QStringLiteral("--bogus")}, remote);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(run.Err.endsWith(QLatin1String("\nTry 'Tapestrymix --help' for more information.\n")))
        << run.Err.toStdString();
    // Two line ends mean one line of message and one of hint; the leading line break in the suffix
    // above keeps the hint on its own line.
    EXPECT_EQ(run.Err.count(u'\n'), 2);
    EXPECT_TRUE(remote.Calls.isEmpty());
}

TEST(CommandLine, VerbsAskTheRunningProgram) {
    struct TCase {
        QString Option;
        QString Member;
    };
    for (const TCase& c : std::vector<TCase>{{"--next", "Next"},
                                             {"--previous", "Previous"},
                                             {"--random", "Random"},
                                             {"--redraw", "Redraw"},
                                             {"--show", "ShowWindow"}}) {
        // A new remote for each option, so the comparison with a one-entry list proves exactly one
        // call.
        TFakeRemoteControl remote;
        const TRun run = RunWith({c.Option}, remote);
        EXPECT_EQ(run.Status, 0) << c.Option.toStdString();
        EXPECT_EQ(remote.Calls, QStringList{c.Member});
        EXPECT_TRUE(run.Out.isEmpty() && run.Err.isEmpty());
    }
}

TEST(CommandLine, CurrentPrintsThePathOrAnEmptyLine) {
    TFakeRemoteControl remote;
    remote.Answer = {TRemoteAnswer::Done, QStringLiteral("/home/u/Pictures/a b.jpg")};
    TRun run = RunWith({QStringLiteral("--current")}, remote);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, QStringLiteral("/home/u/Pictures/a b.jpg\n"));
    EXPECT_EQ(remote.Calls, QStringList{QStringLiteral("CurrentPicture")});
    // No current picture is a proper answer: status 0 and a bare line, which a script can tell
    // from status 1, where nothing is printed to standard output.
    remote.Answer = {TRemoteAnswer::Done, {}};
    run = RunWith({QStringLiteral("--current")}, remote);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, QStringLiteral("\n"));
}

TEST(CommandLine, NoProgramOrNoBusSaysSoWithStatusOne) {
    struct TCase {
        TRemoteAnswer Answer;
        QString Err;
    };
    const std::vector<TCase> cases{
        {{TRemoteAnswer::NotRunning, {}}, "Tapestrymix is not running.\n"},
        {{TRemoteAnswer::NoBus, "no address"},
         "Tapestrymix: cannot reach the session bus: no address\n"},
        {{TRemoteAnswer::Failed, "timed out"},
         "Tapestrymix: the running program did not answer: timed out\n"},
    };
    for (const TCase& c : cases) {
        // One option that acts and one that asks, because both must fail alike and leave standard
        // output empty.
        for (const QString& option : {QStringLiteral("--next"), QStringLiteral("--current")}) {
            TFakeRemoteControl remote;
            remote.Answer = c.Answer;
            const TRun run = RunWith({option}, remote);
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Err, c.Err);
            EXPECT_TRUE(run.Out.isEmpty());
        }
    }
}
