#!/usr/bin/env bash
# The wallpaper build on one, two and three monitors of different sizes (1920 x 1080, then
# 1280 x 1024 and 1600 x 900 beside it), on an X.Org server with the dummy driver (needs root),
# with the same picture on each and with one picture across them: the medians over 7 builds of
# the CPU time of every thread and of the wall time, for a reload (decode, fit, calendar, bitmap
# files, root pixmap) of a 6000 x 4000 JPEG, and for a redraw (the calendar's monitor only; CPU
# of the main thread), from bench_wallpaper_build.
#
#   bench/monitors_build.sh [path/to/bench_wallpaper_build]
#   PICTURES=/tmp/pictures bench/monitors_build.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$here/../build-rel/bench/bench_wallpaper_build}")
pictures=${PICTURES:-/tmp/tapestrymix-bench-pictures}
[ -x "$bin" ] || { echo "no benchmark binary at $bin (configure with -DTAPESTRYMIX_BENCH=ON)" >&2; exit 1; }
mkdir -p "$pictures"
if [ ! -f "$pictures/photo.jpg" ]; then
    echo "making the picture in $pictures ..." >&2
    convert -seed 7 -size 6000x4000 plasma:fractal -blur 0x1.2 -quality 92 "$pictures/photo.jpg"
fi
source "$here/../tests/desktop/multihead.sh"
work=$(mktemp -d /tmp/tapestrymix-monitors.XXXXXX)
server=
cleanup() {
    [ -n "$server" ] && kill -TERM "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb TAPESTRYMIX_WALLPAPER_BACKEND=x11

layouts=("1920x1080" "1920x1080 1280x1024+1920+0" "1920x1080 1280x1024+1920+0 1600x900+3200+0")
echo "Medians of 7 builds of $pictures/photo.jpg; CPU = user + sys of every thread."
echo
echo "| monitors | mode | reload CPU ms | reload wall ms | redraw CPU ms | redraw wall ms |"
echo "|---|---|---|---|---|---|"
for layout in "${layouts[@]}"; do
    # shellcheck disable=SC2086  # one word per monitor
    start_multihead "$work" $layout || { echo "$MULTIHEAD_SKIP" >&2; exit 1; }
    server=$MULTIHEAD_PID
    count=$(wc -w <<<"$layout")
    for mode in Same Span; do
        [ "$count" -eq 1 ] && [ "$mode" != Same ] && continue
        "$bin" "$pictures/photo.jpg" "--screens=$mode" --benchmark_filter='BM_(Reload|Redraw)Build' \
            --benchmark_format=csv 2>/dev/null >"$work/out.csv"
        # name,iterations,real_time,cpu_time,...: the medians of the reload and of the redraw.
        read -r rw rc < <(awk -F, '/BM_ReloadBuild.*_median/ { printf "%d %d\n", $3, $4 }' "$work/out.csv")
        read -r dw dc < <(awk -F, '/BM_RedrawBuild.*_median/ { printf "%.1f %.1f\n", $3, $4 }' "$work/out.csv")
        printf '| %d | %s | %s | %s | %s | %s |\n' "$count" "$mode" "$rc" "$rw" "$dc" "$dw"
    done
    kill -TERM "$server" && wait "$server" 2>/dev/null || true
    server=
done
