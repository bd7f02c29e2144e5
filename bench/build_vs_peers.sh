#!/usr/bin/env bash
# A wallpaper build of a 6000 x 4000 JPEG (quality 92) onto a 1920 x 1080 X screen, side by side
# in one run on the same X server and file with `feh --bg-fill`, `hsetroot -fill` and
# `djpeg -outfile /dev/null` (decoding alone: the floor). Prints the medians of several
# whole-process runs, the in-process medians of a reload build and of a redraw (Google
# Benchmark), and the peak memory of each command.
#
#   bench/build_vs_peers.sh [path/to/bench_wallpaper_build] [picture.jpg]
#   RUNS=7 bench/build_vs_peers.sh
#
# Needs Xvfb, feh, hsetroot, libjpeg-turbo-progs (djpeg), ImageMagick (to make the picture) and
# GNU time; scripts/install-deps.sh installs them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-bench/bench/bench_wallpaper_build}
jpeg=${2:-/tmp/tapestrymix-build-6000x4000.jpg}
runs=${RUNS:-7}

[ -x "$bin" ] || { echo "no benchmark binary at $bin (configure with -DTAPESTRYMIX_BENCH=ON)" >&2; exit 1; }
for tool in Xvfb feh hsetroot djpeg convert /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool missing: run scripts/install-deps.sh" >&2; exit 1; }
done
if [ ! -f "$jpeg" ]; then
    echo "making $jpeg ..."
    convert -seed 7 -size 6000x4000 plasma:fractal -blur 0x1.2 -quality 92 "$jpeg"
fi

work=$(mktemp -d /tmp/tapestrymix-bench.XXXXXX)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 5>&-
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$work/home" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
export TAPESTRYMIX_WALLPAPER_BACKEND=x11

now_ns() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ms() { echo $((($2 - $1) / 1000000)); }

djpeg_ms=() feh_ms=() hsetroot_ms=() build_ms=()
for ((i = 0; i < runs; i++)); do
    t0=$(now_ns)
    djpeg -outfile /dev/null "$jpeg"
    t1=$(now_ns)
    feh --no-fehbg --bg-fill "$jpeg"
    t2=$(now_ns)
    hsetroot -fill "$jpeg" >/dev/null
    t3=$(now_ns)
    "$bin" "$jpeg" --once
    t4=$(now_ns)
    djpeg_ms+=($(ms "$t0" "$t1")) feh_ms+=($(ms "$t1" "$t2"))
    hsetroot_ms+=($(ms "$t2" "$t3")) build_ms+=($(ms "$t3" "$t4"))
done

peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n1; }
djpeg_kb=$(peak djpeg -outfile /dev/null "$jpeg")
feh_kb=$(peak feh --no-fehbg --bg-fill "$jpeg")
hsetroot_kb=$(peak hsetroot -fill "$jpeg")
build_kb=$(peak "$bin" "$jpeg" --once)

echo "in process (Google Benchmark, medians of 7):"
"$bin" "$jpeg" --benchmark_format=console 2>/dev/null | grep -E '_median' | sed 's/^/  /'

d=$(median "${djpeg_ms[@]}") f=$(median "${feh_ms[@]}") h=$(median "${hsetroot_ms[@]}")
b=$(median "${build_ms[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.0f MB", k / 1024 }'; }
echo "whole process, $runs runs (milliseconds), $jpeg on a 1920 x 1080 Xvfb"
echo "(Tapestrymix: start, main window, one reload build with the calendar, BMP, root pixmap):"
echo "  djpeg -outfile /dev/null:   ${djpeg_ms[*]}"
echo "  feh --bg-fill:              ${feh_ms[*]}"
echo "  hsetroot -fill:             ${hsetroot_ms[*]}"
echo "  Tapestrymix reload build:   ${build_ms[*]}"
printf '%-28s %8s %10s\n' "median" "wall" "peak"
printf '%-28s %6s ms %10s\n' "djpeg" "$d" "$(mb "$djpeg_kb")"
printf '%-28s %6s ms %10s\n' "feh --bg-fill" "$f" "$(mb "$feh_kb")"
printf '%-28s %6s ms %10s\n' "hsetroot -fill" "$h" "$(mb "$hsetroot_kb")"
printf '%-28s %6s ms %10s\n' "Tapestrymix reload build" "$b" "$(mb "$build_kb")"
echo "ratios: build / feh $(ratio "$b" "$f"), build / djpeg $(ratio "$b" "$d") (goal: below feh, aiming at 1.3 x djpeg)"
