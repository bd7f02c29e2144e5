#!/usr/bin/env bash
# Runs the decoders' fuzz targets on seed pictures made by the formats' own encoders: RUNS inputs
# each (a million unless told), in chunks of at most CHUNK inputs and CHUNK_SECONDS seconds, every
# chunk niced, on one core and under the shared CPU lock so that builds and tests of others go on.
# The corpus stays in the work folder (FUZZ_WORK), so that the counts of several calls add up: each
# chunk's count is appended to <target>.chunks there, and the total of all printed. A crash stops
# it, the input that made it left in the work folder.
#
#   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAPESTRYMIX_FUZZ=ON -DBUILD_TESTING=OFF
#   cmake --build build-fuzz && fuzz/run.sh [build-fuzz]
#   RUNS=50000 TARGETS="jxl" FUZZ_WORK=/var/tmp/fuzz fuzz/run.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build-fuzz}")
runs=${RUNS:-1000000}
chunk=${CHUNK:-100000}
seconds=${CHUNK_SECONDS:-540}
lock=${LOCK:-/tmp/tapestrymix-cpu.lock}
work=${FUZZ_WORK:-/tmp/tapestrymix-fuzz}
targets=${TARGETS:-heif avif jxl}

mkdir -p "$work/seeds"
cd "$work/seeds"
if [ ! -f made ]; then
    convert -size 48x32 gradient:orange-navy -depth 8 plain.png
    convert plain.png -alpha set -channel A -evaluate set 60% +channel alpha.png
    convert plain.png -depth 16 deep.png
    mkdir -p heif avif jxl
    heif-enc -q 50 plain.png -o heif/plain.heic
    heif-enc -q 50 alpha.png -o heif/alpha.heic
    heif-enc -b 10 deep.png -o heif/deep.heic
    heif-enc -p chroma=444 plain.png -o heif/full.heic
    avifenc -s 10 plain.png avif/plain.avif
    avifenc -s 10 alpha.png avif/alpha.avif
    avifenc -s 10 -d 10 -y 444 --irot 1 --imir 0 plain.png avif/turned.avif
    avifenc -s 10 -y 400 plain.png avif/grey.avif
    cjxl plain.png jxl/plain.jxl -d 1
    cjxl alpha.png jxl/alpha.jxl -d 1
    cjxl deep.png jxl/lossless.jxl -d 0
    cjxl plain.png jxl/progressive.jxl -d 2 -p
    touch made
fi >/dev/null 2>&1

declare -A total
for target in $targets; do
    [ -x "$build/fuzz/fuzz_$target" ] || { echo "no fuzz_$target in $build: build with -DTAPESTRYMIX_FUZZ=ON" >&2; exit 1; }
    mkdir -p "$work/corpus-$target"
    total[$target]=0
done
# The targets take turns, a chunk each, until each has run its inputs.
while :; do
    pending=0
    for target in $targets; do
        [ "${total[$target]}" -lt "$runs" ] || continue
        pending=1
        this=$((runs - total[$target] < chunk ? runs - total[$target] : chunk))
        (cd "$work" && flock "$lock" nice -n 19 taskset -c 0 "$build/fuzz/fuzz_$target" \
            -runs="$this" -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=512 \
            -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus-$target" \
            "$work/seeds/$target" >"$work/$target.log" 2>&1) || {
            echo "fuzz_$target failed after ${total[$target]} inputs:" >&2
            tail -40 "$work/$target.log" >&2
            exit 1
        }
        done_runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$work/$target.log" | tail -1)
        [ -n "$done_runs" ] || { echo "no count in $work/$target.log" >&2; exit 1; }
        echo "$(date -u +%FT%TZ) $done_runs" >>"$work/$target.chunks"
        total[$target]=$((total[$target] + done_runs))
        echo "fuzz_$target: $done_runs inputs in this chunk, ${total[$target]} in this call"
        sleep 2 # the lock's other waiters come first
    done
    [ "$pending" = 1 ] || break
done
for target in $targets; do
    echo "fuzz_$target: ${total[$target]} inputs now, $(awk '{ n += $2 } END { print n }' \
        "$work/$target.chunks") in all, corpus of $(ls "$work/corpus-$target" | wc -l) files"
done
