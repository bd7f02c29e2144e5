#!/usr/bin/env bash
# What the program costs while it waits: the real program on Xvfb (with trayer and a private
# session bus) and the default options (calendar shown, a change and a broadcast every hour),
# left idle for SECONDS after its first tick. Prints the CPU time and resident size each
# minute, the CPU time extrapolated to an hour, and the files one idle minute touches (strace).
# Usage: dbus-run-session -- bench/idle_cost.sh PROGRAM XTOOL [SECONDS]
set -u
source "$(dirname "$0")/../tests/desktop/harness.sh" "$1" "$2"
unset QT_LOGGING_RULES TAPESTRYMIX_TEST_PROBE
seconds=${3:-600}
start_display
new_case
convert -size 3000x2000 gradient:orange-navy -quality 90 "$PICTURES/a.jpg"
convert -size 1920x1080 gradient:teal-white -quality 90 "$PICTURES/b.jpg"
run_app
BMP="$CASE/data/Tapestrymix/Tapestrymix_Wallpaper.bmp"
# Start-up and the first tick (a change, the calendar and a broadcast) are not idle time.
wait_for '[ -f "$BMP" ] && [ -f "$CASE/config/Tapestrymix.conf" ]' 60 || { echo "no start"; exit 1; }
sleep 10

hz=$(getconf CLK_TCK)
cpu() { awk -v hz="$hz" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$APP_PID/stat"; }
# The scheduler's own count in nanoseconds, summed over the threads: finer than clock ticks.
runtime() { cat /proc/"$APP_PID"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f", ns }'; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$APP_PID/status"; }
io() { awk '/^(syscr|syscw|read_bytes|write_bytes)/ { printf "%s ", $0 }' "/proc/$APP_PID/io"; }
cpu0=$(cpu)
ns0=$(runtime)
rss0=$(rss)
echo "idle from: cpu ${cpu0} s, rss ${rss0} KiB, io: $(io)"
for minute in $(seq $((seconds / 60))); do
    sleep 60
    echo "after ${minute} min: cpu $(cpu) s, rss $(rss) KiB"
done
cpu1=$(cpu)
ns1=$(runtime)
rss1=$(rss)
echo "idle to: cpu ${cpu1} s, rss ${rss1} KiB, io: $(io)"
awk -v a="$cpu0" -v b="$cpu1" -v s="$seconds" -v r0="$rss0" -v r1="$rss1" 'BEGIN {
    printf "CPU %.2f s in %d s: %.2f s per hour; resident size %+d KiB\n", b - a, s, (b - a) * 3600 / s, r1 - r0 }'
awk -v a="$ns0" -v b="$ns1" -v s="$seconds" 'BEGIN {
    printf "run time of all threads (schedstat): %.1f ms in %d s: %.3f s per hour\n", (b - a) / 1e6, s, (b - a) * 3600 / s / 1e9 }'

# One idle minute under strace: which files the ticks touch.
if command -v strace >/dev/null; then
    timeout 60 strace -f -qq -p "$APP_PID" -e trace=%file,%desc -o "$CASE/strace" 2>/dev/null
    echo "file calls of one idle minute, by path:"
    grep -o '"/[^"]*"' "$CASE/strace" | sort | uniq -c | sort -rn | head -n 20
    echo "system calls of one idle minute: $(wc -l <"$CASE/strace")"
fi
stop_app
