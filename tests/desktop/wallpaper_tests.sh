#!/usr/bin/env bash
# Runs the wallpaper setter tests on a private X server and a private session bus, where
# xfconfd and dconf-service start on demand and keep their settings in a temporary home;
# the tests start xfdesktop, pcmanfm-qt and pcmanfm themselves.
# Usage: wallpaper_tests.sh TEST_EXECUTABLE SCHEMA_SOURCE_DIR
set -u
TEST_EXE=$1
SCHEMAS=$2
WORK=$(mktemp -d /tmp/tapestrymix-wallpaper.XXXXXX)
XVFB=
cleanup() {
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null && wait "$XVFB" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$WORK" 640x480x24
XVFB=$XVFB_PID
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; exit 1; }

mkdir -p "$WORK/home" "$WORK/config" "$WORK/cache" "$WORK/data" "$WORK/runtime" "$WORK/schemas"
chmod 700 "$WORK/runtime"
cp "$SCHEMAS"/*.gschema.xml "$WORK/schemas/"
glib-compile-schemas "$WORK/schemas" || exit 1

env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u GSETTINGS_BACKEND \
    -u TAPESTRYMIX_WALLPAPER_BACKEND -u WAYLAND_DISPLAY \
    DISPLAY=":$(head -n1 "$WORK/display")" XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb \
    HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" \
    XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime" \
    GSETTINGS_SCHEMA_DIR="$WORK/schemas" NO_AT_BRIDGE=1 \
    dbus-run-session -- "$TEST_EXE" 2> >(grep -v 'Failed to set fd limit' >&2)
