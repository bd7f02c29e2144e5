#!/usr/bin/env bash
# Runs the colour panel tests that drag with the real mouse on a private X server.
# Usage: pickers_tests.sh TEST_EXECUTABLE
set -u
TEST_EXE=$1
WORK=$(mktemp -d /tmp/tapestrymix-pickers.XXXXXX)
XVFB=
cleanup() {
    [ -n "$XVFB" ] && kill -TERM "$XVFB" 2>/dev/null && wait "$XVFB" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$WORK" 1024x768x24
XVFB=$XVFB_PID
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; exit 1; }

mkdir -p "$WORK/home" "$WORK/config" "$WORK/data" "$WORK/runtime"
chmod 700 "$WORK/runtime"
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY \
    DISPLAY=":$(head -n1 "$WORK/display")" XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb \
    HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    XDG_RUNTIME_DIR="$WORK/runtime" NO_AT_BRIDGE=1 LC_ALL=C.UTF-8 \
    "$TEST_EXE"
