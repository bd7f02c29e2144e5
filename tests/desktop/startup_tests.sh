#!/usr/bin/env bash
# Start-up, single instance, tray icon and the ways the program ends, on a real X server.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
start_display

# Started without arguments: only the tray icon. The program's answer about its window comes
# once start-up is over, so the window had its chance to show.
new_case
run_app
if wait_for '[ -n "$(tray_icon)" ]' 15 && wait_probe MainForm '^hidden$' \
    && [ -z "$(main_window)" ]; then
    pass "starts hidden with only its tray icon"
else
    fail "starts hidden with only its tray icon"
fi

# A second start ends with 0; the first shows and raises its window, tray icon or not: a start
# from the menu or a terminal must show something.
HOME="$CASE/home" XDG_RUNTIME_DIR="$CASE/runtime" timeout 60 "$APP" >/dev/null 2>&1
status=$?
if [ "$status" -eq 0 ] && wait_main_window && app_running \
    && logged "The window was asked for; it is shown"; then
    pass "a second start exits 0 and the first, in the tray, shows its window"
else
    fail "a second start exits 0 and the first, in the tray, shows its window (status $status)"
fi

# Hidden to the tray again, a left click on the tray icon shows the window.
close_window "$(main_window)"
wait_for '[ -z "$(main_window)" ]' 10
click_middle() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
}
click_middle "$(tray_icon)"
check "a left click on the tray icon shows the window" wait_main_window

# SIGTERM saves the options and ends.
kill -TERM "$APP_PID"
if wait_for '! app_running' 10 && [ -f "$INI" ] && grep -q $'^\[Main\]\r$' "$INI" \
    && grep -q $'^HideOnClose=TRUE\r$' "$INI"; then
    pass "SIGTERM saves the options file and ends"
else
    fail "SIGTERM saves the options file and ends"
fi

# "ShowOnStart" in any letter case shows the window.
new_case
run_app sHoWoNsTaRt
check "showonstart in any letter case shows the window" wait_main_window

# With HideOnClose on, the close button only hides; nothing is saved.
stored=$(md5sum <"$INI")
wid=$(main_window)
close_window "$wid"
if wait_for '[ -z "$(main_window)" ]' 5 && app_running && [ "$(md5sum <"$INI")" = "$stored" ]; then
    pass "with HideOnClose the close button hides the window and saves nothing"
else
    fail "with HideOnClose the close button hides the window and saves nothing"
fi
stop_app

# With HideOnClose off, the close button saves and ends.
new_case
{ printf '[Main]\r\nHideOnClose=FALSE\r\n'; directory_list_section; } >"$INI"
run_app ShowOnStart
wait_main_window
close_window "$(main_window)"
if wait_for '! app_running' 10 && grep -q $'^HideOnClose=FALSE\r$' "$INI"; then
    pass "without HideOnClose the close button saves and ends"
else
    fail "without HideOnClose the close button saves and ends"
fi

# The "Close" label saves and ends, whatever HideOnClose says.
new_case
run_app ShowOnStart
wait_main_window
click_widget CloseProgramLabel
if wait_for '! app_running' 10 && grep -q $'^Autorun=TRUE\r$' "$INI"; then
    pass "the Close label saves the options and ends"
else
    fail "the Close label saves the options and ends"
fi

# Binary garbage and a megabyte-long line in the options file: the program runs on.
new_case
{ head -c 4096 /dev/urandom; printf '\r\n[Main]\r\nHideOnClose=FALSE\r\n'; directory_list_section
  head -c 1048576 /dev/zero | tr '\0' x; } >"$INI"
run_app ShowOnStart
check "a malformed options file still starts the program" wait_main_window
stop_app

# The user closes the shown window after a folder has come to stand where the options file
# was, so that the new file cannot replace it while the log beside it can still be written.
close_with_failed_save() {
    new_case
    { printf '[Main]\r\nHideOnClose=FALSE\r\n'; directory_list_section; } >"$INI"
    run_app ShowOnStart
    wait_main_window
    mv "$INI" "$INI.kept" && mkdir "$INI"
    click_widget CloseProgramLabel
}

# A save that cannot be written shows "Failed to save file." when the user closes the program,
# which still ends.
close_with_failed_save
if wait_for '[ -n "$(error_window)" ]' 10; then
    close_window "$(error_window)"
    if wait_for '! app_running' 10 && [ -d "$INI" ]; then
        pass "a failed save is reported and the program ends"
    else
        fail "a failed save is reported and the program ends"
    fi
else
    fail "a failed save is reported and the program ends (no error dialog)"
fi
stop_app

# At the session's end nobody can answer a dialog: a failed save goes to Errors.log and the
# program ends.
new_case
run_app
wait_for '[ -n "$(tray_icon)" ]' 15
mv "$INI" "$INI.kept" && mkdir "$INI"
kill -TERM "$APP_PID"
if wait_for '! app_running' 10 && grep -q 'Failed to save file\.' "$CASE/app/Errors.log"; then
    pass "at the session's end a failed save is logged and the program ends"
else
    fail "at the session's end a failed save is logged and the program ends"
fi
stop_app

# The session ends while the user's close waits in its error dialog: the failure is logged and
# the program ends all the same.
close_with_failed_save
if wait_for '[ -n "$(error_window)" ]' 10; then
    kill -TERM "$APP_PID"
    if wait_for '! app_running' 10 && grep -q 'Failed to save file\.' "$CASE/app/Errors.log"; then
        pass "a session end while the close's error dialog waits logs it and ends the program"
    else
        fail "a session end while the close's error dialog waits logs it and ends the program"
    fi
else
    fail "a session end while the close's error dialog waits (no error dialog)"
fi
stop_app

# With no directory known, start-up shows the window, asks for a directory through the folder
# dialog, and keeps the answer.
new_case
rm -f "$INI"
folder_dialog() { "$XTOOL" windows "Choose a directory with picture files" 2>/dev/null | head -n1; }
run_app
# The dialog's file name box has the keyboard once the dialog is up and active.
if wait_for '[ -n "$(folder_dialog)" ]' 15 && [ -n "$(main_window)" ] \
    && wait_probe fileNameEdit '^focused '; then
    xdotool type --delay 10 "$PICTURES"
    xdotool key Return
    wait_for '[ -z "$(folder_dialog)" ]' 5
    click_widget CloseProgramLabel
    if wait_for '! app_running' 10 && grep -q "^Title0=$PICTURES"$'\r$' "$INI" \
        && grep -q $'^Active0=TRUE\r$' "$INI" && grep -q $'^Recurs0=FALSE\r$' "$INI"; then
        pass "with no directory the window shows and asks for one"
    else
        fail "with no directory the window shows and asks for one (answer not kept)"
    fi
else
    fail "with no directory the window shows and asks for one (no folder dialog)"
fi
stop_app

finish
