// Wallpaper setter logic that needs no desktop: backend choice, quoting, URIs, pixel packing.
#include "CompositeWallpaperSetter.h"
#include "FakeWallpaperSetter.h"
#include "HelperProgram.h"
#include "LocalFileUri.h"
#include "RefreshLink.h"
#include "RunEventsUntil.h"
#include "ScopedVariable.h"
#include "SetWallpaperAndWait.h"
#include "WallpaperBackendChoice.h"
#include "WallpaperSetter.h"
#include "gnome/GSettingsWallpaperSetter.h"
#include "kde/PlasmaScript.h"
#include "lxqt/PcmanfmWallpaperSetter.h"
#include "sway/SwayWallpaperSetter.h"
#include "x11/ServerImage.h"
#include "xfce/XfconfWallpaperSetter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

using B = TWallpaperBackend;

namespace {
// Starts from an empty environment, not the system's, so variables of the session that runs the
// tests cannot change a result.
QProcessEnvironment Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : values)
        environment.insert(QLatin1String(name), QLatin1String(value));
    return environment;
}

// Expected is compared as a list, so the order of the backends counts as well as which ones are
// there.
struct TChoiceCase {
    const char* Description;
    QProcessEnvironment Environment;
    QList<B> Expected;
};
} // namespace

TEST(WallpaperBackendChoice, FollowsTheDesktopAndSessionType) {
    const char* x11 = "x11";
    // The root pixmap follows the desktop's own backend when DISPLAY is set and nothing points to
    // Wayland. Ubuntu on X11 gives Gnome, then RootPixmap; GNOME on Wayland also has DISPLAY, but
    // from Xwayland, so RootPixmap is left out. MATE here has no DISPLAY and gets its own backend
    // alone. An override skips these rules: " XFCE , x11,xfce" yields RootPixmap without any
    // DISPLAY, and the second xfce is dropped.
    const TChoiceCase cases[] = {
        {"Ubuntu's GNOME on X11",
         Environment({{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
                      {"XDG_SESSION_TYPE", x11},
                      {"DISPLAY", ":0"}}),
         {B::Gnome, B::RootPixmap}},
        {"GNOME on Wayland with Xwayland",
         Environment({{"XDG_CURRENT_DESKTOP", "GNOME"},
                      {"XDG_SESSION_TYPE", "wayland"},
                      {"DISPLAY", ":0"},
                      {"WAYLAND_DISPLAY", "wayland-0"}}),
         {B::Gnome}},
        {"Cinnamon",
         Environment(
             {{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}, {"XDG_SESSION_TYPE", x11}, {"DISPLAY", ":0"}}),
         {B::Cinnamon, B::RootPixmap}},
        {"MATE", Environment({{"XDG_CURRENT_DESKTOP", "MATE"}}), {B::Mate}},
        {"XFCE with an unknown name first",
         Environment({{"XDG_CURRENT_DESKTOP", "Foo:XFCE"}, {"DISPLAY", ":1"}}),
         {B::Xfce, B::RootPixmap}},
        {"Plasma on Wayland",
         Environment({{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_SESSION_TYPE", "wayland"}}),
         {B::Kde}},
        {"LXQt", Environment({{"XDG_CURRENT_DESKTOP", "LXQt"}}), {B::Lxqt}},
        {"LXDE", Environment({{"XDG_CURRENT_DESKTOP", "LXDE"}}), {B::Lxde}},
        {"Budgie keeps GNOME's keys",
         Environment({{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}),
         {B::Gnome}},
        {"only DESKTOP_SESSION", Environment({{"DESKTOP_SESSION", "plasma"}}), {B::Kde}},
        {"only KDE_FULL_SESSION", Environment({{"KDE_FULL_SESSION", "true"}}), {B::Kde}},
        {"sway by its socket",
         Environment({{"SWAYSOCK", "/run/user/1/sway.sock"},
                      {"XDG_SESSION_TYPE", "wayland"},
                      {"DISPLAY", ":0"}}),
         {B::Sway}},
        {"a bare window manager",
         Environment({{"XDG_CURRENT_DESKTOP", "i3"}, {"DISPLAY", ":0"}}),
         {B::RootPixmap}},
        {"startx from a console",
         Environment({{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":0"}}),
         {B::RootPixmap}},
        {"Xwayland without a session type",
         Environment({{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}),
         {}},
        {"no display at all", Environment({{"XDG_CURRENT_DESKTOP", "weston"}}), {}},
        {"the override wins over the desktop",
         Environment({{"XDG_CURRENT_DESKTOP", "GNOME"},
                      {"DISPLAY", ":0"},
                      {"TAPESTRYMIX_WALLPAPER_BACKEND", "x11"}}),
         {B::RootPixmap}},
        {"an override list in any case, once each",
         Environment({{"TAPESTRYMIX_WALLPAPER_BACKEND", " XFCE , x11,xfce"}}),
         {B::Xfce, B::RootPixmap}},
        {"the null override", Environment({{"TAPESTRYMIX_WALLPAPER_BACKEND", "null"}}), {B::Null}},
    };
    for (const TChoiceCase& c : cases) {
        const TWallpaperBackendChoice choice = ChooseWallpaperBackends(c.Environment);
        EXPECT_EQ(choice.Backends, c.Expected) << c.Description;
        // Finding no backend is not an error in itself: the two cases that expect an empty list
        // must leave Error empty too.
        EXPECT_TRUE(choice.Error.isEmpty()) << c.Description;
    }
}

// One bad name spoils the whole override. The valid x11 before it is not kept, and DISPLAY does
// not bring back the automatic choice, so a typing mistake shows up instead of being half obeyed.
TEST(WallpaperBackendChoice, AnUnknownOverrideIsAnError) {
    const TWallpaperBackendChoice choice = ChooseWallpaperBackends(
        Environment({{"TAPESTRYMIX_WALLPAPER_BACKEND", "x11,bogus"}, {"DISPLAY", ":0"}}));
    EXPECT_TRUE(choice.Backends.isEmpty());
    EXPECT_TRUE(choice.Error.contains(QLatin1String("\"bogus\""))) << choice.Error.toStdString();
}

TEST(WallpaperBackendChoice, EveryBackendHasAnOverrideName) {
    // This list is kept by hand. A new backend has to be added here, or its name is not checked by
    // the round trip from backend to name and back through the override.
    for (B backend : {B::RootPixmap, B::Gnome, B::Cinnamon, B::Mate, B::Xfce, B::Kde, B::Lxqt,
                      B::Lxde, B::Sway, B::Null}) {
        const QString name = WallpaperBackendName(backend);
        ASSERT_FALSE(name.isEmpty());
        QProcessEnvironment environment;
        environment.insert(QLatin1String(WallpaperBackendVariable), name);
        EXPECT_EQ(ChooseWallpaperBackends(environment).Backends, QList<B>{backend})
            << name.toStdString();
    }
}

// CreateWallpaperSetter takes no arguments, so the override is passed through the process's own
// environment, with a scope for each value.
TEST(CreateWallpaperSetter, BuildsWhatTheOverrideNames) {
    {
        TScopedVariable forced(WallpaperBackendVariable, "null");
        auto setter = CreateWallpaperSetter();
        // Filled beforehand to show that success clears the caller's error text. If the text were
        // merely left alone, the check for an empty string would fail.
        QString error = QStringLiteral("stale");
        EXPECT_TRUE(SetWallpaperAndWait(*setter, QStringLiteral("/nowhere.bmp"), &error));
        EXPECT_TRUE(error.isEmpty());
    }
    {
        TScopedVariable forced(WallpaperBackendVariable, "gnome,x11");
        // Two backends give a composite whose name joins theirs with " + " in override order. It
        // is only asked for its name, so neither a GNOME session nor an X server is needed.
        EXPECT_EQ(CreateWallpaperSetter()->Name(), QStringLiteral("GNOME + X11 root window"));
    }
    {
        // A failure, not a silent success, when nothing can set the wallpaper.
        TScopedVariable forced(WallpaperBackendVariable, "nonsense");
        QString error;
        EXPECT_FALSE(
            SetWallpaperAndWait(*CreateWallpaperSetter(), QStringLiteral("/w.bmp"), &error));
        // The reason has to name the variable, so the user can tell which setting to correct.
        EXPECT_TRUE(error.contains(QLatin1String(WallpaperBackendVariable)));
    }
}

TEST(CompositeWallpaperSetter, RunsEverySetterAndNamesEachFailure) {
    // These raw pointers are for steering and inspecting the fakes. The vector takes ownership
    // below and hands it to the composite, so they are valid only as long as the composite lives.
    auto* desktop = new TFakeWallpaperSetter(QStringLiteral("Desktop"));
    auto* root = new TFakeWallpaperSetter(QStringLiteral("Root"));
    std::vector<std::unique_ptr<TWallpaperSetter>> setters;
    setters.emplace_back(desktop);
    setters.emplace_back(root);
    TCompositeWallpaperSetter composite(std::move(setters));

    QString error;
    EXPECT_TRUE(SetWallpaperAndWait(composite, QStringLiteral("/a.bmp"), &error));
    EXPECT_TRUE(error.isEmpty());

    desktop->FailWith = QStringLiteral("The bus is gone.");
    EXPECT_FALSE(SetWallpaperAndWait(composite, QStringLiteral("/b.bmp"), &error));
    EXPECT_EQ(error, QStringLiteral("Desktop: The bus is gone."));
    // The root setter got /b.bmp although the desktop setter before it failed: one failure must
    // not stop the others.
    EXPECT_EQ(root->Paths, (QStringList{QStringLiteral("/a.bmp"), QStringLiteral("/b.bmp")}));

    // Both run at once; the answer waits for the slower, and names failures in order.
    root->FailWith = QStringLiteral("No display.");
    // With Hold set, the desktop setter keeps its answer back until Answer() is called, which
    // makes it the slower of the two.
    desktop->Hold = true;
    QList<bool> answers;
    QObject::connect(&composite, &TWallpaperSetter::Finished, [&](bool ok, const QString& reason) {
        answers << ok;
        error = reason;
    });
    composite.SetWallpaper({{QString(), QRect(), QStringLiteral("/c.bmp"), QImage()}});
    // Checked straight after the call, while the desktop setter is still unanswered. A composite
    // that ran its setters one after another would have given root only two paths by now.
    EXPECT_EQ(root->Paths.size(), 3);
    EXPECT_TRUE(answers.isEmpty());
    desktop->Answer();
    // Comparing the whole list also proves that the composite answers once, not once for each
    // setter.
    EXPECT_EQ(answers, QList<bool>{false});
    // The order is that of the setters, not of their answers: Root finished first but is named
    // second.
    EXPECT_EQ(error, QStringLiteral("Desktop: The bus is gone. Root: No display."));
}

TEST(PlasmaScript, StringLiteralsCannotBreakOut) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("plain"), QStringLiteral("'plain'")},
        {QStringLiteral("it's"), QStringLiteral("'it\\'s'")},
        {QStringLiteral("a\\'b"), QStringLiteral("'a\\\\\\'b'")},
        {QStringLiteral("line\nbreak\r"), QStringLiteral("'line\\u000abreak\\u000d'")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("'\\u2028\\u2029'")},
        {QStringLiteral("\"double\" é"), QStringLiteral("'\"double\" é'")},
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(JavaScriptStringLiteral(text), literal) << text.toStdString();
}

TEST(PlasmaScript, PassesThroughTheRefreshLinkToTheFile) {
    // The path passes through two encodings in turn. The URI step turns the space into %20 but
    // leaves the apostrophe, which the string literal step then escapes with a backslash.
    const QString script =
        PlasmaWallpaperScript(QStringLiteral("/home/o'neil/My Pics/w.bmp"),
                              QStringLiteral("/home/o'neil/My Pics/.w-refresh.bmp"));
    EXPECT_TRUE(
        script.startsWith(QLatin1String("var url = 'file:///home/o\\'neil/My%20Pics/w.bmp';\n"
                                        "var refresh = 'file:///home/o\\'neil/My%20Pics/"
                                        ".w-refresh.bmp';\n")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QLatin1String("desktops()")));
    EXPECT_TRUE(script.contains(QLatin1String("d.wallpaperPlugin = 'org.kde.image';")));
    // The order of the two writes matters. The link goes first so that the value changes even when
    // url was already set, and the file goes last so that the configuration ends up naming the
    // real file.
    EXPECT_TRUE(script.contains(
        QLatin1String("d.writeConfig('Image', refresh);\n    d.writeConfig('Image', url);\n")));
}

TEST(PlasmaScript, EachScreensDesktopGetsItsMonitorsFile) {
    // A screen is recognised by its top left corner: the entry for the second monitor carries x
    // 1920, to be compared with what screenGeometry reports. The apostrophe in its file name
    // checks that this script escapes its strings as well.
    const QString script = PlasmaMonitorsScript(
        {{QPoint(0, 0), QStringLiteral("/d/w.bmp"), QStringLiteral("/d/.w-refresh.bmp")},
         {QPoint(1920, 0), QStringLiteral("/d/w-DP'1.bmp"), QStringLiteral("/d/.w-r.bmp")}});
    EXPECT_TRUE(script.contains(QLatin1String(
        "{x: 1920, y: 0, url: 'file:///d/w-DP\\'1.bmp', refresh: 'file:///d/.w-r.bmp'}")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QLatin1String("screenGeometry(d.screen)")));
    EXPECT_TRUE(script.contains(
        QLatin1String("d.writeConfig('Image', m.refresh);\n    d.writeConfig('Image', m.url);\n")));
}

TEST(RefreshLink, IsAHiddenLinkBesideTheFileThatFollowsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    const QString link = RefreshLinkPath(file);
    // The leading dot hides the link, and "-refresh" goes before the suffix, so the name still
    // ends in .bmp.
    EXPECT_EQ(link, dir.filePath(QStringLiteral(".Tapestrymix_Wallpaper-refresh.bmp")));

    // A stale plain file in the link's place is replaced; an existing good link is kept.
    QFile stale(link);
    // Opening for writing is enough to create the empty file that stands in the way.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QString error;
    ASSERT_TRUE(MakeRefreshLink(file, &error)) << error.toStdString();
    // The first call replaces the plain file, the second finds a link that is already right. The
    // wallpaper file itself does not exist yet, so making the link must not depend on its target
    // being there.
    ASSERT_TRUE(MakeRefreshLink(file, &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);

    // It shows whatever the file holds now, also after the file was replaced.
    QSaveFile save(file);
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    save.write("new");
    ASSERT_TRUE(save.commit());
    QFile read(link);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("new"));
}

TEST(LocalFileUri, PercentEncodesLikeGLib) {
    // A bare # or ? would end the path and start a fragment or query, and a bare % would look like
    // an escape, so each is encoded while slashes stay. Other letters are encoded as their UTF-8
    // bytes: é becomes %C3%A9.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/u/w.bmp"), QStringLiteral("file:///home/u/w.bmp")},
        {QStringLiteral("/a b/#1?%.bmp"), QStringLiteral("file:///a%20b/%231%3F%25.bmp")},
        {QStringLiteral("/été/w.bmp"), QStringLiteral("file:///%C3%A9t%C3%A9/w.bmp")},
    };
    for (const auto& [path, uri] : cases)
        EXPECT_EQ(LocalFileUri(path), uri);
}

TEST(GSettingsWallpaperSetter, WritesEachDesktopsKeys) {
    using F = TGSettingsWallpaperSetter::TFlavour;
    using S = TGSettingsWallpaperSetter;
    EXPECT_STREQ(S::SchemaId(F::Gnome), "org.gnome.desktop.background");
    // An ASSERT, because the lines below index the second key and must not run on a shorter list.
    ASSERT_EQ(S::Keys(F::Gnome).size(), 2);
    EXPECT_STREQ(S::Keys(F::Gnome)[1].Name, "picture-uri-dark");
    // Optional marks a key that a schema may lack, so its absence need not make the change fail.
    EXPECT_TRUE(S::Keys(F::Gnome)[1].Optional);
    EXPECT_STREQ(S::SchemaId(F::Cinnamon), "org.cinnamon.desktop.background");
    // value(0) gives a default entry when the list is empty, so a missing key fails the test
    // instead of crashing it.
    EXPECT_TRUE(S::Keys(F::Cinnamon).value(0).Uri);
    EXPECT_STREQ(S::SchemaId(F::Mate), "org.mate.background");
    EXPECT_STREQ(S::Keys(F::Mate).value(0).Name, "picture-filename");
    // MATE's key holds a plain file name, while the Cinnamon key above holds a URI. Mixing them up
    // would store a value the desktop cannot use.
    EXPECT_FALSE(S::Keys(F::Mate).value(0).Uri);
}

// A socket that takes connections and never answers, like a session bus that hangs.
bool ListenSilently(const QString& path) {
    // The descriptor is deliberately kept open after success, since closing it would end the
    // listening. It lasts until the process exits.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The >= leaves room for the zero byte that ends the path. The structure was zeroed above, so
    // copying the name alone leaves it terminated.
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Nothing calls accept: the kernel completes connections into the backlog by itself. A client
    // therefore connects without trouble and then waits for a reply that does not come.
    return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           ::listen(fd, 8) == 0;
}

// GIO picks its settings store once per process, so each case runs in a process of its own.
// A null value: the session bus is a socket that never answers.
[[noreturn]] void SetGnomeWallpaperAndExit(const char* variable, const char* value) {
    QTemporaryDir home; // nothing may reach the user's own settings
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // A default for the cases that vary the bus address. When the variable under test is
    // GSETTINGS_BACKEND itself, the qputenv below replaces it, so that case runs with "memory".
    // All of this has to come before the setter, because GIO reads its environment when first
    // used.
    qputenv("GSETTINGS_BACKEND", "dconf");
    const QString silent = home.filePath(QStringLiteral("bus"));
    if (!value && ListenSilently(silent))
        qputenv(variable, "unix:path=" + QFile::encodeName(silent));
    else
        qputenv(variable, value);
    // The limit of 300 ms keeps the hanging case short, and it is the "0.3 seconds" that the test
    // looks for in the message.
    TGSettingsWallpaperSetter setter(TGSettingsWallpaperSetter::TFlavour::Gnome, 300);
    QString error;
    const bool ok = SetWallpaperAndWait(setter, QStringLiteral("/tmp/w.bmp"), &error);
    // A death test sees only the exit code and what the child wrote to stderr, so the reason has
    // to be printed there to be matched.
    std::fprintf(stderr, "%s\n", qPrintable(error));
    home.remove(); // exit() skips the destructor
    // Code 3 means that the setter answered with a failure, 0 that it claimed success.
    std::exit(ok ? 0 : 3);
}

// The threadsafe style runs the test program anew for each EXPECT_EXIT, rather than continuing in
// a forked copy. Each child so starts with a GIO that has not yet chosen its store.
TEST(GSettingsWallpaperSetter, AStoreThatForgetsOrRefusesIsAFailure) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // GIO's fallback without dconf keeps values in memory only: that is no wallpaper change.
    EXPECT_EXIT(SetGnomeWallpaperAndExit("GSETTINGS_BACKEND", "memory"),
                ::testing::ExitedWithCode(3), "no lasting store");
    // dconf takes a value back when dconf-service cannot store it.
    EXPECT_EXIT(SetGnomeWallpaperAndExit("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"),
                ::testing::ExitedWithCode(3), "was not stored");
    // A hanging dconf is given up on at the time limit; its thread is left to end on its own.
    EXPECT_EXIT(SetGnomeWallpaperAndExit("DBUS_SESSION_BUS_ADDRESS", nullptr),
                ::testing::ExitedWithCode(3), "dconf did not store the setting within 0.3 seconds");
}

TEST(HelperPrograms, ArgumentsCarryThePathAsOneWord) {
    // Option and path are joined by "=" into one argument. As an argument of its own, a name that
    // starts with a dash could be taken for another option.
    EXPECT_EQ(TPcmanfmWallpaperSetter(TPcmanfmWallpaperSetter::TFlavour::Lxde)
                  .Arguments(QStringLiteral("-odd name.bmp")),
              QStringList{QStringLiteral("--set-wallpaper=-odd name.bmp")});
    EXPECT_EQ(TPcmanfmWallpaperSetter(TPcmanfmWallpaperSetter::TFlavour::Lxqt)
                  .Arguments(QStringLiteral("/w.bmp")),
              (QStringList{QStringLiteral("--set-wallpaper=/w.bmp"),
                           QStringLiteral("--wallpaper-mode=stretch")}));
    EXPECT_EQ(TPcmanfmWallpaperSetter(TPcmanfmWallpaperSetter::TFlavour::Lxqt).Program(),
              QStringLiteral("pcmanfm-qt"));
    EXPECT_EQ(TPcmanfmWallpaperSetter(TPcmanfmWallpaperSetter::TFlavour::Lxde).Program(),
              QStringLiteral("pcmanfm"));
    // The fourth argument has two layers of quotes: the double ones are for sway's parser, the
    // single ones for the word expansion after it.
    EXPECT_EQ(TSwayWallpaperSetter::Arguments(QStringLiteral("/w.bmp")),
              (QStringList{QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"),
                           QStringLiteral("\"'/w.bmp'\""), QStringLiteral("fill")}));
    // sway drops the double quotes; wordexp then sees a single-quoted word, in which $(...),
    // backquotes and single spaces are plain text. What has no safe form is refused.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/a b/$(rm -rf ~)`x`$HOME.bmp"),
         QStringLiteral("\"'/a b/$(rm -rf ~)`x`$HOME.bmp'\"")},
        {QStringLiteral("/o'neil.bmp"), QString()},
        {QStringLiteral("/say \"hi\".bmp"), QString()},
        {QStringLiteral("/back\\slash.bmp"), QString()},
        {QStringLiteral("/two  spaces.bmp"), QString()},
        {QStringLiteral("/tab\t.bmp"), QString()},
    };
    // An empty result means that the path is refused. Two spaces are refused while one is
    // accepted, so the check is about more than quote characters.
    for (const auto& [path, word] : cases)
        EXPECT_EQ(TSwayWallpaperSetter::QuotedPath(path), word) << path.toStdString();
    QString error;
    TSwayWallpaperSetter sway;
    // The refusal has to reach the caller as a failure that names the path.
    EXPECT_FALSE(SetWallpaperAndWait(sway, QStringLiteral("/o'neil.bmp"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("/o'neil.bmp"))) << error.toStdString();
}

// Several monitors: each output its own file where sway can be told the names safely.
TEST(HelperPrograms, SwayGivesEachOutputItsFile) {
    // Only the name and the path matter for the arguments, so the rectangle and the picture are
    // left null.
    const auto monitor = [](const char* name, const char* path) {
        return TScreenWallpaper{QLatin1String(name), QRect(), QLatin1String(path), QImage()};
    };
    // Both outputs go into one call, with ";" as a word of its own to separate the two sway
    // commands.
    EXPECT_EQ(TSwayWallpaperSetter::Arguments(
                  {monitor("eDP-1", "/a.bmp"), monitor("HDMI-A-1", "/b.bmp")}),
              (QStringList{"output", "eDP-1", "bg", "\"'/a.bmp'\"", "fill", ";", "output",
                           "HDMI-A-1", "bg", "\"'/b.bmp'\"", "fill"}));
    // In "x;exec y" the semicolon would end the output command and start another one. Such a name
    // is not quoted; instead the whole call falls back to "*" with the first monitor's file.
    EXPECT_EQ(TSwayWallpaperSetter::Arguments(
                  {monitor("eDP-1", "/a.bmp"), monitor("x;exec y", "/b.bmp")}),
              (QStringList{"output", "*", "bg", "\"'/a.bmp'\"", "fill"}))
        << "a name that is not plain: every output the primary's picture";
    // One path that cannot be quoted empties the whole list, although /a.bmp alone would have been
    // fine.
    EXPECT_EQ(
        TSwayWallpaperSetter::Arguments({monitor("eDP-1", "/a.bmp"), monitor("B", "/o'b.bmp")}),
        QStringList());
}

TEST(XfconfWallpaperSetter, APropertyNamesItsMonitor) {
    // The name is what stands between "monitor" and the next slash. An empty name and a path
    // without a monitor part both give an empty string, so callers cannot tell them apart.
    const std::pair<const char*, const char*> cases[] = {
        {"/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "HDMI-1"},
        {"/backdrop/screen0/monitor0/workspace3/last-image", "0"},
        {"/backdrop/screen0/monitor/workspace0/last-image", ""},
        {"/backdrop/screen0/last-image", ""},
    };
    for (const auto& [property, monitor] : cases)
        EXPECT_EQ(TXfconfWallpaperSetter::MonitorOf(QLatin1String(property)),
                  QLatin1String(monitor))
            << property;
    const QString a0 = "/backdrop/screen0/monitorA/workspace0/last-image";
    const QString a2 = "/backdrop/screen0/monitorA/workspace2/last-image";
    // The existing properties stay in front. B has none and gets one for each workspace seen, here
    // 0 and 2; A is already covered and is not repeated; "../x" contains a slash, which would
    // change the property's path, and is left out.
    EXPECT_EQ(TXfconfWallpaperSetter::WithMonitors({a0, a2}, {"A", "B", "../x"}),
              (QStringList{a0, a2, "/backdrop/screen0/monitorB/workspace0/last-image",
                           "/backdrop/screen0/monitorB/workspace2/last-image"}));
}

namespace {
// Starts the program and runs the event loop until it answers.
QPair<bool, QString> RunToAnswer(const QString& program, const QStringList& arguments,
                                 int timeoutMs = 10000) {
    THelperProgram helper;
    // An optional keeps "has not answered yet" apart from "answered with a failure".
    std::optional<QPair<bool, QString>> answer;
    // Connected before Start, so that an answer given during that call is not missed.
    QObject::connect(&helper, &THelperProgram::Finished,
                     [&](bool ok, const QString& error) { answer.emplace(ok, error); });
    helper.Start(program, arguments, timeoutMs);
    // This wait is longer than the helper's default limit of 10 seconds, so a hanging program is
    // reported by the helper itself. "no answer" then means that the helper failed to report at
    // all.
    RunEventsUntil([&] { return answer.has_value(); }, 30000);
    return answer.value_or(QPair<bool, QString>(false, QStringLiteral("no answer")));
}
} // namespace

TEST(HelperPrograms, ReportHowTheyFailed) {
    // Long output is cut to its first 400 characters and marked with three dots; the sentence's
    // own full stop follows.
    const QString lots = QString(400, QLatin1Char('x')) + QStringLiteral("...");
    const struct {
        const char* Program;
        QStringList Arguments;
        bool Ok;
        QString Error; // the whole reason, or its start where the system's words follow
        bool Whole;
    } cases[] = {
        {"true", {}, true, QString(), true},
        {"tapestrymix-no-such-program",
         {},
         false,
         QStringLiteral("Cannot start tapestrymix-no-such-program: "),
         false},
        {"sh",
         {"-c", "echo no desktop >&2; exit 3"},
         false,
         QStringLiteral("sh exited with code 3: no desktop."),
         true},
        {"sh", {"-c", "kill -SEGV $$"}, false, QStringLiteral("sh crashed."), true},
        // Megabytes of output are read and dropped; their start explains the failure.
        {"sh",
         {"-c", "head -c 20000000 /dev/zero | tr '\\0' x; exit 4"},
         false,
         QStringLiteral("sh exited with code 4: ") + lots + QLatin1Char('.'),
         true},
    };
    // The cases cover both streams: the "no desktop" text comes from stderr, the flood of x from
    // stdout. If the 20 million bytes were not read, the pipe would fill and the shell would block
    // until the time limit instead of exiting with 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const auto [ok, error] = RunToAnswer(QLatin1String(c.Program), c.Arguments);
        EXPECT_EQ(ok, c.Ok);
        if (c.Whole)
            EXPECT_EQ(error, c.Error);
        else
            EXPECT_TRUE(error.startsWith(c.Error)) << error.toStdString();
    }
}

TEST(HelperPrograms, OneThatHangsIsKilledAtTheTimeLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The shell writes down its own process id, and exec then turns it into sleep under that same
    // id. The id in the file is therefore the process the helper started, not a child of it.
    const auto [ok, error] = RunToAnswer(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("echo $$ >'%1'; exec sleep 60").arg(pidFile)}, 300);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("sh did not finish within 0.3 seconds."));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "it started";
    const pid_t pid = file.readAll().trimmed().toInt();
    // Text that is no number gives 0, and kill(0, 0) would address the test's own process group
    // and succeed, so the wait below could not end well.
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. A killed process that has
    // not been waited for still counts as existing, so this turns true only after it has been
    // reaped.
    EXPECT_TRUE(RunEventsUntil([pid] { return ::kill(pid, 0) != 0; })) << "killed and reaped";
}

TEST(XfconfWallpaperSetter, FindsEveryMonitorsAndWorkspacesImage) {
    const QStringList names = {
        QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/last-image"),
        QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/image-style"),
        QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace0/last-image"),
        QStringLiteral("/backdrop/single-workspace-mode"),
    };
    // Only names that end in last-image are kept, in their given order; image-style on the same
    // workspace is dropped.
    EXPECT_EQ(TXfconfWallpaperSetter::ImageProperties(names), (QStringList{names[0], names[2]}));
    // For a monitor without properties the path is made up with screen0 and workspace0. An empty
    // name and one with a slash are skipped, since neither can form a single monitor part of the
    // path.
    EXPECT_EQ(TXfconfWallpaperSetter::DefaultImageProperties(
                  {QStringLiteral("eDP-1"), QString(), QStringLiteral("bad/name")}),
              QStringList{QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace0/last-image")});
}

TEST(ServerImage, PacksPixelsInTheServersLayout) {
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    image.setPixel(1, 0, qRgb(0xff, 0x00, 0x80));
    image.setPixel(2, 0, qRgb(0x00, 0xff, 0x01));

    TServerPixelFormat lsb; // the common one: depth 24 in 32 bits, least significant byte first
    TServerImage packed = PackServerImage(image, lsb);
    // Three pixels of 4 bytes make 12, already a multiple of 32 bits, so no padding is added.
    EXPECT_EQ(packed.Stride, 12);
    // Only three bytes are compared, as the fourth is unused at depth 24. The pixel 0x123456 is
    // stored from its low end: 56, 34, 12.
    EXPECT_EQ(packed.Data.mid(0, 3), QByteArray("\x56\x34\x12", 3));
    EXPECT_EQ(packed.Data.mid(4, 3), QByteArray("\x80\x00\xff", 3));

    TServerPixelFormat msb = lsb;
    msb.MostSignificantByteFirst = true;
    packed = PackServerImage(image, msb);
    // The unused byte now comes first. The explicit length is needed because the leading zero
    // would otherwise end the string.
    EXPECT_EQ(packed.Data.mid(0, 4), QByteArray("\x00\x12\x34\x56", 4));

    TServerPixelFormat bgr = lsb;
    // With the masks swapped red sits in the lowest byte, so the same pixel comes out as 12, 34,
    // 56.
    std::swap(bgr.RedMask, bgr.BlueMask);
    packed = PackServerImage(image, bgr);
    EXPECT_EQ(packed.Data.mid(0, 3), QByteArray("\x12\x34\x56", 3));

    TServerPixelFormat rgb565{16, 16, 32, false, 0xf800, 0x07e0, 0x001f};
    packed = PackServerImage(image, rgb565);
    EXPECT_EQ(packed.Stride, 8); // 6 bytes of pixels padded to 32 bits
    // The low bits of each colour are dropped. For the first pixel 0x12, 0x34, 0x56 become 2, 13,
    // 10, and 2<<11 | 13<<5 | 10 is 0x11aa, stored as aa 11. The second gives 0xf810 and the third
    // 0x07e0, where blue 1 is lost.
    EXPECT_EQ(packed.Data.mid(0, 6), QByteArray("\xaa\x11\x10\xf8\xe0\x07", 6));

    // Zero masks leave no place for the colours. The format is reported as unsupported, and
    // packing answers with empty data, which callers have to check for.
    TServerPixelFormat eightBit{8, 8, 32, false, 0, 0, 0};
    EXPECT_FALSE(IsSupportedPixelFormat(eightBit));
    EXPECT_TRUE(PackServerImage(image, eightBit).Data.isEmpty());
}
