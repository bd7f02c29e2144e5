#!/usr/bin/env bash
# The program on its own: global hot keys, scheduled changes, the midnight redraw, the
# broadcast on the session bus and the remote control, on a real X server.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display
export TZ=UTC

OBJECT=/org/tapestrymix/Tapestrymix
INTERFACE=org.tapestrymix.Tapestrymix
current_picture() {
    dbus-send --session --print-reply=literal --reply-timeout=2000 \
        --dest=org.tapestrymix.Tapestrymix "$OBJECT" org.freedesktop.DBus.Properties.Get \
        "string:$INTERFACE" string:CurrentPicture 2>/dev/null | sed 's/^ *variant *//; s/^ *//'
}
remote() { gdbus call --session --dest org.tapestrymix.Tapestrymix --object-path "$OBJECT" \
    --method "$INTERFACE.$1" >/dev/null 2>&1; }
# Now as the options file counts time: days since 30 December 1899, UTC here.
days_ago() { awk -v s="$(date +%s)" -v ago="$1" 'BEGIN { printf "%.8f", (s - ago) / 86400 + 25569 }'; }
pictures() { for p in "$@"; do convert -size 64x48 xc:teal "$PICTURES/$p.png"; done; }
# Options: the Main and Wallpaper lines given, broadcasting off unless told.
options() { # options MAIN WALLPAPER [EXTRA]
    {
        printf '[Main]\r\n%s[Wallpaper]\r\n%s' "$1" "$2"
        printf '%s' "${3:-[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n}"
        directory_list_section
    } | sed 's/\\r\\n/\r\n/g' >"$INI"
}
key() { xdotool key "$@"; }

# Ctrl+Shift and Ctrl+Alt with the stored letter, with Caps Lock and Num Lock too, and a new
# letter at once.
new_case
pictures a b c d
options 'Hotkey=k\r\n' "IsAutoChange=FALSE\r\nLastFileTitle=$PICTURES/a.png\r\n"
run_app ShowOnStart
if wait_main_window && wait_for 'logged "Hot keys with K Ctrl+Shift Ctrl+Alt taken"' 10 \
    && key ctrl+shift+k && wait_for '[ "$(current_picture)" = "$PICTURES/b.png" ]' 10 \
    && key ctrl+alt+k && wait_for '[ "$(current_picture)" = "$PICTURES/a.png" ]' 10; then
    pass "Ctrl+Shift+K shows the next picture, Ctrl+Alt+K the previous one"
else
    fail "Ctrl+Shift+K shows the next picture, Ctrl+Alt+K the previous one"
fi
if key Caps_Lock && key ctrl+shift+k && wait_for '[ "$(current_picture)" = "$PICTURES/b.png" ]' 10 \
    && key Caps_Lock Num_Lock && key ctrl+shift+k \
    && wait_for '[ "$(current_picture)" = "$PICTURES/c.png" ]' 10 && key Num_Lock; then
    pass "the hot keys work with Caps Lock and Num Lock on"
else
    fail "the hot keys work with Caps Lock and Num Lock on"
fi
# The General page, then Q in the letter list. Ctrl+Alt+K, if it still worked, would step back
# before Ctrl+Shift+Q steps on, so the picture after the next one shows only when K is free.
if show_page GeneralTabSheet && click_widget HotkeyComboBox && key q Return \
    && wait_for 'logged "Hot keys with Q Ctrl+Shift Ctrl+Alt taken"' 10 \
    && key ctrl+alt+k ctrl+shift+q \
    && wait_for '[ "$(current_picture)" = "$PICTURES/d.png" ]' 10; then
    pass "another letter takes over at once and K is given back"
else
    fail "another letter takes over at once and K is given back ($(current_picture))"
fi
check "another client can take Ctrl+Shift+K once it is given back" "$XTOOL" grab-key k
# A new layout puts Q on another key (AZERTY): the program grabs that key instead.
if setxkbmap fr && wait_for 'logged "Keyboard mapping changed"' 10 \
    && key ctrl+shift+q && wait_for '[ "$(current_picture)" = "$PICTURES/a.png" ]' 10; then
    pass "after a layout change the key that now gives the letter is the hot key"
else
    fail "after a layout change the key that now gives the letter is the hot key ($(current_picture))"
fi
setxkbmap us
stop_app

# The stored last change is older than the interval: the first tick changes the picture.
new_case
pictures a b
options '' "AutoChangeInterval=1 hour\r\nLastAutoChangeTime=$(days_ago 3601)\r\nLastFileTitle=$PICTURES/a.png\r\n"
run_app
if wait_for 'logged "Tick: change true, redraw true"' 15 \
    && [ "$(current_picture)" = "$PICTURES/b.png" ]; then
    pass "a change older than the interval is made at the first tick"
else
    fail "a change older than the interval is made at the first tick"
fi
stop_app

# Younger than the interval: the first tick redraws the never painted calendar, nothing else.
new_case
pictures a b
options '' "AutoChangeInterval=1 hour\r\nLastAutoChangeTime=$(days_ago 600)\r\nLastFileTitle=$PICTURES/a.png\r\n"
run_app
if wait_for 'logged "Tick: change false, redraw true"' 15 && ! logged "Tick: change true" \
    && [ "$(current_picture)" = "$PICTURES/a.png" ]; then
    pass "no change while the stored one is younger than the interval"
else
    fail "no change while the stored one is younger than the interval"
fi
stop_app

# Started a few seconds before midnight: the calendar painted at noon that day is repainted for
# the new day, on the same picture (a change falls due only at 00:45).
new_case
pictures a b
options '' 'LastAutoChangeTime=45418.99\r\nLastFileTitle='"$PICTURES"'/a.png\r\n' \
    '[Calendar]\r\nLastRedrawTime=45418.5\r\n[BroadcastWallpaperChange]\r\nIsAutoChange=FALSE\r\n'
# faketime's library preloaded into the program itself, so that APP_PID is the program; the
# sanitizer's runtime then no longer comes first, which it is told to accept.
LD_PRELOAD=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 | head -n1) FAKETIME="@2024-05-06 23:59:50" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    run_app
wait_for 'logged "Tick: change false, redraw true"' 30
redrawn=$?
stop_app
if [ "$redrawn" -eq 0 ] && grep -qE $'^LastRedrawTime=45419(\\.0|\r)' "$INI" \
    && grep -q "^LastFileTitle=$PICTURES/a.png"$'\r$' "$INI" && ! logged "Tick: change true"; then
    pass "after midnight the calendar is redrawn for the new day without a change"
else
    fail "after midnight the calendar is redrawn for the new day without a change"
    grep -a 'Last' "$INI" | sed 's/^/    | /'
fi

# A scheduled broadcast reaches a listener with the path the store holds; the end empties it.
new_case
pictures a b
options '' 'IsAutoChange=FALSE\r\n' '[BroadcastWallpaperChange]\r\nIsAutoChange=TRUE\r\n'
STORE="$CASE/config/Tapestrymix.conf"
dbus-monitor --session "type='signal',interface='$INTERFACE',member='BroadcastWallpaperChange'" \
    >"$CASE/monitor" 2>&1 &
PIDS+=($!)
wait_for '[ -s "$CASE/monitor" ]' 10
run_app
# The monitor also prints the bus's own signals to it: only the broadcast's argument counts.
heard() {
    awk '/member=BroadcastWallpaperChange/ { getline; sub(/^ *string "/, ""); sub(/"$/, ""); last = $0 }
         END { print last }' "$CASE/monitor"
}
if wait_for '[ -n "$(heard)" ]' 15 && [[ "$(heard)" == "$PICTURES"/[ab].png ]] \
    && grep -qx "BroadcastWallpaperChange=$(heard)" "$STORE"; then
    pass "a listener on the session bus hears the broadcast picture that the store holds"
else
    fail "a listener on the session bus hears the broadcast picture that the store holds"
    sed 's/^/    | /' "$CASE/monitor" "$STORE"
fi
stop_app
check "the program's end empties the broadcast store" grep -qx 'BroadcastWallpaperChange=' "$STORE"

# The remote control does what the labels do, and shows the window.
new_case
pictures a b c
options '' "IsAutoChange=FALSE\r\nLastFileTitle=$PICTURES/a.png\r\n"
run_app
if wait_for '[ "$(current_picture)" = "$PICTURES/a.png" ]' 15 && remote Next \
    && [ "$(current_picture)" = "$PICTURES/b.png" ] && remote Previous \
    && [ "$(current_picture)" = "$PICTURES/a.png" ] && remote Redraw && remote ShowWindow \
    && wait_main_window; then
    pass "Next, Previous, Redraw and ShowWindow over the session bus"
else
    fail "Next, Previous, Redraw and ShowWindow over the session bus"
fi
stop_app

# Help hands the guide beside the program, made from the README's sections for users, to the
# desktop's opener (a stand-in xdg-open that writes down what it was given).
new_case
GUIDE="$(dirname "$PROGRAM_BUILT")/Help.html"
cp "$GUIDE" "$CASE/app/Help.html"
mkdir -p "$CASE/bin"
cat >"$CASE/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$CASE/opened.part" && mv "$CASE/opened.part" "$CASE/opened"
EOF
chmod +x "$CASE/bin/xdg-open"
PATH="$CASE/bin:$PATH" run_app ShowOnStart
if grep -q '<h2>Calendar</h2>' "$GUIDE" && ! grep -q 'Set up, run and test' "$GUIDE" \
    && wait_main_window && click_widget HelpLabel && wait_for '[ -s "$CASE/opened" ]' 15 \
    && [ "$(cat "$CASE/opened")" = "file://$CASE/app/Help.html" ]; then
    pass "Help opens the user guide beside the program with the desktop's opener"
else
    fail "Help opens the user guide beside the program with the desktop's opener"
fi
stop_app

finish
