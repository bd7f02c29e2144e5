#!/usr/bin/env bash
# The wallpaper built by the real program reaches the X server: after "Next" the root window's
# pixmap holds exactly the pixels of the wallpaper bitmap, at the screen's size.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display
export TAPESTRYMIX_WALLPAPER_BACKEND=x11

click_next() { click_widget NextWallpaperLabel; }
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | awk '/# 0x/ { print $NF }'; }
# The pixels of the root pixmap equal those of the wallpaper bitmap.
root_shows_bitmap() {
    "$XTOOL" root-pixmap "$CASE/root.ppm" \
        && [ "$(compare -metric AE "$BMP" "$CASE/root.ppm" null: 2>&1)" = "0" ]
}

new_case
convert -size 900x500 gradient:orange-navy -quality 90 "$PICTURES/a.jpg"
printf 'not a picture' >"$PICTURES/b.jpg"
BMP="$CASE/data/Tapestrymix/Tapestrymix_Wallpaper.bmp"
run_app ShowOnStart
wait_main_window
before=$(root_pixmap)
click_next
if wait_for '[ -f "$BMP" ] && [ -n "$(root_pixmap)" ] && [ "$(root_pixmap)" != "$before" ]' 15 \
    && [ "$(identify -format '%w x %h' "$BMP")" = "1280 x 800" ] && root_shows_bitmap; then
    pass "after Next the root pixmap holds the wallpaper bitmap's pixels"
else
    fail "after Next the root pixmap holds the wallpaper bitmap's pixels"
fi

# A panel reserving the top of the screen: the work area shrinks, and the calendar is repainted
# inside it on the kept picture.
shown=$(root_pixmap)
stored=$(md5sum <"$BMP")
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,100,1280,700
if wait_for '[ "$(root_pixmap)" != "$shown" ] && [ "$(md5sum <"$BMP")" != "$stored" ]' 10 \
    && root_shows_bitmap; then
    pass "a smaller work area repaints the wallpaper"
else
    fail "a smaller work area repaints the wallpaper"
fi

# The next picture cannot be loaded: the wallpaper stays as it was. The label naming it shows
# that "Next" was handled, the failed load with it.
shown=$(root_pixmap)
stored=$(md5sum <"$BMP")
click_next
if wait_probe LastPictureLabel 'b\.jpg' && app_running && [ "$(root_pixmap)" = "$shown" ] \
    && [ "$(md5sum <"$BMP")" = "$stored" ]; then
    pass "a picture that does not load leaves the wallpaper alone"
else
    fail "a picture that does not load leaves the wallpaper alone"
fi
stop_app

finish
