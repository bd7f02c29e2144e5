#!/usr/bin/env bash
# The program's memory over a series of reload builds of mixed pictures and once it is idle
# again, beside feh's peak for the largest of them, on a 1920 x 1080 X server. Prints the
# resident size after each build, the peak over the series, and the resident size 1, 5 and 15
# seconds after the last build.
#
#   bench/memory_series.sh [path/to/bench_wallpaper_build] [BUILDS]
#   PICTURES=/tmp/pictures bench/memory_series.sh
#
# Uses the pictures bench/build_vs_peers.sh makes (it makes them when missing), and a few small
# ones made here.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$here/../build-rel/bench/bench_wallpaper_build}")
builds=${2:-40}
pictures=${PICTURES:-/tmp/tapestrymix-bench-pictures}

[ -x "$bin" ] || { echo "no benchmark binary at $bin (configure with -DTAPESTRYMIX_BENCH=ON)" >&2; exit 1; }
if [ ! -f "$pictures/photo.jpg" ] || [ ! -f "$pictures/photo.png" ] || [ ! -f "$pictures/square.webp" ]; then
    echo "run bench/build_vs_peers.sh first: it makes the pictures in $pictures" >&2
    exit 1
fi
[ -f "$pictures/small.jpg" ] || convert -seed 3 -size 1600x1200 plasma:fractal -quality 90 "$pictures/small.jpg"
[ -f "$pictures/portrait.png" ] || convert -seed 5 -size 1080x1920 plasma:fractal -depth 8 "$pictures/portrait.png"

source "$(dirname "$0")/private_session.sh" memory

mixed=("$pictures/photo.jpg" "$pictures/small.jpg" "$pictures/photo.png" "$pictures/square.webp"
       "$pictures/portrait.png")
for effects in "" "--normalize"; do
    echo "== $builds reload builds going round ${#mixed[@]} pictures ${effects:-(no effect)}"
    dbus-run-session -- "$bin" "${mixed[@]}" $effects --series "$builds" | tee "$work/series"
    # "build N (name): resident R MB, peak P MB"
    awk '/^build/ { if ($5 > r) r = $5; p = $8 }
         END { print "largest resident size after a build: " r " MB; peak over the series: " p " MB" }' \
        "$work/series"
done
for largest in "$pictures/photo.jpg" "$pictures/photo.png"; do
    echo "== feh --bg-fill $(basename "$largest"): peak $(/usr/bin/time -f '%M' feh --no-fehbg --bg-fill "$largest" 2>&1 >/dev/null |
        awk '{ printf "%.0f MB", $1 / 1024 }')"
done
