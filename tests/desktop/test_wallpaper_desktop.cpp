// The real wallpaper setters against a real X server, xfconfd and dconf on a private session
// bus (started by wallpaper_tests.sh).
#include "ScopedVariable.h"
#include "SetWallpaperAndWait.h"
#include "WallpaperSetter.h"
#include "gnome/GSettingsWallpaperSetter.h"
#include "kde/PlasmaWallpaperSetter.h"
#include "lxqt/PcmanfmWallpaperSetter.h"
#include "x11/RootPixmapWallpaperSetter.h"
#include "xfce/XfconfWallpaperSetter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {
// XCB allocates its replies with malloc and leaves them to the caller, so they must go back
// through free, not delete.
struct TFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T> using TReply = std::unique_ptr<T, TFree>;

// A picture no two runs confuse: colour bands plus a seed-dependent pattern.
QImage TestPicture(int width, int height, int seed) {
    // Each channel wraps at 256 and mixes position and seed differently, so a shifted, flipped or
    // older picture does not compare equal. Pixel (10, 4) with seed 1 has red 70 + 40 = 110, green
    // 20 + 1 = 21 and blue 10 ^ 4 ^ 31 = 17.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 40) & 0xff, (y * 5 + seed) & 0xff,
                                (x ^ y ^ (seed * 31)) & 0xff));
    return image;
}

// A test's own connection to the X server, to look at what the setter left behind.
class TRootWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The first null means the display named in DISPLAY. xcb_connect returns an object even on
        // failure, hence the check of its error state rather than of the pointer.
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_c), 0) << "no X display";
        // Points into the setup data that the connection owns, so it is valid until TearDown
        // disconnects.
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_width = m_screen->width_in_pixels;
        m_height = m_screen->height_in_pixels;
    }
    // Disconnecting also makes the server free the pixmaps a test created on this connection.
    void TearDown() override { xcb_disconnect(m_c); }

    QString SaveBmp(const QImage& image, const QString& name) {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE stands for a
    // failed request and the result serves for writing a property too.
    xcb_atom_t Atom(const char* name) {
        TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Asks for one 32-bit unit of type PIXMAP. A property that is absent or of another type gives
    // an empty value, so the length check turns both into XCB_NONE.
    xcb_pixmap_t PixmapProperty(const char* name) {
        TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_screen->root, Atom(name), XCB_ATOM_PIXMAP, 0, 1),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return XCB_NONE;
        return *static_cast<xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
    }

    // A geometry request works as the probe: the server answers it with an error once the id has
    // been freed. Taking the error here keeps it out of the connection's event queue, and it has
    // to be freed like a reply.
    bool Exists(xcb_drawable_t drawable) {
        xcb_generic_error_t* error = nullptr;
        TReply<xcb_get_geometry_reply_t> reply(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, drawable), &error));
        std::free(error);
        return reply != nullptr;
    }

    // The drawable's pixels as 0xRRGGBB (depth 24, 32 bits per pixel, as Xvfb gives them).
    QImage Pixels(xcb_drawable_t drawable) {
        // A pixmap smaller than the screen makes the server refuse the request, since the area
        // must lie inside it; the null image returned then matches no picture.
        TReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, m_width, m_height, ~0u),
            nullptr));
        if (!reply)
            return QImage();
        // The view borrows the reply's memory, which is freed on return, so the caller gets a deep
        // copy. The unused fourth byte of RGB32 does not count when images are compared.
        const QImage view(xcb_get_image_data(reply.get()), m_width, m_height, m_width * 4,
                          QImage::Format_RGB32);
        return view.copy();
    }

    // The picture repeated from the top left corner over the whole screen.
    QImage Tiled(const QImage& picture) {
        QImage expected(m_width, m_height, QImage::Format_RGB32);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                expected.setPixel(x, y, picture.pixel(x % picture.width(), y % picture.height()));
        return expected;
    }

    QTemporaryDir m_dir;
    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    int m_width = 0;
    int m_height = 0;
};

TEST_F(TRootWindowTest, ThePictureBecomesTheRootPixmapAndReplacesThePreviousOne) {
    // Shown from memory: no file is read.
    const QImage first = TestPicture(m_width, m_height, 1);
    // Nothing is saved under this name until the second half of the test, so a setter that opened
    // the file here would fail.
    const QString path = m_dir.filePath(QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    TRootPixmapWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(setter, {{QString(), QRect(), path, first}}, &error))
        << error.toStdString();

    // Both properties have to name the same pixmap. Reading the root window as well shows that it
    // was repainted, which changing the properties alone does not do.
    const xcb_pixmap_t firstPixmap = PixmapProperty("_XROOTPMAP_ID");
    ASSERT_NE(firstPixmap, xcb_pixmap_t(XCB_NONE));
    EXPECT_EQ(PixmapProperty("ESETROOT_PMAP_ID"), firstPixmap);
    EXPECT_EQ(Pixels(firstPixmap), first);
    EXPECT_EQ(Pixels(m_screen->root), first) << "the root window shows the new background";

    // The same file, rewritten: a new pixmap with the new pixels, and the old one is gone.
    const QImage second = TestPicture(m_width, m_height, 2);
    SaveBmp(second, QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    const xcb_pixmap_t secondPixmap = PixmapProperty("_XROOTPMAP_ID");
    EXPECT_NE(secondPixmap, firstPixmap);
    EXPECT_EQ(PixmapProperty("ESETROOT_PMAP_ID"), secondPixmap);
    EXPECT_FALSE(Exists(firstPixmap)) << "the previous wallpaper pixmap was freed";
    EXPECT_EQ(Pixels(secondPixmap), second);
    EXPECT_EQ(Pixels(m_screen->root), second);
}

TEST_F(TRootWindowTest, ASmallerPictureIsTiled) {
    const QImage picture = TestPicture(100, 70, 3);
    TRootPixmapWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(setter, SaveBmp(picture, QStringLiteral("small.bmp")), &error))
        << error.toStdString();
    EXPECT_EQ(Pixels(PixmapProperty("_XROOTPMAP_ID")), Tiled(picture));
}

TEST_F(TRootWindowTest, ALiveDesktopsPixmapIsLeftAloneAndOursIsStillFreed) {
    TRootPixmapWallpaperSetter setter;
    QString error;
    const QString path = SaveBmp(TestPicture(m_width, m_height, 4), QStringLiteral("w.bmp"));
    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    // Remembered because the id is about to disappear from _XROOTPMAP_ID, while ESETROOT_PMAP_ID
    // goes on naming it.
    const xcb_pixmap_t ours = PixmapProperty("_XROOTPMAP_ID");

    // A desktop (xfdesktop does this) shows its own live pixmap in _XROOTPMAP_ID only.
    const xcb_pixmap_t theirs = xcb_generate_id(m_c);
    // Created on the test's connection, which plays the desktop: killing the pixmap's owner would
    // break m_c, and the check of its error state would show it.
    xcb_create_pixmap(m_c, m_screen->root_depth, theirs, m_screen->root, 8, 8);
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, Atom("_XROOTPMAP_ID"),
                        XCB_ATOM_PIXMAP, 32, 1, &theirs);
    // XCB holds requests back in a buffer; without the flush the setter could read the old
    // property.
    xcb_flush(m_c);

    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    EXPECT_FALSE(Exists(ours)) << "no pixmap is left behind on each change";
    EXPECT_TRUE(Exists(theirs));
    EXPECT_EQ(xcb_connection_has_error(m_c), 0) << "the desktop was not killed";

    // Another program's pixmap named in both properties, but not ours: left alone too.
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, Atom("ESETROOT_PMAP_ID"),
                        XCB_ATOM_PIXMAP, 32, 1, &theirs);
    xcb_flush(m_c);
    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    EXPECT_TRUE(Exists(theirs));
    EXPECT_EQ(xcb_connection_has_error(m_c), 0);
}

TEST_F(TRootWindowTest, FailuresSayWhatWentWrong) {
    TRootPixmapWallpaperSetter setter;
    QString error;
    EXPECT_FALSE(
        SetWallpaperAndWait(setter, m_dir.filePath(QStringLiteral("missing.bmp")), &error));
    EXPECT_EQ(error, QStringLiteral("There is no picture to show."));

    // The picture is a good one here, so the display that cannot be opened is the one thing left
    // to fail.
    TRootPixmapWallpaperSetter nowhere(":97");
    EXPECT_FALSE(SetWallpaperAndWait(
        nowhere, SaveBmp(TestPicture(4, 4, 5), QStringLiteral("tiny.bmp")), &error));
    EXPECT_EQ(error, QStringLiteral("Cannot open the X display :97."));
}

// xfconfd, started by the session bus on the first call.
QDBusMessage XfconfCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"),
                                                       QStringLiteral("/org/xfce/Xfconf"),
                                                       QStringLiteral("org.xfce.Xfconf"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

class TXfconfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        // The tests talk to the same xfconfd, so what an earlier one stored is dropped first; the
        // true makes the reset cover everything below the root.
        XfconfCall(QStringLiteral("ResetProperty"),
                   {QStringLiteral("xfce4-desktop"), QStringLiteral("/"), true});
    }

    // SetProperty takes its value as a D-Bus variant, hence the QDBusVariant wrapper. A failed
    // assertion leaves this function, not the calling test.
    static void Set(const QString& property, const QVariant& value) {
        const QDBusMessage reply =
            XfconfCall(QStringLiteral("SetProperty"), {QStringLiteral("xfce4-desktop"), property,
                                                       QVariant::fromValue(QDBusVariant(value))});
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    static QVariant Get(const QString& property) {
        const QDBusMessage reply =
            XfconfCall(QStringLiteral("GetProperty"), {QStringLiteral("xfce4-desktop"), property});
        if (reply.type() == QDBusMessage::ErrorMessage)
            return QVariant();
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }

    QString Bmp() {
        const QString path = m_dir.filePath(QStringLiteral("Tapestrymix_Wallpaper.bmp"));
        EXPECT_TRUE(TestPicture(16, 16, 6).save(path, "BMP"));
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(TXfconfTest, EveryMonitorAndWorkspaceGetsTheFile) {
    // Two workspaces on one monitor and one on another, so the setter has to find the stored
    // properties and change them all. The image style is there to show that other settings are
    // left alone.
    const QString a0 = QStringLiteral("/backdrop/screen0/monitorVirtual-1/workspace0/last-image");
    const QString a1 = QStringLiteral("/backdrop/screen0/monitorVirtual-1/workspace1/last-image");
    const QString b0 = QStringLiteral("/backdrop/screen0/monitorHDMI-2/workspace0/last-image");
    const QString style =
        QStringLiteral("/backdrop/screen0/monitorVirtual-1/workspace0/image-style");
    Set(a0, QStringLiteral("/usr/share/old.png"));
    Set(a1, QStringLiteral("/usr/share/old.png"));
    Set(b0, QStringLiteral("/home/other.jpg"));
    Set(style, 5);

    const QString path = Bmp();
    TXfconfWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    for (const QString& property : {a0, a1, b0})
        EXPECT_EQ(Get(property).toString(), path) << property.toStdString();
    EXPECT_EQ(Get(style).toInt(), 5);
}

// The screen's centre pixel as 0xRRGGBB: what the desktop window shows there.
QRgb CentrePixel() {
    // Opens its own connection for every call. A failed request leaves 0, which is none of the
    // colours waited for, and the mask drops the byte that carries no colour.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    TReply<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          int16_t(screen->width_in_pixels / 2),
                                          int16_t(screen->height_in_pixels / 2), 1, 1, ~0u),
                            nullptr));
    QRgb pixel = 0;
    if (reply && xcb_get_image_data_length(reply.get()) >= 4)
        std::memcpy(&pixel, xcb_get_image_data(reply.get()), 4);
    xcb_disconnect(c);
    return pixel & 0xffffffu;
}

// Sleeps without handling Qt events, so it suits conditions that other processes bring about. The
// condition is asked again after the loop, so one met during the last sleep still counts; it must
// bear being called after it has succeeded.
bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(50);
    return done();
}

// True once a mapped window covers the whole screen: the desktop manager's window.
bool HasDesktopWindow() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    bool found = false;
    TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        // A window can vanish between the listing and the two questions about it; its replies are
        // then null and it is passed over.
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()) && !found; ++i) {
            TReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                c, xcb_get_window_attributes(c, children[i]), nullptr));
            TReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
            found = attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                    geometry->width == screen->width_in_pixels &&
                    geometry->height == screen->height_in_pixels;
        }
    }
    xcb_disconnect(c);
    return found;
}

// xfdesktop writes its defaults for the screen, the picture last, as it starts to watch each
// one; the picture set before that is read but not shown, so a wait for any of its settings
// races with it.
bool XfdesktopWatchesItsPicture() {
    const QDBusMessage reply =
        XfconfCall(QStringLiteral("GetAllProperties"),
                   {QStringLiteral("xfce4-desktop"), QStringLiteral("/backdrop")});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return false;
    QVariantMap properties;
    // The answer is a map from property path to value. A picture under any monitor and workspace
    // will do, as the fixture's SetUp emptied the channel before it started the program.
    qvariant_cast<QDBusArgument>(reply.arguments().value(0)) >> properties;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (it.key().endsWith(QLatin1String("/last-image")))
            return true;
    return false;
}

// One desktop to test. The setter comes from a factory because parameters are copied and a
// unique_ptr cannot be; the config pair is null for a desktop that needs no file.
struct TDesktopCase {
    const char* Name;
    const char* Program;
    const char* Argument;
    std::function<std::unique_ptr<TWallpaperSetter>()> MakeSetter;
    const char* ConfigFile; // under XDG_CONFIG_HOME, written before the start
    const char* Config;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TDesktopCase& c, std::ostream* out) {
    *out << c.Name;
}

// A real desktop manager shows the file, and shows it anew when the same file is rewritten
// and set again, whether it is written in place or replaced by a new file.
class TRealDesktopTest : public ::testing::TestWithParam<TDesktopCase> {
protected:
    // The order counts: the old picture settings go first, since their presence would later pass
    // for a started xfdesktop; then the configuration is written, and after that the program
    // starts and can read it.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        XfconfCall(QStringLiteral("ResetProperty"),
                   {QStringLiteral("xfce4-desktop"), QStringLiteral("/"), true});
        const TDesktopCase& desktop = GetParam();
        if (desktop.ConfigFile) {
            const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/') +
                                 QLatin1String(desktop.ConfigFile);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            // Closed at the end of this block, which flushes the text to the file before the
            // program starts.
            QFile config(file);
            ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
            config.write(desktop.Config);
        }
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QLatin1String(desktop.Program), {QLatin1String(desktop.Argument)});
        ASSERT_TRUE(m_process.waitForStarted()) << desktop.Program << " is not installed";
        // Ready once it follows changes of its settings: when its window shows, or for
        // xfdesktop, which shows nothing without a window manager until a setting changes,
        // once it has written the picture setting it watches.
        ASSERT_TRUE(
            WaitUntil([] { return HasDesktopWindow() || XfdesktopWatchesItsPicture(); }, 30000))
            << desktop.Program << " shows no desktop";
    }
    // Asks the program to end and kills it after 5 seconds. The wait for the window to go matters
    // to the next case, whose SetUp would otherwise take the dying desktop's window for its own.
    void TearDown() override {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        WaitUntil([] { return !HasDesktopWindow(); }, 5000);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

TEST_P(TRealDesktopTest, ShowsTheRewrittenFile) {
    const QString path = m_dir.filePath(QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    const auto setter = GetParam().MakeSetter();
    QString error;
    // The path stays the same in all steps, so a desktop that compares names alone would keep the
    // old picture. The colours differ, so no step can pass on the picture of the one before.
    const struct {
        QRgb Colour;
        bool Replace;
    } steps[] = {{0xd01020, false}, {0x1030e0, false}, {0x20c040, true}};
    for (const auto& step : steps) {
        // One flat colour makes the centre pixel independent of how the desktop scales the
        // picture.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(step.Colour);
        if (step.Replace) {
            // QSaveFile writes to a temporary file and renames it over the path on commit, so the
            // name then belongs to a different file.
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(picture.save(&file, "BMP"));
            ASSERT_TRUE(file.commit());
        } else {
            ASSERT_TRUE(picture.save(path, "BMP"));
        }
        ASSERT_TRUE(SetWallpaperAndWait(*setter, path, &error)) << error.toStdString();
        // The setter's success does not mean the desktop has repainted yet, so the screen is
        // polled for up to 10 seconds.
        EXPECT_TRUE(WaitUntil([&] { return CentrePixel() == step.Colour; }, 10000))
            << std::hex << "shows " << CentrePixel() << " instead of " << step.Colour;
    }
}

// Runs the test once for each desktop. The name becomes the test's suffix, as in
// ShowsTheRewrittenFile/XFCE, so it has to be unique and made of letters, digits or underscores.
// XFCE needs no file, as its settings live in xfconf, which SetUp resets.
INSTANTIATE_TEST_SUITE_P(
    Desktops, TRealDesktopTest,
    ::testing::Values(
        TDesktopCase{"XFCE", "xfdesktop", "--disable-wm-check",
                     [] { return std::make_unique<TXfconfWallpaperSetter>(); }, nullptr, nullptr},
        TDesktopCase{"LXQt", "pcmanfm-qt", "--desktop",
                     [] {
                         return std::make_unique<TPcmanfmWallpaperSetter>(
                             TPcmanfmWallpaperSetter::TFlavour::Lxqt);
                     },
                     "pcmanfm-qt/default/settings.conf", "[Desktop]\nWallpaperMode=stretch\n"},
        // Set to show no picture at all, it is told the mode too.
        TDesktopCase{"LXQtModeNone", "pcmanfm-qt", "--desktop",
                     [] {
                         return std::make_unique<TPcmanfmWallpaperSetter>(
                             TPcmanfmWallpaperSetter::TFlavour::Lxqt);
                     },
                     "pcmanfm-qt/default/settings.conf", "[Desktop]\nWallpaperMode=none\n"},
        TDesktopCase{"LXDE", "pcmanfm", "--desktop",
                     [] {
                         return std::make_unique<TPcmanfmWallpaperSetter>(
                             TPcmanfmWallpaperSetter::TFlavour::Lxde);
                     },
                     "pcmanfm/default/desktop-items-0.conf", "[*]\nwallpaper_mode=stretch\n"}),
    [](const ::testing::TestParamInfo<TDesktopCase>& param) { return param.param.Name; });

// The reset in SetUp leaves no last-image property to find, so the setter has to build the path
// itself from the screen's name as Qt reports it and workspace 0.
TEST_F(TXfconfTest, BeforeXfdesktopWroteAnythingEachScreenGetsItsFirstWorkspace) {
    const QString path = Bmp();
    TXfconfWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(setter, path, &error)) << error.toStdString();
    const QString name = QGuiApplication::primaryScreen()->name();
    EXPECT_EQ(Get(QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name))
                  .toString(),
              path);
}

TEST_F(TXfconfTest, AnXfceSessionSetsXfconfAndTheRootPixmap) {
    // Must be in place before CreateWallpaperSetter, which chooses by it. The name checked next
    // shows that two setters were joined; just the xfconf one is read back here.
    TScopedVariable desktop("XDG_CURRENT_DESKTOP", "XFCE");
    const auto setter = CreateWallpaperSetter();
    EXPECT_EQ(setter->Name(), QStringLiteral("XFCE + X11 root window"));
    const QString path = Bmp();
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(*setter, path, &error)) << error.toStdString();
    const QString name = QGuiApplication::primaryScreen()->name();
    EXPECT_EQ(Get(QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name))
                  .toString(),
              path);
}

// What another process reads back from the private dconf.
QString GSettingsGet(const char* schema, const char* key) {
    // gsettings prints a string in single quotes, which the expected values therefore include. If
    // the program fails, the result is empty and matches none of them.
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QLatin1String(schema), QLatin1String(key)});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(GSettingsWallpaper, GnomeAndMateKeysNameTheFileInDconf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space and the accented letter force percent-encoding: é is C3 A9 in UTF-8 and becomes
    // %C3%A9.
    const QString folder = dir.filePath(QStringLiteral("My Pictures é"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tapestrymix_Wallpaper.bmp");
    ASSERT_TRUE(TestPicture(8, 8, 7).save(path, "BMP"));
    const QString uri = QStringLiteral("'file://%1'")
                            .arg(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded().mid(7)));

    QString error;
    TGSettingsWallpaperSetter gnome(TGSettingsWallpaperSetter::TFlavour::Gnome);
    ASSERT_TRUE(SetWallpaperAndWait(gnome, path, &error)) << error.toStdString();
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-uri"), uri);
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-uri-dark"), uri);
    EXPECT_TRUE(uri.contains(QLatin1String("My%20Pictures%20%C3%A9"))) << uri.toStdString();

    TGSettingsWallpaperSetter mate(TGSettingsWallpaperSetter::TFlavour::Mate);
    ASSERT_TRUE(SetWallpaperAndWait(mate, path, &error)) << error.toStdString();
    // Unlike the two GNOME keys, this one holds the plain path, with its space and accent
    // unencoded.
    EXPECT_EQ(GSettingsGet("org.mate.background", "picture-filename"),
              QLatin1Char('\'') + path + QLatin1Char('\''));

    EXPECT_TRUE(
        QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/dconf/user")))
        << "written to the test's own dconf database";
}

// Several monitors: the whole desktop's picture, spanned across them; with one monitor again
// the style goes back to the desktop's default.
TEST(GSettingsWallpaper, SeveralMonitorsGetTheWholeDesktopSpanned) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString primary = dir.filePath(QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    const QString whole = dir.filePath(QStringLiteral("Tapestrymix_Wallpaper_Desktop.bmp"));
    ASSERT_TRUE(TestPicture(8, 8, 8).save(primary, "BMP"));
    ASSERT_TRUE(TestPicture(16, 8, 9).save(whole, "BMP"));
    TScreenWallpaper all{QString(), QRect(0, 0, 16, 8), whole, QImage()};
    all.WholeDesktop = true;
    // Two 8 x 8 monitors side by side make up the 16 x 8 whole. b.bmp is never written, so the
    // setter has to succeed without it; the entry marked WholeDesktop is the one it must use.
    const QList<TScreenWallpaper> monitors = {
        {QStringLiteral("A"), QRect(0, 0, 8, 8), primary, QImage()},
        {QStringLiteral("B"), QRect(8, 0, 8, 8), dir.filePath(QStringLiteral("b.bmp")), QImage()},
        all};
    TGSettingsWallpaperSetter gnome(TGSettingsWallpaperSetter::TFlavour::Gnome);
    EXPECT_TRUE(gnome.NeedsWholeDesktop());
    QString error;
    ASSERT_TRUE(SetWallpaperAndWait(gnome, monitors, &error)) << error.toStdString();
    EXPECT_TRUE(GSettingsGet("org.gnome.desktop.background", "picture-uri")
                    .contains(QLatin1String("Tapestrymix_Wallpaper_Desktop.bmp")));
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-options"), "'spanned'");
    // A single picture must also undo the spanned option, which dconf would otherwise keep.
    ASSERT_TRUE(SetWallpaperAndWait(gnome, primary, &error)) << error.toStdString();
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-options"), "'zoom'");
}

TEST(GSettingsWallpaper, AMissingSchemaIsReported) {
    // GLib ends the process when settings are opened for a schema that is not installed, so the
    // setter has to look the schema up first to be able to report it.
    TGSettingsWallpaperSetter cinnamon(TGSettingsWallpaperSetter::TFlavour::Cinnamon);
    QString error;
    EXPECT_FALSE(SetWallpaperAndWait(cinnamon, QStringLiteral("/tmp/w.bmp"), &error));
    EXPECT_EQ(error, QStringLiteral(
                         "The GSettings schema org.cinnamon.desktop.background is not installed."));
}

TEST(PlasmaWallpaper, NoPlasmaShellOnTheBusIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPlasmaWallpaperSetter plasma;
    QString error;
    EXPECT_FALSE(SetWallpaperAndWait(plasma, dir.filePath(QStringLiteral("w.bmp")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")))
        << error.toStdString();
}
} // namespace

int main(int argc, char** argv) {
    // The tests need a Qt application, for the screen names among other things, so it is built
    // before they run.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
