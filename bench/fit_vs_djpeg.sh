#!/usr/bin/env bash
# Loading and fitting a 6000 x 4000 JPEG onto a 1920 x 1080 desktop against libjpeg-turbo's
# `djpeg -outfile /dev/null` (decoding alone: the floor), side by side in one run; prints the
# medians of several whole-process runs, with and without colour effects.
#
#   bench/fit_vs_djpeg.sh [path/to/bench_fit] [picture.jpg]
#   RUNS=7 bench/fit_vs_djpeg.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-bench/bench/bench_fit}
jpeg=${2:-/tmp/tapestrymix-fit.jpg}
runs=${RUNS:-7}

[ -x "$bin" ] || { echo "no benchmark binary at $bin" >&2; exit 1; }
command -v djpeg >/dev/null || { echo "djpeg missing: install libjpeg-turbo-progs" >&2; exit 1; }
[ -f "$jpeg" ] || "$bin" --write-jpeg "$jpeg"

now_ns() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

djpeg_ms=()
fit_ms=()
effects_ms=()
for ((i = 0; i < runs; i++)); do
    t0=$(now_ns)
    djpeg -outfile /dev/null "$jpeg"
    t1=$(now_ns)
    "$bin" --once "$jpeg"
    t2=$(now_ns)
    "$bin" --once "$jpeg" --effects
    t3=$(now_ns)
    djpeg_ms+=($(((t1 - t0) / 1000000)))
    fit_ms+=($(((t2 - t1) / 1000000)))
    effects_ms+=($(((t3 - t2) / 1000000)))
done

d=$(median "${djpeg_ms[@]}")
f=$(median "${fit_ms[@]}")
e=$(median "${effects_ms[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "runs: $runs (milliseconds) on $jpeg"
echo "  djpeg:              ${djpeg_ms[*]}"
echo "  load + fit:         ${fit_ms[*]}"
echo "  load + fit, effects: ${effects_ms[*]}"
echo "median: djpeg $d ms, load + fit $f ms (ratio $(ratio "$f" "$d"), goal about 1.3)," \
     "with effects $e ms (ratio $(ratio "$e" "$d"))"
