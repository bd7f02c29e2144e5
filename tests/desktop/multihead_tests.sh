#!/usr/bin/env bash
# The real program on a real X server with two monitors (the X.Org dummy driver): each mode's
# root window pixels per monitor, the calendar only on its monitor, a monitor unplugged and
# plugged in again, and XFCE's per-monitor settings with the real xfdesktop. Exits 77 (skipped)
# with the reason when such a server cannot start here.
# Usage: multihead_tests.sh PROGRAM XTOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TAPESTRYMIX_MULTIHEAD_INNER:-}" ]; then
    # A session bus of its own, whose services (xfconfd) keep their settings in a temporary home.
    top=$(mktemp -d /tmp/tapestrymix-multihead.XXXXXX)
    mkdir -p "$top/home" "$top/config" "$top/data" "$top/cache"
    HOME="$top/home" XDG_CONFIG_HOME="$top/config" XDG_DATA_HOME="$top/data" \
        XDG_CACHE_HOME="$top/cache" TAPESTRYMIX_MULTIHEAD_INNER=1 \
        dbus-run-session -- bash "$0" "$@"
    status=$?
    rm -rf "$top"
    exit $status
fi

source "$here/harness.sh" "$1" "$2"
source "$here/multihead.sh"
unset XDG_CURRENT_DESKTOP
if ! start_multihead "$WORK" 640x480 400x300+640+0; then
    echo "SKIP: $MULTIHEAD_SKIP"
    exit 77
fi
PIDS+=("$MULTIHEAD_PID")
export TAPESTRYMIX_WALLPAPER_BACKEND=x11

# Options: the mode, the calendar shown or not and its monitor; no change or broadcast of the
# program's own.
options() { # options MODE SHOW [CALENDAR_SCREEN]
    {
        printf '[Wallpaper]\r\nIsAutoChange=FALSE\r\nMultiScreen=%s\r\n' "$1"
        printf '[Calendar]\r\nShow=%s\r\n' "$2"
        [ -n "${3:-}" ] && printf 'CalendarScreen=%s\r\n' "$3"
        printf '[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n'
        directory_list_section
    } >"$INI"
}
solid() { convert -size 64x48 "xc:$2" "$PICTURES/$1.png"; }
bmp() { echo "$CASE/data/Tapestrymix/Tapestrymix_Wallpaper$1.bmp"; }
PRIMARY=(640x480+0+0 "") SECOND=(400x300+640+0 -DUMMY1)
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | awk '/# 0x/ { print $NF }'; }
# The root pixmap's part of a monitor equals that monitor's bitmap, pixel for pixel.
monitor_shows() { # monitor_shows GEOMETRY SUFFIX
    "$XTOOL" root-pixmap "$CASE/root.ppm" || return 1
    convert "$CASE/root.ppm" -crop "$1" +repage "$CASE/part.ppm" || return 1
    [ "$(compare -metric AE "$(bmp "$2")" "$CASE/part.ppm" null: 2>&1)" = 0 ]
}
both_shown() { monitor_shows "${PRIMARY[@]}" && monitor_shows "${SECOND[@]}"; }
colour_of() { convert "$1" -format '%[pixel:p{5,5}]' info: 2>/dev/null; }
colours() { identify -format '%k' "$1" 2>/dev/null; }
shown_count() { grep -c "Wallpaper shown through" "$CASE/log"; }
start() {
    run_app ShowOnStart
    wait_main_window 30
}
next_and_wait() { # waits for the root pixmap to change after "Next"
    local before
    before=$(root_pixmap)
    click_widget NextWallpaperLabel \
        && wait_for '[ "$(root_pixmap)" != "'"$before"'" ] && [ -f "$(bmp -DUMMY1)" ]' 15
}

# The same picture fitted to each monitor.
new_case
options Same FALSE
convert -size 300x200 gradient:orange-navy "$PICTURES/a.png"
start
if next_and_wait && [ "$(identify -format '%wx%h' "$(bmp "")")" = 640x480 ] \
    && [ "$(identify -format '%wx%h' "$(bmp -DUMMY1)")" = 400x300 ] && both_shown; then
    pass "Same: each monitor shows the picture fitted to its own size"
else
    fail "Same: each monitor shows the picture fitted to its own size"
fi
stop_app

# A picture for each monitor; "Next" gives both the pictures that follow.
new_case
options Each FALSE
solid a teal; solid b olive; solid c maroon; solid d navy
start
if next_and_wait && both_shown && [ "$(colour_of "$(bmp "")")" = "srgb(0,128,128)" ] \
    && [ "$(colour_of "$(bmp -DUMMY1)")" = "srgb(128,128,0)" ] \
    && next_and_wait && both_shown && [ "$(colour_of "$(bmp "")")" = "srgb(128,0,0)" ] \
    && [ "$(colour_of "$(bmp -DUMMY1)")" = "srgb(0,0,128)" ]; then
    pass "Each: every monitor its own picture, and Next moves them all on"
else
    fail "Each: every monitor its own picture, and Next moves them all on"
fi
stop_app

# One picture across both, cut along their places: each monitor shows its part of it.
new_case
options Span FALSE
convert -size 1040x480 gradient:red-blue -swirl 90 "$PICTURES/wide.png"
start
spans() {
    convert "$PICTURES/wide.png" -crop "$1" +repage "$CASE/cut.ppm" \
        && [ "$(compare -metric AE -fuzz 2% "$(bmp "$2")" "$CASE/cut.ppm" null: 2>&1)" = 0 ]
}
if next_and_wait && both_shown && spans "${PRIMARY[@]}" && spans "${SECOND[@]}"; then
    pass "Span: one picture runs across both monitors"
else
    fail "Span: one picture runs across both monitors"
fi
stop_app

# The calendar on the second monitor only; the session bus tells each monitor's picture.
new_case
options Same TRUE DUMMY1
solid a teal
start
pictures_property() {
    gdbus call --session --dest org.tapestrymix.Tapestrymix --object-path /org/tapestrymix/Tapestrymix \
        --method org.freedesktop.DBus.Properties.Get org.tapestrymix.Tapestrymix CurrentPictures
}
if next_and_wait && both_shown && [ "$(colours "$(bmp "")")" = 1 ] \
    && [ "$(colours "$(bmp -DUMMY1)")" -gt 1 ] \
    && [[ "$(pictures_property)" == *"'DUMMY0': '$PICTURES/a.png'"*"'DUMMY1': '$PICTURES/a.png'"* ]]
then
    pass "the calendar is painted on its monitor only, and CurrentPictures names both"
else
    fail "the calendar is painted on its monitor only, and CurrentPictures names both"
    pictures_property
fi

# Unplugged and plugged in again: the wallpaper follows by itself, once per change.
shown=$(shown_count)
xrandr --output DUMMY1 --off
if wait_for '[ ! -f "$(bmp -DUMMY1)" ]' 10 && wait_for '[ "$(shown_count)" -gt '"$shown"' ]' 10 \
    && [ "$(colours "$(bmp "")")" -gt 1 ]; then
    pass "an unplugged monitor's file goes and the calendar moves to the primary"
else
    fail "an unplugged monitor's file goes and the calendar moves to the primary"
fi
xrandr --output DUMMY1 --mode 400x300_tmx --pos 640x0
if wait_for '[ -f "$(bmp -DUMMY1)" ] && both_shown' 10 && [ "$(colours "$(bmp "")")" = 1 ] \
    && [ "$(shown_count)" = $((shown + 2)) ]; then
    pass "a monitor plugged in again gets its wallpaper, one build for each change"
else
    fail "a monitor plugged in again gets its wallpaper, one build for each change"
fi
stop_app

# XFCE: each monitor's own property names its own file, also the second monitor's, which
# xfdesktop did not write itself. (Without a window manager xfdesktop's window covers only the
# first monitor, so only there is what it shows looked at.)
new_case
options Each FALSE
solid a teal; solid b olive
xfdesktop --disable-wm-check >"$CASE/xfdesktop.log" 2>&1 &
XFDESKTOP=$!
PIDS+=("$XFDESKTOP")
property() { xfconf-query -c xfce4-desktop -p "/backdrop/screen0/monitor$1/workspace0/last-image" 2>/dev/null; }
# Ready once it watches its picture setting (it writes the first monitor's only).
wait_for '[ -n "$(property DUMMY0)" ]' 30
# The screen's pixel at (x, y) as the desktop shows it.
screen_pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}'; }
TAPESTRYMIX_WALLPAPER_BACKEND=xfce start
if click_widget NextWallpaperLabel && wait_for '[ "$(property DUMMY1)" = "$(bmp -DUMMY1)" ]' 15 \
    && [ "$(property DUMMY0)" = "$(bmp "")" ] \
    && wait_for '[ "$(screen_pixel 320 400)" = "#008080" ]' 15
then
    pass "XFCE: each monitor's property names its own file and xfdesktop shows it"
else
    fail "XFCE: each monitor's property names its own file and xfdesktop shows it"
    echo "    DUMMY0: $(property DUMMY0), DUMMY1: $(property DUMMY1)"
    echo "    shown: $(screen_pixel 320 400)"
fi
stop_app
kill -TERM "$XFDESKTOP" 2>/dev/null

finish
