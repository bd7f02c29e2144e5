#!/usr/bin/env bash
# Times Tapestrymix from its start to its icon in the notification area, on Xvfb with trayer,
# and a second start until it ends: with the first in the tray (nothing to do) and with the
# first in a session without a notification area (it asks the first to show its window).
# Usage: bench/startup_time.sh PROGRAM XTOOL [RUNS]   (under dbus-run-session)
set -u
source "$(dirname "$0")/../tests/desktop/harness.sh" "$1" "$2"
unset TAPESTRYMIX_TEST_PROBE QT_LOGGING_RULES
runs=${3:-7}
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
second_start_ms() {
    local start
    start=$(now_ms)
    HOME="$CASE/home" XDG_RUNTIME_DIR="$CASE/runtime" "$APP" >/dev/null 2>&1
    echo $(($(now_ms) - start))
}

start_display
first=()
second_tray=()
for _ in $(seq "$runs"); do
    new_case
    start=$(now_ms)
    run_app
    while [ -z "$(tray_icon)" ]; do sleep 0.005; done
    first+=($(($(now_ms) - start)))
    second_tray+=($(second_start_ms))
    stop_app
done
kill -TERM "$TRAY_PID"
wait "$TRAY_PID" 2>/dev/null
second_shown=()
for _ in $(seq "$runs"); do
    new_case
    run_app
    wait_for '[ -n "$(main_window)" ]' 15
    close_window "$(main_window)"
    wait_for '[ -z "$(main_window)" ]' 10
    second_shown+=($(second_start_ms))
    wait_for '[ -n "$(main_window)" ]' 15
    stop_app
done
PASSED=$((3 * runs))
echo "start to tray icon, ms:                       ${first[*]}; median $(median "${first[@]}")"
echo "second start, first in the tray, ms:          ${second_tray[*]}; median $(median "${second_tray[@]}")"
echo "second start that shows the first's window, ms: ${second_shown[*]}; median $(median "${second_shown[@]}")"
