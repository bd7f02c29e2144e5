#!/usr/bin/env bash
# The command line: help and version without a display or bus, mistakes, and each request to a
# running program over the session bus; with no program running nothing starts and no file is
# made.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display

# The case's program as a user would call it from a terminal: standard output to $OUT,
# standard error to $ERR (outside the case), the exit status returned.
OUT=$WORK/out
ERR=$WORK/err
call() {
    HOME="$CASE/home" XDG_CONFIG_HOME="$CASE/config" XDG_DATA_HOME="$CASE/data" \
        XDG_RUNTIME_DIR="$CASE/runtime" timeout 60 "$APP" "$@" >"$OUT" 2>"$ERR"
}
# Every file and folder of the case with its size and time, so that a call that wrote anything
# shows.
case_files() { find "$CASE" -printf '%p %s %T@\n' | sort; }
pictures() { for p in "$@"; do convert -size 64x48 xc:teal "$PICTURES/$p.png"; done; }
current() { call --current && cat "$OUT"; }

new_case
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "$@"; }
help_right() {
    no_display "$APP" --help >"$OUT" 2>"$ERR" && [ ! -s "$ERR" ] \
        && head -n1 "$OUT" | grep -qx 'Usage: Tapestrymix \[OPTION\] \[ShowOnStart\]' \
        && grep -q -- '--current' "$OUT"
}
check "--help prints the usage and exits 0 without a display or bus" help_right
version_right() {
    no_display "$APP" --version >"$OUT" 2>"$ERR" && [ ! -s "$ERR" ] \
        && head -n1 "$OUT" | grep -qx 'Tapestrymix [0-9.]*'
}
check "--version prints the version and exits 0 without a display or bus" version_right
mistake_right() {
    no_display "$APP" --no-such-option >"$OUT" 2>"$ERR"
    [ $? -eq 2 ] && [ ! -s "$OUT" ] && [ "$(wc -l <"$ERR")" -eq 2 ] \
        && tail -n1 "$ERR" | grep -qx "Try 'Tapestrymix --help' for more information."
}
check "an unknown option hints at --help and exits 2" mistake_right

# No program running: each verb says so and ends with 1; nothing starts, no file is made.
new_case
before=$(case_files)
not_running_right() {
    local verb
    for verb in --next --previous --random --redraw --show --current; do
        call "$verb"
        [ $? -eq 1 ] && [ "$(cat "$ERR")" = "Tapestrymix is not running." ] \
            && [ ! -s "$OUT" ] || { echo "$verb" >>"$CASE/log"; return 1; }
    done
    [ -z "$(main_window)" ] && [ "$(case_files)" = "$before" ]
}
check "with no program running a verb says so, exits 1 and starts or writes nothing" \
    not_running_right

# No session bus at all: a clear message and 1.
no_bus_right() {
    DBUS_SESSION_BUS_ADDRESS="unix:path=$CASE/no-bus" call --next
    [ $? -eq 1 ] && grep -q '^Tapestrymix: cannot reach the session bus: ' "$ERR" \
        && [ "$(case_files)" = "$before" ]
}
check "without a session bus a verb says so and exits 1" no_bus_right

# A running program: every verb acts on it and ends with 0.
new_case
pictures a b c d
{ printf '[Wallpaper]\r\nIsAutoChange=FALSE\r\nLastFileTitle=%s\r\n' "$PICTURES/a.png"
    directory_list_section; } >"$INI"
run_app
wait_for '[ "$(current)" = "$PICTURES/a.png" ]' 15
check "--current prints the current picture's path" [ "$(current)" = "$PICTURES/a.png" ]
check "--next shows the next picture" \
    eval 'call --next && [ ! -s "$OUT" ] && [ "$(current)" = "$PICTURES/b.png" ]'
check "--next twice is one step" \
    eval 'call --next --next && [ "$(current)" = "$PICTURES/c.png" ]'
check "--previous shows the previous picture" \
    eval 'call --previous && [ "$(current)" = "$PICTURES/b.png" ]'
builds() { grep -c "Wallpaper shown through" "$CASE/log"; }
# The draw may give the same picture again: a new wallpaper of a listed picture is what counts.
random_right() {
    local shown now
    shown=$(builds)
    call --random && now=$(current) && [[ "$now" =~ ^$PICTURES/[abcd]\.png$ ]] \
        && wait_for '[ "$(builds)" -gt "$shown" ]' 15
}
check "--random shows a picture of the list" random_right
redraw_right() {
    local shown
    shown=$(builds)
    call --redraw && wait_for '[ "$(builds)" -gt "$shown" ]' 15
}
check "--redraw builds the wallpaper again" redraw_right
check "--show shows the window" eval 'call --show && wait_main_window'
wrong_verb_right() {
    local before_current
    before_current=$(current)
    call --next extra
    [ $? -eq 2 ] && call --next --previous
    [ $? -eq 2 ] && [ "$(current)" = "$before_current" ]
}
check "a verb with an argument or beside another exits 2 and changes nothing" wrong_verb_right
stop_app

# A running program without a current picture: an empty line.
new_case
run_app
wait_for 'call --current' 15
check "--current with no current picture prints an empty line and exits 0" \
    eval 'call --current && [ "$(od -An -c "$OUT" | tr -d " ")" = "\n" ]'
stop_app

finish
