#!/usr/bin/env bash
# The self-installer from its distribution folder, uninstalling, and the autostart entry, on a
# real X server with a temporary home.
set -u
source "$(dirname "$0")/harness.sh" "$1" "$2"
MAKE_PACKAGE=$3
start_display

window_titled() { "$XTOOL" windows "$1" 2>/dev/null | head -n1; }
# Presses keys in the window with that title once it is mapped.
press_in() {
    local title=$1 window
    shift
    wait_for '[ -n "$(window_titled "$title")" ]' 15 || return 1
    window=$(window_titled "$title")
    xdotool windowfocus --sync "$window" key "$@"
}
run_case() { # run_case PROGRAM ARGS...: in the case's home, machine settings of its own
    HOME="$CASE/home" XDG_CONFIG_HOME="$CASE/config" XDG_DATA_HOME="$CASE/data" \
        XDG_CONFIG_DIRS="$CASE/etc-xdg" XDG_RUNTIME_DIR="$CASE/runtime" "$@" >>"$CASE/log" 2>&1 &
    APP_PID=$!
}
lock_held() { ! flock -n "$CASE/runtime/Mutex_ProgramInstance_Tapestrymix" true; }
installed_pid() { pgrep -f -x "$TARGET/Tapestrymix" | head -n1; }
stop_installed() {
    local pid
    pid=$(installed_pid)
    [ -n "$pid" ] || return 0
    kill -TERM "$pid"
    wait_for '[ -z "$(installed_pid)" ]' 10
}
entries_valid() {
    local entry
    for entry in "$@"; do desktop-file-validate "$entry" >>"$CASE/log" 2>&1 || return 1; done
}

# The distribution folder's Install installs, starts the installed program, which holds the lock.
new_case
PACKAGE="$CASE/home/Downloads/Tapestrymix-1.1.2"
bash "$MAKE_PACKAGE" "$PROGRAM_BUILT" "$PACKAGE" >/dev/null
TARGET="$CASE/home/.local/opt/Tapestrymix-1.1.2"
GROUP="$CASE/data/applications/Tapestrymix-1.1.2"
DESKTOP_ENTRY="$CASE/home/Desktop/Tapestrymix.desktop"
run_case "$PACKAGE/Install"
if press_in "Install Tapestrymix" alt+i && press_in Query Return \
    && wait_for '! app_running' 10 && wait_for '[ -n "$(installed_pid)" ] && lock_held' 15 \
    && wait_for '[ -n "$(tray_icon)" ]' 15 \
    && [ -x "$TARGET/Tapestrymix" ] && [ ! -e "$TARGET/Install" ] && [ -f "$TARGET/Readme.txt" ] \
    && [ -f "$TARGET/Help.html" ] \
    && entries_valid "$DESKTOP_ENTRY" "$GROUP/Tapestrymix.desktop" \
        "$GROUP/Uninstall Tapestrymix.desktop" "$GROUP/Tapestrymix Readme.desktop" \
    && grep -qx "Exec=$TARGET/Tapestrymix /Uninstall" "$GROUP/Uninstall Tapestrymix.desktop" \
    && grep -qx "Icon=$TARGET/Tapestrymix.svg" "$GROUP/Tapestrymix.desktop"; then
    pass "Install installs, and the installed program starts and holds the lock"
else
    fail "Install installs, and the installed program starts and holds the lock"
fi

# A second install over it keeps the options file.
stop_installed
printf '[Main]\r\nHideOnClose=FALSE\r\n' >"$TARGET/Tapestrymix.ini"
run_case "$PACKAGE/Install"
if press_in "Install Tapestrymix" alt+i && press_in Query Return && wait_for '! app_running' 10 \
    && wait_for '[ -n "$(installed_pid)" ]' 15 \
    && grep -q $'^HideOnClose=FALSE\r$' "$TARGET/Tapestrymix.ini"; then
    pass "reinstalling keeps the options file"
else
    fail "reinstalling keeps the options file"
fi

# "/Uninstall" removes the folder, the entries and the program group, and says so.
stop_installed
run_case "$TARGET/Tapestrymix" /Uninstall
if press_in "Uninstall Tapestrymix" alt+i && press_in Query Return && press_in Message Return \
    && wait_for '! app_running' 10 && [ ! -e "$TARGET" ] && [ ! -e "$GROUP" ] \
    && [ ! -e "$DESKTOP_ENTRY" ] && [ -x "$PACKAGE/Install" ]; then
    pass "/Uninstall removes the installation, its entries and program group"
else
    fail "/Uninstall removes the installation, its entries and program group"
fi

# Autorun on: a valid autostart entry for the program at the close; off: deleted at the next.
new_case
AUTOSTART="$CASE/config/autostart/Tapestrymix.desktop"
run_app
wait_for '[ -n "$(tray_icon)" ]' 15
stop_app
if [ -f "$AUTOSTART" ] && entries_valid "$AUTOSTART" \
    && grep -qx "Exec=$APP" "$AUTOSTART" && grep -qx "X-Tapestrymix-ShowCommand=7" "$AUTOSTART"; then
    pass "Autorun on creates a valid autostart entry at the close"
else
    fail "Autorun on creates a valid autostart entry at the close"
fi
sed -i 's/^Autorun=TRUE\r$/Autorun=FALSE\r/' "$INI"
run_app
wait_for '[ -n "$(tray_icon)" ]' 15
stop_app
check "Autorun off deletes the autostart entry at the close" [ ! -e "$AUTOSTART" ]

finish
