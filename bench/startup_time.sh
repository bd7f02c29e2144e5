#!/usr/bin/env bash
# Times Tapestrymix from its start to its icon in the notification area, on Xvfb with trayer.
# Usage: bench/startup_time.sh PROGRAM XTOOL [RUNS]
set -u
source "$(dirname "$0")/../tests/desktop/harness.sh" "$1" "$2"
runs=${3:-7}
start_display
times=()
for _ in $(seq "$runs"); do
    new_case
    start=$(date +%s%N)
    run_app
    while [ -z "$(tray_icon)" ]; do sleep 0.005; done
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
    stop_app
    PASSED=$((PASSED + 1))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to tray icon, ms: ${times[*]}; median ${sorted[$((runs / 2))]}"
