// The real wallpaper setters against a real X server, xfconfd and dconf on a private session
// bus (started by wallpaper_tests.sh).
#include "WallpaperSetter.h"
#include "gnome/GSettingsWallpaperSetter.h"
#include "kde/PlasmaWallpaperSetter.h"
#include "x11/RootPixmapWallpaperSetter.h"
#include "xfce/XfconfWallpaperSetter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {
struct TFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T> using TReply = std::unique_ptr<T, TFree>;

// A picture no two runs confuse: colour bands plus a seed-dependent pattern.
QImage TestPicture(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 40) & 0xff, (y * 5 + seed) & 0xff,
                                (x ^ y ^ (seed * 31)) & 0xff));
    return image;
}

class TScopedVariable {
public:
    TScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~TScopedVariable() {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// A test's own connection to the X server, to look at what the setter left behind.
class TRootWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_c), 0) << "no X display";
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_width = m_screen->width_in_pixels;
        m_height = m_screen->height_in_pixels;
    }
    void TearDown() override { xcb_disconnect(m_c); }

    QString SaveBmp(const QImage& image, const QString& name) {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    xcb_atom_t Atom(const char* name) {
        TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_pixmap_t PixmapProperty(const char* name) {
        TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_screen->root, Atom(name), XCB_ATOM_PIXMAP, 0, 1),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return XCB_NONE;
        return *static_cast<xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
    }

    bool Exists(xcb_drawable_t drawable) {
        xcb_generic_error_t* error = nullptr;
        TReply<xcb_get_geometry_reply_t> reply(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, drawable), &error));
        std::free(error);
        return reply != nullptr;
    }

    // The drawable's pixels as 0xRRGGBB (depth 24, 32 bits per pixel, as Xvfb gives them).
    QImage Pixels(xcb_drawable_t drawable) {
        TReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, m_width, m_height, ~0u),
            nullptr));
        if (!reply)
            return QImage();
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
    const QImage first = TestPicture(m_width, m_height, 1);
    const QString path = SaveBmp(first, QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    TRootPixmapWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(setter.SetWallpaper(path, &error)) << error.toStdString();

    const xcb_pixmap_t firstPixmap = PixmapProperty("_XROOTPMAP_ID");
    ASSERT_NE(firstPixmap, xcb_pixmap_t(XCB_NONE));
    EXPECT_EQ(PixmapProperty("ESETROOT_PMAP_ID"), firstPixmap);
    EXPECT_EQ(Pixels(firstPixmap), first);
    EXPECT_EQ(Pixels(m_screen->root), first) << "the root window shows the new background";

    // The same file, rewritten: a new pixmap with the new pixels, and the old one is gone.
    const QImage second = TestPicture(m_width, m_height, 2);
    SaveBmp(second, QStringLiteral("Tapestrymix_Wallpaper.bmp"));
    ASSERT_TRUE(setter.SetWallpaper(path, &error)) << error.toStdString();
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
    ASSERT_TRUE(setter.SetWallpaper(SaveBmp(picture, QStringLiteral("small.bmp")), &error))
        << error.toStdString();
    EXPECT_EQ(Pixels(PixmapProperty("_XROOTPMAP_ID")), Tiled(picture));
}

TEST_F(TRootWindowTest, APixmapThatALiveProgramPublishedAloneIsLeftAlone) {
    // Another program shows its own pixmap in _XROOTPMAP_ID only, without the ESETROOT claim.
    const xcb_pixmap_t theirs = xcb_generate_id(m_c);
    xcb_create_pixmap(m_c, m_screen->root_depth, theirs, m_screen->root, 8, 8);
    xcb_delete_property(m_c, m_screen->root, Atom("ESETROOT_PMAP_ID"));
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, Atom("_XROOTPMAP_ID"),
                        XCB_ATOM_PIXMAP, 32, 1, &theirs);
    xcb_flush(m_c);

    TRootPixmapWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(setter.SetWallpaper(
        SaveBmp(TestPicture(m_width, m_height, 4), QStringLiteral("w.bmp")), &error));
    EXPECT_NE(PixmapProperty("_XROOTPMAP_ID"), theirs);
    EXPECT_TRUE(Exists(theirs));
    EXPECT_EQ(xcb_connection_has_error(m_c), 0) << "the other program was not killed";
}

TEST_F(TRootWindowTest, FailuresSayWhatWentWrong) {
    TRootPixmapWallpaperSetter setter;
    QString error;
    const QString missing = m_dir.filePath(QStringLiteral("missing.bmp"));
    EXPECT_FALSE(setter.SetWallpaper(missing, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    TRootPixmapWallpaperSetter nowhere(":97");
    EXPECT_FALSE(
        nowhere.SetWallpaper(SaveBmp(TestPicture(4, 4, 5), QStringLiteral("tiny.bmp")), &error));
    EXPECT_EQ(error, QStringLiteral("Cannot open the X display :97."));
}

// xfconfd, started by the session bus on the first call.
class TXfconfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        Call(QStringLiteral("ResetProperty"),
             {QStringLiteral("xfce4-desktop"), QStringLiteral("/"), true});
    }

    static QDBusMessage Call(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
            QStringLiteral("org.xfce.Xfconf"), method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    static void Set(const QString& property, const QVariant& value) {
        const QDBusMessage reply =
            Call(QStringLiteral("SetProperty"), {QStringLiteral("xfce4-desktop"), property,
                                                 QVariant::fromValue(QDBusVariant(value))});
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    static QVariant Get(const QString& property) {
        const QDBusMessage reply =
            Call(QStringLiteral("GetProperty"), {QStringLiteral("xfce4-desktop"), property});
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

// Collects xfconfd's change notices of last-image properties, as xfdesktop receives them.
class TPropertyChanges : public QObject {
    Q_OBJECT
public:
    TPropertyChanges() {
        QDBusConnection::sessionBus().connect(
            QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
            QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyChanged"), this,
            SLOT(OnChanged(QString, QString, QDBusVariant)));
    }
    // xfconfd sends its notices after its replies: a marker, sent last, flushes older ones.
    bool Settle(const std::function<void(const QString&, const QVariant&)>& set) {
        set(Marker, QStringLiteral("settle"));
        return WaitFor([&] { return m_settled; });
    }
    bool WaitForCount(int count) {
        return WaitFor([&] { return Values.size() >= count; });
    }
    QStringList Values;

public slots:
    void OnChanged(const QString& channel, const QString& property, const QDBusVariant& value) {
        if (channel != QLatin1String("xfce4-desktop"))
            return;
        if (property == Marker) {
            m_settled = true;
            Values.clear();
        } else if (m_settled && property.endsWith(QLatin1String("/last-image"))) {
            Values << property + QLatin1Char('=') + value.variant().toString();
        }
    }

private:
    bool WaitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(3000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }

    const QString Marker = QStringLiteral("/tapestrymix-test/marker");
    bool m_settled = false;
};

TEST_F(TXfconfTest, EveryMonitorAndWorkspaceGetsTheFile) {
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
    ASSERT_TRUE(setter.SetWallpaper(path, &error)) << error.toStdString();
    for (const QString& property : {a0, a1, b0})
        EXPECT_EQ(Get(property).toString(), path) << property.toStdString();
    EXPECT_EQ(Get(style).toInt(), 5);

    // Again with the same path: xfdesktop sees a change, so it loads the rewritten file.
    TPropertyChanges changes;
    ASSERT_TRUE(changes.Settle(&Set));
    ASSERT_TRUE(setter.SetWallpaper(path, &error)) << error.toStdString();
    changes.WaitForCount(6);
    const QStringList expected = {b0 + QLatin1Char('='), b0 + QLatin1Char('=') + path,
                                  a0 + QLatin1Char('='), a0 + QLatin1Char('=') + path,
                                  a1 + QLatin1Char('='), a1 + QLatin1Char('=') + path};
    EXPECT_EQ(changes.Values.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(TXfconfTest, BeforeXfdesktopWroteAnythingEachScreenGetsItsFirstWorkspace) {
    const QString path = Bmp();
    TXfconfWallpaperSetter setter;
    QString error;
    ASSERT_TRUE(setter.SetWallpaper(path, &error)) << error.toStdString();
    const QString name = QGuiApplication::primaryScreen()->name();
    EXPECT_EQ(Get(QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name))
                  .toString(),
              path);
}

TEST_F(TXfconfTest, AnXfceSessionSetsXfconfAndTheRootPixmap) {
    TScopedVariable desktop("XDG_CURRENT_DESKTOP", "XFCE");
    const auto setter = CreateWallpaperSetter();
    EXPECT_EQ(setter->Name(), QStringLiteral("XFCE + X11 root window"));
    const QString path = Bmp();
    QString error;
    ASSERT_TRUE(setter->SetWallpaper(path, &error)) << error.toStdString();
    const QString name = QGuiApplication::primaryScreen()->name();
    EXPECT_EQ(Get(QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name))
                  .toString(),
              path);
}

// What another process reads back from the private dconf.
QString GSettingsGet(const char* schema, const char* key) {
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QLatin1String(schema), QLatin1String(key)});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(GSettingsWallpaper, GnomeAndMateKeysNameTheFileInDconf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("My Pictures é"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tapestrymix_Wallpaper.bmp");
    ASSERT_TRUE(TestPicture(8, 8, 7).save(path, "BMP"));
    const QString uri = QStringLiteral("'file://%1'")
                            .arg(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded().mid(7)));

    QString error;
    TGSettingsWallpaperSetter gnome(TGSettingsWallpaperSetter::TFlavour::Gnome);
    ASSERT_TRUE(gnome.SetWallpaper(path, &error)) << error.toStdString();
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-uri"), uri);
    EXPECT_EQ(GSettingsGet("org.gnome.desktop.background", "picture-uri-dark"), uri);
    EXPECT_TRUE(uri.contains(QLatin1String("My%20Pictures%20%C3%A9"))) << uri.toStdString();

    TGSettingsWallpaperSetter mate(TGSettingsWallpaperSetter::TFlavour::Mate);
    ASSERT_TRUE(mate.SetWallpaper(path, &error)) << error.toStdString();
    EXPECT_EQ(GSettingsGet("org.mate.background", "picture-filename"),
              QLatin1Char('\'') + path + QLatin1Char('\''));

    EXPECT_TRUE(
        QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/dconf/user")))
        << "written to the test's own dconf database";
}

TEST(GSettingsWallpaper, AMissingSchemaIsReported) {
    TGSettingsWallpaperSetter cinnamon(TGSettingsWallpaperSetter::TFlavour::Cinnamon);
    QString error;
    EXPECT_FALSE(cinnamon.SetWallpaper(QStringLiteral("/tmp/w.bmp"), &error));
    EXPECT_EQ(error, QStringLiteral(
                         "The GSettings schema org.cinnamon.desktop.background is not installed."));
}

TEST(PlasmaWallpaper, NoPlasmaShellOnTheBusIsReported) {
    TPlasmaWallpaperSetter plasma;
    QString error;
    EXPECT_FALSE(plasma.SetWallpaper(QStringLiteral("/tmp/w.bmp"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")))
        << error.toStdString();
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_wallpaper_desktop.moc"
