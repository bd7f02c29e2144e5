#!/usr/bin/env bash
# A large picture library: a tree of N empty picture files (1 000 000 unless N is set, made by
# make_scan_tree.sh), and
#   - the time from `Tapestrymix ShowOnStart` to its window on the screen, with the tree listed
#     (recursive), and to the end of its scan; on Xvfb with trayer;
#   - the memory the listed pictures hold: the program's resident memory once its scan ended,
#     less that of the same start with an empty folder listed, per picture;
#   - the scan's processor time (user + sys, every thread) as a whole process (bench_scan
#     --once), and of the scan alone within it (as the running program pays it), against
#     `find ROOT -type f`, each run RUNS times after one to warm the cache.
# Usage (hold the CPU lock):
#   dbus-run-session -- bench/scan_million.sh BUILD_REL XTOOL
#   N=200000 RUNS=5 SCAN_ROOT=/tmp/tapestrymix-scan-big dbus-run-session -- ...
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?BUILD_REL (a Release build with -DTAPESTRYMIX_BENCH=ON)}
n=${N:-1000000}
runs=${RUNS:-3}
root=${SCAN_ROOT:-/tmp/tapestrymix-scan-$n}
source "$here/../tests/desktop/harness.sh" "$build/bin/Tapestrymix" "${2:?XTOOL}"
unset TAPESTRYMIX_TEST_PROBE
export QT_LOGGING_RULES="tapestrymix.scan.info=true;tapestrymix.wallpaper.info=true"

"$here/make_scan_tree.sh" "$root" "$n" || exit 1
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }
# user + sys of a whole process and its threads, in ms: "wall cpu"
timed() {
    /usr/bin/time -f '%e %U %S' -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr"
    awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$WORK/time"
}

start_display
# Starts the program with FOLDER listed, recursive; sets SHOWN_MS and SCANNED_MS (from the
# start) and HELD_KB (resident once the scan ended).
start_listing() {
    new_case
    printf '[Wallpaper]\r\nIsAutoChange=FALSE\r\n[DirectoryList]\r\nCount=1\r\nTitle0=%s\r\nActive0=TRUE\r\nRecurs0=TRUE\r\n' \
        "$1" >"$INI"
    local start
    start=$(now_ms)
    run_app ShowOnStart
    while [ -z "$(main_window)" ]; do sleep 0.005; done
    SHOWN_MS=$(($(now_ms) - start))
    until grep -q 'picture files in' "$CASE/log"; do sleep 0.005; done
    SCANNED_MS=$(($(now_ms) - start))
    # A first build follows the scan, where there is a picture to show; its memory is the same
    # in both starts.
    wait_for 'grep -q "Wallpaper shown through" "$CASE/log"' 5
    HELD_KB=$(rss_kb)
    CPU_MS=$(awk '{ print ($14 + $15) * 10 }' "/proc/$APP_PID/stat")
    stop_app
    PASSED=$((PASSED + 1)) # the next start gets a case of its own
}

mkdir -p "$WORK/empty"
start_listing "$WORK/empty"
base_kb=$HELD_KB
start_listing "$root"
echo "$(grep -o '[0-9]* picture files in.*' "$CASE/log" | head -n1)"
echo "window shown after ShowOnStart: $SHOWN_MS ms (goal: at most 2000); scan ended after $SCANNED_MS ms"
echo "program's CPU time until its first build: $CPU_MS ms"
awk -v a="$HELD_KB" -v b="$base_kb" -v n="$n" 'BEGIN {
    printf "resident: %d kB with the tree, %d kB with an empty folder: %.1f bytes per picture (goal: at most 60)\n",
        a, b, (a - b) * 1024 / n }'

scan=("$build/bench/bench_scan" --once "$root")
timed "${scan[@]}" >/dev/null
timed find "$root" -type f >/dev/null
scan_cpu=()
alone_cpu=()
find_cpu=()
scan_wall=()
find_wall=()
for _ in $(seq "$runs"); do
    read -r wall cpu <<<"$(timed env LC_ALL="${SCAN_LOCALE:-en_US.UTF-8}" "${scan[@]}")"
    scan_wall+=("$wall")
    scan_cpu+=("$cpu")
    alone_cpu+=("$(awk '/^scan CPU:/ { printf "%d", $3 }' "$WORK/stderr")")
    read -r wall cpu <<<"$(timed env LC_ALL=C find "$root" -type f)"
    find_wall+=("$wall")
    find_cpu+=("$cpu")
done
s=$(median "${scan_cpu[@]}")
a=$(median "${alone_cpu[@]}")
f=$(median "${find_cpu[@]}")
echo "scan CPU ms: ${scan_cpu[*]} (wall ${scan_wall[*]}); the scan alone: ${alone_cpu[*]}"
echo "find CPU ms: ${find_cpu[*]} (wall ${find_wall[*]})"
awk -v s="$s" -v a="$a" -v f="$f" 'BEGIN {
    printf "median CPU: scan %d ms as a process, %d ms alone; find -type f %d ms; ratio %.2f as a process, %.2f alone (goal: at most 1)\n",
        s, a, f, s / f, a / f }'
finish >/dev/null
