#!/usr/bin/env bash
# A desktop without a notification area (Xvfb without trayer): a hidden start waits for one
# and the icon goes to one that comes; without one the window shows, a later start
# brings it back, a notification area that comes later gets the icon; and a session bus that is
# missing or whose name another process holds.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display no-tray
second_start() { # the case's program again, as a user would start it; prints its log
    HOME="$CASE/home" XDG_RUNTIME_DIR="$CASE/runtime" timeout 60 "$APP" "$@" 2>&1
}

# Started hidden before the notification area (a login whose panel comes later): the window
# waits for it, and the icon goes there when it comes.
new_case
run_app
wait_for 'logged "No notification area yet"' 30
start_tray
if wait_for '[ -n "$(tray_icon)" ] && logged "the window stays hidden"' 30 \
    && [ -z "$(main_window)" ] && [[ "$(probe MainForm)" = hidden* ]]; then
    pass "a notification area that comes after a hidden start gets the icon; no window shows"
else
    fail "a notification area that comes after a hidden start gets the icon; no window shows"
fi
stop_app
kill -TERM "$TRAY_PID"
wait "$TRAY_PID" 2>/dev/null
wait_for '! tray_manager_up' 10

# None comes: the window shows after the wait, though not asked to.
new_case
run_app
wait_for 'logged "No notification area yet"' 30
check "without a notification area the window shows after the wait" \
    wait_for 'logged "No notification area came" && [ -n "$(main_window)" ]' 45

# Closing it with HideOnClose hides it; the program goes on.
close_window "$(main_window)"
check "closing hides the window and the program goes on" \
    wait_for '[ -z "$(main_window)" ] && app_running' 10

# A second start shows the hidden window again, and ends with 0.
output=$(second_start)
status=$?
if [ "$status" -eq 0 ] && wait_main_window && app_running \
    && [[ "$output" == *"Asked the running program to show its window"* ]]; then
    pass "a second start shows the window of the first and ends with 0"
else
    fail "a second start shows the window of the first and ends with 0 (status $status)"
fi

# ... and raises it above a window that covers it.
xmessage -geometry 500x400+280+110 "covering" >/dev/null 2>&1 &
COVER=$!
PIDS+=($COVER)
wait_for '[ "$("$XTOOL" top)" != "$(main_window)" ] && [ -n "$("$XTOOL" windows xmessage)" ]' 10
second_start >/dev/null
check "a second start raises the window above the others" \
    wait_for '[ "$("$XTOOL" top)" = "$(main_window)" ]' 10
kill -TERM "$COVER"

# A notification area that appears later gets the icon; from then on the window hides to it,
# and a second start still shows it.
start_tray
check "a notification area that comes later gets the icon" wait_for '[ -n "$(tray_icon)" ]' 15
close_window "$(main_window)"
wait_for '[ -z "$(main_window)" ]' 10
second_start >/dev/null
status=$?
if [ "$status" -eq 0 ] && [ -n "$(tray_icon)" ] && wait_main_window; then
    pass "with the icon in the tray a second start ends with 0 and shows the window"
else
    fail "with the icon in the tray a second start ends with 0 and shows the window"
fi
stop_app
kill -TERM "$TRAY_PID"
wait "$TRAY_PID" 2>/dev/null

# No session bus: the program runs with its window; a second start ends with 0.
new_case
BUS=$DBUS_SESSION_BUS_ADDRESS
export DBUS_SESSION_BUS_ADDRESS="unix:path=$CASE/no-bus"
run_app ShowOnStart
wait_for '[ -n "$(main_window)" ]' 15
output=$(second_start)
status=$?
export DBUS_SESSION_BUS_ADDRESS=$BUS
if [ "$status" -eq 0 ] && [[ "$output" == *"No session bus"* ]] && app_running \
    && logged "No session bus" && [ -n "$(main_window)" ]; then
    pass "without a session bus the program runs, and a second start ends with 0"
else
    fail "without a session bus the program runs, and a second start ends with 0"
fi
stop_app

# Another process holds the bus name (here a program with a lock of its own): the program
# runs on, with its window.
new_case
OTHER="$CASE/other"
mkdir -p "$OTHER/runtime" "$OTHER/home"
chmod 700 "$OTHER/runtime"
HOME="$OTHER/home" XDG_RUNTIME_DIR="$OTHER/runtime" XDG_CONFIG_HOME="$OTHER/home" \
    XDG_DATA_HOME="$OTHER/home" "$APP" ShowOnStart >"$OTHER/log" 2>&1 &
OTHER_PID=$!
PIDS+=($OTHER_PID)
wait_for 'grep -q "Owns the session bus name" "$OTHER/log"' 15
run_app ShowOnStart
if wait_for '[ "$("$XTOOL" windows Tapestrymix | wc -l)" = 2 ]' 15 \
    && wait_for 'logged "is taken by another process"' 10 && app_running; then
    pass "with the bus name taken the program runs on with its window"
else
    fail "with the bus name taken the program runs on with its window"
fi
stop_app
kill -TERM "$OTHER_PID"
wait "$OTHER_PID" 2>/dev/null

finish
