#!/usr/bin/env bash
# A full rescan against `find` over 100 000 files in 1 000 folders with the same 8 patterns,
# side by side in one run; prints the medians of several whole-process runs.
#
#   bench/scan_vs_find.sh [path/to/bench_scan]
#   RUNS=7 SCAN_ROOT=/tmp/tapestrymix-scan bench/scan_vs_find.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-bench/bench/bench_scan}
root=${SCAN_ROOT:-/tmp/tapestrymix-scan}
runs=${RUNS:-7}
# The scan collates with a real locale, as it does for users (Qt reads the name from the
# environment, installed or not). `find` runs in the C locale, its fastest: its UTF-8 matching
# is much slower (FIND_LOCALE=C.UTF-8 to see).
scan_locale=${SCAN_LOCALE:-en_US.UTF-8}
find_locale=${FIND_LOCALE:-C}

[ -x "$bin" ] || { echo "no benchmark binary at $bin" >&2; exit 1; }

if [ ! -f "$root/.complete" ]; then
    echo "generating 100 000 files in 1 000 folders under $root ..."
    rm -rf "$root"
    mkdir -p "$root"
    exts=(jpg JPG jpeg png PNG gif bmp tiff webp txt) # 9 in 10 are pictures
    for ((d = 0; d < 1000; d++)); do
        dir=$(printf '%s/Folder %04d' "$root" "$d")
        mkdir "$dir"
        names=()
        for ((f = 0; f < 100; f++)); do
            names+=("$dir/IMG_$((d * 100 + f)).${exts[f % 10]}")
        done
        touch "${names[@]}"
    done
    touch "$root/.complete"
fi

find_patterns=(-iname '*.bmp' -o -iname '*.gif' -o -iname '*.jpeg' -o -iname '*.jpg'
               -o -iname '*.png' -o -iname '*.tif' -o -iname '*.tiff' -o -iname '*.webp')

now_ns() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

run_find() { LC_ALL=$find_locale find "$root" -type f \( "${find_patterns[@]}" \); }
run_scan() { LC_ALL=$scan_locale "$bin" --once "$root"; }

find_count=$(run_find | wc -l)
scan_count=$(run_scan)
echo "files found: find $find_count, scan $scan_count"
[ "$find_count" -eq "$scan_count" ] || { echo "counts differ" >&2; exit 1; }

find_ms=()
scan_ms=()
for ((i = 0; i < runs; i++)); do
    t0=$(now_ns)
    run_find >/dev/null
    t1=$(now_ns)
    run_scan >/dev/null
    t2=$(now_ns)
    find_ms+=($(((t1 - t0) / 1000000)))
    scan_ms+=($(((t2 - t1) / 1000000)))
done

f=$(median "${find_ms[@]}")
s=$(median "${scan_ms[@]}")
echo "runs: $runs (milliseconds)"
echo "  find ($find_locale):$(printf '%*s' $((16 - ${#find_locale})) '')${find_ms[*]}"
echo "  scan ($scan_locale):$(printf '%*s' $((16 - ${#scan_locale})) '')${scan_ms[*]}"
printf 'median: find %d ms, scan %d ms, ratio %.2f (goal: at most 1.50)\n' \
    "$f" "$s" "$(awk -v a="$s" -v b="$f" 'BEGIN { print a / b }')"
