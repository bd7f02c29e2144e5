#!/usr/bin/env bash
# The wallpaper built by the real program reaches the X server: after "Next" the root window's
# pixmap holds exactly the pixels of the wallpaper bitmap, at the screen's size. A desktop that
# does not answer leaves the window working.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display
export TAPESTRYMIX_WALLPAPER_BACKEND=x11

click_next() { click_widget NextWallpaperLabel; }
# The scheduler leaves the pictures to the test: no change or broadcast of its own.
manual_options() {
    { printf '[Wallpaper]\r\nIsAutoChange=FALSE\r\n[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n'
      directory_list_section; } >"$INI"
}
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | awk '/# 0x/ { print $NF }'; }
# The pixels of the root pixmap equal those of the wallpaper bitmap.
root_shows_bitmap() {
    "$XTOOL" root-pixmap "$CASE/root.ppm" \
        && [ "$(compare -metric AE "$BMP" "$CASE/root.ppm" null: 2>&1)" = "0" ]
}

new_case
manual_options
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

# A desktop helper that never answers (pcmanfm while no "pcmanfm --desktop" runs): the window
# goes on working while it hangs, and at the time limit the helper is killed and the failure
# shown. Each pcmanfm started writes its process id into a file.
new_case
manual_options
convert -size 300x200 xc:teal "$PICTURES/a.png"
convert -size 300x200 xc:olive "$PICTURES/c.png"
mkdir "$CASE/bin"
printf '#!/bin/sh\necho $$ >>"%s"\nexec sleep 60\n' "$CASE/pcmanfm.pids" >"$CASE/bin/pcmanfm"
chmod +x "$CASE/bin/pcmanfm"
first_hangs() { [ -s "$CASE/pcmanfm.pids" ] && kill -0 "$(head -n1 "$CASE/pcmanfm.pids")"; }
all_ended() {
    local pid
    while read -r pid; do kill -0 "$pid" 2>/dev/null && return 1; done <"$CASE/pcmanfm.pids"
    return 0
}
TAPESTRYMIX_WALLPAPER_BACKEND=lxde PATH="$CASE/bin:$PATH" run_app ShowOnStart
wait_main_window
click_next
if wait_for first_hangs 10 && click_next && wait_probe LastPictureLabel 'c\.png' 5 \
    && first_hangs && logged "it joins the next build"; then
    pass "while a desktop helper hangs the window goes on working"
else
    fail "while a desktop helper hangs the window goes on working"
fi
if wait_for '[ -n "$(error_window)" ]' 15 \
    && logged "pcmanfm did not finish within 5 seconds. Is \"pcmanfm --desktop\" running?" \
    && ! first_hangs; then
    pass "a helper that hangs is killed at the time limit and the failure shown"
else
    fail "a helper that hangs is killed at the time limit and the failure shown"
fi
close_window "$(error_window)"
stop_app
check "the program ends the helpers it started" wait_for all_ended 5

finish
