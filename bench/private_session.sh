# Sourced by the benchmarks: a 1920 × 1080 Xvfb of their own and a fresh home, XDG folders and
# runtime folder in $work, all exported, and ended with the script.
# Usage: source private_session.sh NAME
work=$(mktemp -d "/tmp/tapestrymix-$1.XXXXXX")
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../tests/desktop/xvfb.sh"
start_xvfb "$work" 1920x1080x24
xvfb=$XVFB_PID
mkdir -p "$work/home" "$work/data" "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    TAPESTRYMIX_WALLPAPER_BACKEND=x11
