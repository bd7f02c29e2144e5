#!/usr/bin/env bash
# Runs the whole suite of the test build (scripts/test.sh builds it) several times in a row
# under load, two CPU hogs and some disk I/O from stress-ng, with no retry, to bring races out.
# Prints each run's failed tests and a summary; ends with 1 when any run failed.
# Usage: scripts/stress-test.sh [RUNS]   (default 10)
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
command -v stress-ng >/dev/null || { echo "stress-ng is missing (apt-get install stress-ng)"; exit 2; }
[ -d build-test ] || { echo "no test build: run scripts/test.sh first"; exit 2; }
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
load_dir=$(mktemp -d)
stress-ng --cpu 2 --io 1 --hdd 1 --hdd-bytes 64M --temp-path "$load_dir" --timeout 0 \
    >/dev/null 2>&1 &
load=$!
trap 'kill -TERM "$load"; wait "$load" 2>/dev/null; rm -rf "$load_dir"' EXIT
failed_runs=0
for ((run = 1; run <= runs; run++)); do
    log=$(mktemp)
    start=$(date +%s)
    if (cd build-test && ctest --output-on-failure -j"$(nproc)" --timeout 600) >"$log" 2>&1; then
        echo "run $run: passed ($(($(date +%s) - start)) s)"
    else
        failed_runs=$((failed_runs + 1))
        echo "run $run: FAILED ($(($(date +%s) - start)) s)"
        sed -n '/The following tests FAILED/,$p' "$log"
        cp "$log" "build-test/stress-run-$run.log"
        echo "  whole output in build-test/stress-run-$run.log"
    fi
    rm -f "$log"
done
echo "$runs runs under load, $failed_runs failed"
[ "$failed_runs" -eq 0 ]
