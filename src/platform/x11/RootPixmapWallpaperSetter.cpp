/*
 * Draws the pictures into a pixmap for each X screen, makes it the root window's background and
 * names it in root properties for other programs. SetWallpaper() hands the monitors to Show(),
 * which opens a connection, finds the pixel format, builds the pixmap and calls Publish() for each
 * screen. The pixmaps belong to that connection, so its close-down mode is changed at the end if
 * at least one screen was published. Most requests are checked, and the first screen's failure is
 * the one reported.
 */
#include "RootPixmapWallpaperSetter.h"

#include "FailWith.h"
#include "ServerImage.h"
#include "XcbReply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace {
// A connection that failed to open must be disconnected too, so the deleter has no condition.
struct TDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

QString XError(const char* request, const xcb_generic_error_t* error) {
    return QStringLiteral("The X server refused %1 (error %2).")
        .arg(QLatin1String(request))
        .arg(error ? int(error->error_code) : -1);
}

// Sends a checked request and waits for its outcome; on failure explains it in *reason.
bool Check(xcb_connection_t* c, xcb_void_cookie_t cookie, const char* request, QString* reason) {
    // xcb_request_check() sends what is queued and waits for the server, so it costs a round trip.
    // Null means success.
    TXcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    if (!error)
        return true;
    *reason = XError(request, error.get());
    return false;
}

// The pixmap a root window property names, or none.
xcb_pixmap_t ReadPixmapProperty(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    // The length 1 counts units of four bytes, which is one pixmap id.
    TXcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
    // Any client can write these properties, so type, format and length are checked before the
    // bytes are taken as an id.
    if (!reply || reply->type != XCB_ATOM_PIXMAP || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4)
        return XCB_NONE;
    xcb_pixmap_t pixmap = XCB_NONE;
    std::memcpy(&pixmap, xcb_get_property_value(reply.get()), sizeof pixmap);
    return pixmap;
}

// A property may outlive its pixmap. Asking for the geometry tells: the server answers with an
// error when the id names nothing.
bool DrawableExists(xcb_connection_t* c, xcb_drawable_t drawable) {
    TXcbReply<xcb_generic_error_t> error;
    xcb_generic_error_t* raw = nullptr;
    TXcbReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), &raw));
    // The error is allocated by xcb and belongs to the caller; the holder frees it.
    error.reset(raw);
    return reply != nullptr;
}

// Fills in how the server lays out pixels at the root's depth. The size and padding come from the
// list of formats, the colour masks from the root's visual; false when either is not found.
bool FindPixelFormat(const xcb_setup_t* setup, const xcb_screen_t* screen,
                     TServerPixelFormat* format) {
    format->Depth = screen->root_depth;
    format->MostSignificantByteFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    bool found = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth) {
            format->BitsPerPixel = it.data->bits_per_pixel;
            format->ScanlinePad = it.data->scanline_pad;
            found = true;
        }
    if (!found)
        return false;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual) {
                format->RedMask = visual.data->red_mask;
                format->GreenMask = visual.data->green_mask;
                format->BlueMask = visual.data->blue_mask;
                return true;
            }
    return false;
}

// Uploads the packed rows in requests the server accepts (xcb does not split them), with the
// top left corner at (left, top).
bool PutImage(xcb_connection_t* c, xcb_drawable_t target, xcb_gcontext_t gc,
              const TServerImage& image, int width, int height, int depth, QString* reason,
              int left = 0, int top = 0) {
    // xcb gives the limit in units of four bytes.
    const uint32_t maxRequestBytes = xcb_get_maximum_request_length(c) * 4;
    const uint32_t headerBytes = 32;
    // With a limit of 262140 bytes and a stride of 7680, (262140 - 32) / 7680 gives 34 rows, so
    // 1080 rows take 32 requests, the last with 26. At least one row is sent, or the loop would
    // never advance.
    const int rowsPerRequest =
        std::max(1, int((maxRequestBytes - headerBytes) / uint32_t(image.Stride)));
    for (int y = 0; y < height; y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, height - y);
        const auto* data =
            reinterpret_cast<const uint8_t*>(image.Data.constData()) + qsizetype(y) * image.Stride;
        const xcb_void_cookie_t cookie =
            xcb_put_image_checked(c, XCB_IMAGE_FORMAT_Z_PIXMAP, target, gc, uint16_t(width),
                                  uint16_t(rows), int16_t(left), int16_t(top + y), 0,
                                  uint8_t(depth), uint32_t(rows * image.Stride), data);
        // Stops at the first refused band; the caller then frees the half-filled pixmap.
        if (!Check(c, cookie, "the picture's pixels", reason))
            return false;
    }
    return true;
}

// A pixmap of the root window's size holding the picture, tiled when it is smaller.
bool MakeRootPixmap(xcb_connection_t* c, const xcb_screen_t* screen, const QImage& picture,
                    const TServerImage& packed, xcb_pixmap_t* result, QString* reason) {
    const int depth = screen->root_depth;
    const uint16_t width = screen->width_in_pixels;
    const uint16_t height = screen->height_in_pixels;
    // The picture can go straight into the result only when the sizes match; otherwise it needs a
    // pixmap of its own to serve as the tile.
    const bool sameSize = picture.width() == width && picture.height() == height;

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (!Check(c, xcb_create_pixmap_checked(c, uint8_t(depth), pixmap, screen->root, width, height),
               "a pixmap of the screen's size", reason))
        return false;
    // When both names mean the same pixmap, the upload below fills the result directly.
    xcb_pixmap_t tile = pixmap;
    if (!sameSize) {
        tile = xcb_generate_id(c);
        if (!Check(c,
                   xcb_create_pixmap_checked(c, uint8_t(depth), tile, screen->root,
                                             uint16_t(picture.width()), uint16_t(picture.height())),
                   "a pixmap of the picture's size", reason)) {
            // The caller gets no id on failure, so the pixmap already made has to go here.
            xcb_free_pixmap(c, pixmap);
            return false;
        }
    }
    // One graphics context serves both pixmaps, because they share the root and depth.
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    bool ok = PutImage(c, tile, gc, packed, picture.width(), picture.height(), depth, reason);
    if (ok && !sameSize) {
        // The values must follow the bit order of the mask: fill style before tile. Tiling starts
        // at the top left corner, so a 1920x1080 picture on a 3840x1080 root shows twice side by
        // side.
        const uint32_t values[] = {XCB_FILL_STYLE_TILED, tile};
        xcb_change_gc(c, gc, XCB_GC_FILL_STYLE | XCB_GC_TILE, values);
        const xcb_rectangle_t all = {0, 0, width, height};
        ok = Check(c, xcb_poly_fill_rectangle_checked(c, pixmap, gc, 1, &all), "tiling the picture",
                   reason);
    }
    xcb_free_gc(c, gc);
    // Without the comparison the result itself would be freed when no separate tile was made.
    if (tile != pixmap)
        xcb_free_pixmap(c, tile);
    if (!ok) {
        xcb_free_pixmap(c, pixmap);
        return false;
    }
    *result = pixmap;
    return true;
}

// A pixmap of the root window's size with each monitor's picture at its place, black where no
// monitor is.
bool MakeMonitorsPixmap(xcb_connection_t* c, const xcb_screen_t* screen,
                        const TServerPixelFormat& format, const QList<TScreenWallpaper>& monitors,
                        xcb_pixmap_t* result, QString* reason) {
    const int depth = screen->root_depth;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (!Check(c,
               xcb_create_pixmap_checked(c, uint8_t(depth), pixmap, screen->root,
                                         screen->width_in_pixels, screen->height_in_pixels),
               "a pixmap of the screen's size", reason))
        return false;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t black = screen->black_pixel;
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &black);
    const xcb_rectangle_t all = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
    // A new pixmap's contents are undefined, so it is cleared before the pictures are placed.
    bool ok = Check(c, xcb_poly_fill_rectangle_checked(c, pixmap, gc, 1, &all),
                    "clearing the pixmap", reason);
    for (const TScreenWallpaper& monitor : monitors) {
        // A monitor at x -100 of size 1920x1080 on a 1920x1080 root gives a place at x 0, 1820
        // wide, and the copy below starts at x 100 of the picture.
        const QRect place = monitor.Geometry.intersected(QRect(0, 0, all.width, all.height));
        // After a failure the remaining monitors are passed over. One off the root or without a
        // picture is no failure and stays black.
        if (!ok || place.isEmpty() || monitor.Picture.isNull())
            continue;
        // Only what lies on the root window, and never more than the picture holds.
        const QImage shown =
            monitor.Picture.copy(QRect(place.topLeft() - monitor.Geometry.topLeft(), place.size()));
        // The cut-out has the size of its place, since copy() fills what lies beyond the picture
        // with zero pixels. It is packed anew because its stride differs from the whole picture's.
        ok = PutImage(c, pixmap, gc, PackServerImage(shown, format), shown.width(), shown.height(),
                      depth, reason, place.x(), place.y());
    }
    xcb_free_gc(c, gc);
    if (!ok) {
        xcb_free_pixmap(c, pixmap);
        return false;
    }
    *result = pixmap;
    return true;
}

// Publishes the pixmap the way other root-window setters expect. The previous one is freed
// when both properties name it (the common convention: its setter kept it for this), or
// when it is the one this program published and ESETROOT_PMAP_ID still names it: desktops
// such as xfdesktop put their own live pixmap in _XROOTPMAP_ID only, and without this rule
// every change would leave a screen-sized pixmap behind in the server.
bool Publish(xcb_connection_t* c, const xcb_screen_t* screen, xcb_pixmap_t pixmap,
             QString* reason) {
    // The atoms are fetched before the server is grabbed, to keep the grab short. If one is
    // missing, nothing has been changed yet.
    const xcb_atom_t rootAtom = InternAtom(c, "_XROOTPMAP_ID");
    const xcb_atom_t esetrootAtom = InternAtom(c, "ESETROOT_PMAP_ID");
    const xcb_atom_t ownAtom = InternAtom(c, "_TAPESTRYMIX_PMAP_ID");
    if (rootAtom == XCB_ATOM_NONE || esetrootAtom == XCB_ATOM_NONE || ownAtom == XCB_ATOM_NONE) {
        *reason = QStringLiteral("The X server gave no root pixmap atoms.");
        return false;
    }
    const xcb_window_t root = screen->root;
    // No other client may change the properties between reading the old ids and writing the new
    // one; otherwise a pixmap just published by someone else could be lost track of.
    xcb_grab_server(c);
    const xcb_pixmap_t oldRoot = ReadPixmapProperty(c, root, rootAtom);
    const xcb_pixmap_t oldEsetroot = ReadPixmapProperty(c, root, esetrootAtom);
    const xcb_pixmap_t oldOwn = ReadPixmapProperty(c, root, ownAtom);
    // With ESETROOT_PMAP_ID and the own property at A and _XROOTPMAP_ID at B, A is freed and B
    // left alone. The new id is excluded because a stale property could hold the same number, and
    // killing it would end this connection. Killing a client frees all it retained, so with
    // several screens the old pixmap of the next one may be gone already; hence the existence
    // test.
    if (oldEsetroot != XCB_NONE && oldEsetroot != pixmap &&
        (oldEsetroot == oldRoot || oldEsetroot == oldOwn) && DrawableExists(c, oldEsetroot))
        xcb_kill_client(c, oldEsetroot);
    // The background is set before the window is cleared, as clearing paints with the current
    // background. Width and height 0 reach to the window's edge.
    const xcb_void_cookie_t cookies[] = {
        xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, rootAtom, XCB_ATOM_PIXMAP, 32,
                                    1, &pixmap),
        xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, esetrootAtom, XCB_ATOM_PIXMAP,
                                    32, 1, &pixmap),
        xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, ownAtom, XCB_ATOM_PIXMAP, 32, 1,
                                    &pixmap),
        xcb_change_window_attributes_checked(c, root, XCB_CW_BACK_PIXMAP, &pixmap),
        xcb_clear_area_checked(c, 0, root, 0, 0, 0, 0),
    };
    // Queued before the first Check(), so the server is not held while the outcomes are awaited.
    xcb_ungrab_server(c);
    // Same order as the cookies, which share the index.
    const char* requests[] = {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID", "_TAPESTRYMIX_PMAP_ID",
                              "the root background", "clearing the root window"};
    bool ok = true;
    // Check() stands left of the && so that each cookie is checked even after a failure. If
    // several fail, the reason is the last one's.
    for (size_t i = 0; i < std::size(cookies); ++i)
        ok = Check(c, cookies[i], requests[i], reason) && ok;
    return ok;
}
} // namespace

void TRootPixmapWallpaperSetter::SetWallpaper(const QList<TScreenWallpaper>& wallpapers) {
    QString error;
    const bool ok = Show(MonitorWallpapers(wallpapers), &error);
    emit Finished(ok, error);
}

bool TRootPixmapWallpaperSetter::Show(const QList<TScreenWallpaper>& monitors, QString* error) {
    // The first monitor's picture has to exist even when there are several; a null one further on
    // merely leaves its place black.
    const QImage picture = monitors.value(0).Picture;
    if (picture.isNull())
        return FailWith(error, QStringLiteral("There is no picture to show."));
    // Pixmap sizes travel as 16-bit numbers, and coordinates as signed ones, up to 32767.
    if (picture.width() > 0x7fff || picture.height() > 0x7fff)
        return FailWith(error, QStringLiteral("The picture is too large for an X pixmap."));

    // A connection of its own: its close-down mode keeps the pixmap after the program ends,
    // which must never apply to the toolkit's windows.
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, TDisconnect> connection(
        xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber));
    xcb_connection_t* c = connection.get();
    // xcb_connect() does not return null on failure but a connection in an error state.
    if (xcb_connection_has_error(c))
        return FailWith(error,
                        QStringLiteral("Cannot open the X display %1.")
                            .arg(QString::fromLocal8Bit(m_displayName.isEmpty() ? qgetenv("DISPLAY")
                                                                                : m_displayName)));
    // Belongs to the connection and must not be freed.
    const xcb_setup_t* setup = xcb_get_setup(c);
    QString firstFailure;
    int published = 0;
    // Covers each X screen of the display, not each monitor: monitors joined into one desktop
    // share a root window.
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* screen = it.data;
        QString reason;
        TServerPixelFormat format;
        xcb_pixmap_t pixmap = XCB_NONE;
        if (!FindPixelFormat(setup, screen, &format) || !IsSupportedPixelFormat(format))
            reason = QStringLiteral("The root window's depth %1 is not supported.")
                         .arg(int(screen->root_depth));
        // One monitor: its picture, tiled over a larger root window as ever.
        else if ((monitors.size() > 1
                      ? MakeMonitorsPixmap(c, screen, format, monitors, &pixmap, &reason)
                      : MakeRootPixmap(c, screen, picture, PackServerImage(picture, format),
                                       &pixmap, &reason)) &&
                 Publish(c, screen, pixmap, &reason))
            ++published;
        // A failed screen does not stop the others; the first reason is kept for the caller.
        if (!reason.isEmpty() && firstFailure.isEmpty())
            firstFailure = reason;
    }
    // Keeps what was published even when another screen failed: the properties name it.
    QString reason;
    // By default the server frees a client's pixmaps on disconnect, leaving the properties naming
    // nothing. If no screen was published, that default stays and clears away what was made.
    if (published > 0 &&
        !Check(c, xcb_set_close_down_mode_checked(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT),
               "keeping the pixmap", &reason) &&
        firstFailure.isEmpty())
        firstFailure = reason;
    // One failed screen makes the whole call fail, even though the others already show the
    // picture.
    if (!firstFailure.isEmpty())
        return FailWith(error, firstFailure);
    if (error)
        error->clear();
    return true;
}
