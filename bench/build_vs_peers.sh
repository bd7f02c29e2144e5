#!/usr/bin/env bash
# The program's wallpaper build beside the peers, whole processes side by side on the same
# 1920 x 1080 X server and the same files: a 6000 x 4000 JPEG (quality 92), the same picture as
# a PNG and a 4096 x 4096 WebP; each built with no effect, with brightness normalization and
# with colour rotation, against `feh --bg-fill`, `hsetroot -fill` and the formats' own decoders
# (`djpeg` at the DCT scale the build decodes at and at full size, `pngtopnm`, `dwebp` at full
# and at the reduced size). Then a 48-megapixel (8000 x 6000) phone-sized photo as a PNG, HEIC
# (one HEVC frame as heif-enc writes it, and a grid of 512 x 512 tiles as phones write it, made
# by make_grid_heic.py), AVIF (4:2:0, as phones and cameras write it) and JPEG XL, built with no effect and with
# normalization, against feh and the formats' reference decoders' bare decode (`heif-convert` and `avifdec` to .y4m, `djxl` to .ppm); the
# summary gives each build's CPU time against that decode, whole and in a running program, and
# its peak memory against feh's on the PNG. Every command runs RUNS times, in turn with the others, after one
# warm-up round; the table holds medians of CPU time (user + sys of all threads, from the
# kernel's accounting of the finished process), wall time and peak resident memory, and the
# ratios of CPU time and peak memory to feh's; then the JPEG build's CPU time against djpeg's, as
# whole processes and in a running program.
#
#   bench/build_vs_peers.sh [path/to/bench_wallpaper_build]
#   RUNS=9 PICTURES=/tmp/pictures bench/build_vs_peers.sh
#   ONLY=WebP bench/build_vs_peers.sh      only the rows whose label holds that text
#
# The whole run shares one private session bus (dbus-run-session), as a desktop session does.
# Needs Xvfb, dbus, feh, hsetroot, libjpeg-turbo-progs, webp, netpbm, ImageMagick, GNU time,
# libheif-examples, libavif-bin and libjxl-tools; scripts/install-deps.sh installs them. Making
# the 48-megapixel pictures the first time takes a few minutes (the encoders are slow).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-rel/bench/bench_wallpaper_build}
bin=$(realpath "$bin")
runs=${RUNS:-7}
pictures=${PICTURES:-/tmp/tapestrymix-bench-pictures}

[ -x "$bin" ] || { echo "no benchmark binary at $bin (configure with -DTAPESTRYMIX_BENCH=ON)" >&2; exit 1; }

if [ -z "${TAPESTRYMIX_BENCH_INNER:-}" ]; then
    for tool in Xvfb dbus-run-session feh hsetroot djpeg dwebp cwebp pngtopnm convert /usr/bin/time \
        heif-enc heif-convert avifenc avifdec cjxl djxl python3 identify; do
        command -v "$tool" >/dev/null || { echo "$tool missing: run scripts/install-deps.sh" >&2; exit 1; }
    done
    mkdir -p "$pictures"
    if [ ! -f "$pictures/photo.jpg" ] || [ ! -f "$pictures/photo.png" ]; then
        echo "making the pictures in $pictures ..." >&2
        convert -seed 7 -size 6000x4000 plasma:fractal -blur 0x1.2 "$pictures/photo.ppm"
        convert "$pictures/photo.ppm" -quality 92 "$pictures/photo.jpg"
        convert "$pictures/photo.ppm" -depth 8 "$pictures/photo.png"
        rm -f "$pictures/photo.ppm"
    fi
    if [ ! -f "$pictures/square.webp" ]; then
        convert -seed 11 -size 4096x4096 plasma:fractal -blur 0x1.2 "$pictures/square.png"
        cwebp -quiet -q 90 "$pictures/square.png" -o "$pictures/square.webp"
        rm -f "$pictures/square.png"
    fi

    if [ ! -f "$pictures/phone.jxl" ]; then
        echo "making the 48-megapixel pictures in $pictures ..." >&2
        # Four quarters side by side: ImageMagick's default resource policy refuses 48 MP at once.
        for seed in 13 14 15 16; do
            convert -seed "$seed" -size 4000x3000 plasma:fractal -blur 0x1.2 -depth 8 \
                "$pictures/quarter$seed.ppm"
        done
        pnmcat -lr "$pictures/quarter13.ppm" "$pictures/quarter14.ppm" >"$pictures/top.ppm"
        pnmcat -lr "$pictures/quarter15.ppm" "$pictures/quarter16.ppm" >"$pictures/bottom.ppm"
        pnmcat -tb "$pictures/top.ppm" "$pictures/bottom.ppm" | pnmtopng >"$pictures/phone.png"
        rm -f "$pictures"/quarter*.ppm "$pictures/top.ppm" "$pictures/bottom.ppm"
        heif-enc -q 90 "$pictures/phone.png" -o "$pictures/phone.heic" >/dev/null
        avifenc -j all -s 8 -y 420 "$pictures/phone.png" "$pictures/phone.avif" >/dev/null
        cjxl "$pictures/phone.png" "$pictures/phone.jxl" -d 1 2>/dev/null
    fi
    if [ ! -f "$pictures/phone-grid.heic" ]; then
        echo "making the 48-megapixel HEIC grid in $pictures (some minutes) ..." >&2
        python3 "$here/make_grid_heic.py" "$pictures/phone.png" "$pictures/phone-grid.heic" 90
    fi

    source "$(dirname "$0")/private_session.sh" bench
    TAPESTRYMIX_BENCH_INNER=$work RUNS=$runs ONLY=${ONLY:-} \
        PICTURES=$pictures dbus-run-session -- "$0" "$bin"
    exit
fi

work=$TAPESTRYMIX_BENCH_INNER
jpeg=$pictures/photo.jpg png=$pictures/photo.png webp=$pictures/square.webp

# The rows: a label, then the command. Tapestrymix rows come after their picture's peers.
labels=() commands=()
row() {
    [[ "$1" == *"${ONLY:-}"* ]] || return 0
    labels+=("$1"); shift; commands+=("$*")
}
build="$bin"
row "JPEG | djpeg -scale 1/2" djpeg -scale 1/2 -outfile /dev/null "$jpeg"
row "JPEG | djpeg" djpeg -outfile /dev/null "$jpeg"
row "JPEG | feh --bg-fill" feh --no-fehbg --bg-fill "$jpeg"
row "JPEG | hsetroot -fill" hsetroot -fill "$jpeg"
row "JPEG | Tapestrymix" "$build" "$jpeg" --once
row "JPEG, normalization | Tapestrymix" "$build" "$jpeg" --normalize --once
row "JPEG, colour rotation | Tapestrymix" "$build" "$jpeg" --rotate --once
row "PNG | pngtopnm" pngtopnm "$png"
row "PNG | feh --bg-fill" feh --no-fehbg --bg-fill "$png"
row "PNG | hsetroot -fill" hsetroot -fill "$png"
row "PNG | Tapestrymix" "$build" "$png" --once
row "PNG, normalization | Tapestrymix" "$build" "$png" --normalize --once
row "PNG, colour rotation | Tapestrymix" "$build" "$png" --rotate --once
row "WebP | dwebp -scale 2048 2048" dwebp -quiet -scale 2048 2048 -pam -o /dev/null "$webp"
row "WebP | dwebp" dwebp -quiet -pam -o /dev/null "$webp"
row "WebP | feh --bg-fill" feh --no-fehbg --bg-fill "$webp"
row "WebP | hsetroot -fill" hsetroot -fill "$webp"
row "WebP | Tapestrymix" "$build" "$webp" --once
row "WebP, normalization | Tapestrymix" "$build" "$webp" --normalize --once
row "WebP, colour rotation | Tapestrymix" "$build" "$webp" --rotate --once
phone=$pictures/phone
row "48 MP PNG | feh --bg-fill" feh --no-fehbg --bg-fill "$phone.png"
row "48 MP PNG | Tapestrymix" "$build" "$phone.png" --once
row "48 MP HEIC | heif-convert" heif-convert "$phone.heic" "$work/decoded.y4m"
row "48 MP HEIC | feh --bg-fill" feh --no-fehbg --bg-fill "$phone.heic"
row "48 MP HEIC | Tapestrymix" "$build" "$phone.heic" --once
row "48 MP HEIC, normalization | Tapestrymix" "$build" "$phone.heic" --normalize --once
row "48 MP HEIC grid | heif-convert" heif-convert "$phone-grid.heic" "$work/decoded.y4m"
row "48 MP HEIC grid | Tapestrymix" "$build" "$phone-grid.heic" --once
row "48 MP AVIF | avifdec" avifdec "$phone.avif" "$work/decoded.y4m"
row "48 MP AVIF | feh --bg-fill" feh --no-fehbg --bg-fill "$phone.avif"
row "48 MP AVIF | Tapestrymix" "$build" "$phone.avif" --once
row "48 MP AVIF, normalization | Tapestrymix" "$build" "$phone.avif" --normalize --once
row "48 MP JPEG XL | djxl" djxl "$phone.jxl" "$work/decoded.ppm"
row "48 MP JPEG XL | feh --bg-fill" feh --no-fehbg --bg-fill "$phone.jxl"
row "48 MP JPEG XL | Tapestrymix" "$build" "$phone.jxl" --once
row "48 MP JPEG XL, normalization | Tapestrymix" "$build" "$phone.jxl" --normalize --once

# One run: "cpu_ms wall_ms peak_kb" appended to the row's file.
measure() {
    local i=$1 out=$work/time
    # shellcheck disable=SC2086  # the command is split into words on purpose
    /usr/bin/time -f '%e %U %S %M %x' -o "$out" ${commands[$i]} >/dev/null 2>"$work/err" || true
    read -r wall user sys peak status <"$out"
    if [ "$status" != 0 ]; then
        echo "failed ($status): ${commands[$i]}" >&2
        cat "$work/err" >&2
        exit 1
    fi
    awk -v w="$wall" -v u="$user" -v s="$sys" -v p="$peak" \
        'BEGIN { printf "%d %d %d\n", (u + s) * 1000 + 0.5, w * 1000 + 0.5, p }' >>"$work/row$i"
}
for ((round = 0; round <= runs; round++)); do
    for i in "${!commands[@]}"; do
        if [ "$round" -eq 0 ]; then measure "$i" && rm -f "$work/row$i"; else measure "$i"; fi
    done
done

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
column_median() { awk -v c="$2" '{ print $c }' "$work/row$1" | median; }
echo "Medians of $runs runs, 1920 x 1080 Xvfb; CPU = user + sys of every thread."
echo
echo "| picture, effect | command | CPU ms | wall ms | peak MB | CPU / feh | peak / feh |"
echo "|---|---|---|---|---|---|---|"
feh_cpu=0 feh_peak=1
declare -A reference_cpu build_cpu build_peak
for i in "${!commands[@]}"; do
    cpu=$(column_median "$i" 1) wall=$(column_median "$i" 2) peak=$(column_median "$i" 3)
    picture=${labels[$i]%% | *} command=${labels[$i]#* | }
    if [ "$command" = "feh --bg-fill" ]; then feh_cpu=$cpu feh_peak=$peak; fi
    if [ "${labels[$i]}" = "48 MP PNG | feh --bg-fill" ]; then png_feh_peak=$peak; fi
    case "$command" in heif-convert | avifdec | djxl) reference_cpu[${picture#48 MP }]=$cpu ;; esac
    if [ "$command" = Tapestrymix ]; then build_cpu[$picture]=$cpu build_peak[$picture]=$peak; fi
    if [ "$command" = "djpeg -scale 1/2" ]; then djpeg_cpu=$cpu; fi
    if [ "${labels[$i]}" = "JPEG | Tapestrymix" ]; then jpeg_cpu=$cpu; fi
    ratios="| |"
    if [ "$command" = Tapestrymix ]; then
        ratios=$(awk -v c="$cpu" -v fc="$feh_cpu" -v p="$peak" -v fp="$feh_peak" \
            'BEGIN { printf "| %.2f | %.2f |", c / fc, p / fp }')
    fi
    printf '| %s | %s | %d | %d | %.0f %s\n' "$picture" "$command" "$cpu" "$wall" \
        "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$ratios"
done
if [ -n "${jpeg_cpu:-}" ] && [ -n "${djpeg_cpu:-}" ]; then
    echo
    awk -v b="$jpeg_cpu" -v d="$djpeg_cpu" \
        'BEGIN { printf "JPEG build without effects / djpeg -scale 1/2, CPU: %.2f (whole processes)\n", b / d }'
    # The same build in a program already running, as a change at the interval is: the median
    # CPU time of every thread over 7 builds, without the program's start.
    # djpeg timed over 20 runs in one go: the kernel's accounting comes in 10 ms steps.
    inside=$("$build" "$jpeg" --benchmark_filter=BM_ReloadBuild 2>/dev/null |
        awk '/real_time_median/ { print $4 }')
    /usr/bin/time -f '%U %S' -o "$work/time" sh -c \
        'for i in $(seq 20); do djpeg -scale 1/2 -outfile /dev/null "$1"; done' sh "$jpeg"
    djpeg_each=$(awk '{ printf "%.1f", ($1 + $2) * 1000 / 20 }' "$work/time")
    [ -n "$inside" ] && awk -v b="$inside" -v d="$djpeg_each" \
        'BEGIN { printf "The same build in a running program: %d ms CPU; djpeg -scale 1/2 (mean of 20): %.1f ms; ratio %.2f\n", b, d, b / d }'
fi

# The new formats: the whole build against the reference decoder's bare decode of the same file,
# as whole processes and as a change in a running program (median CPU of 7 builds of every
# thread, without the program's start), and the peak memory against feh's on the same PNG.
if [ -n "${png_feh_peak:-}" ]; then
    echo
    for format in HEIC "HEIC grid" AVIF "JPEG XL"; do
        [ -n "${reference_cpu[$format]:-}" ] || continue
        file=$phone.heic
        [ "$format" = "HEIC grid" ] && file=$phone-grid.heic
        [ "$format" = AVIF ] && file=$phone.avif
        [ "$format" = "JPEG XL" ] && file=$phone.jxl
        for effect in "" ", normalization"; do
            key="48 MP $format$effect"
            [ -n "${build_cpu[$key]:-}" ] || continue
            flag=""
            [ -n "$effect" ] && flag=--normalize
            # shellcheck disable=SC2086  # no flag is no word
            inside=$("$build" "$file" $flag --benchmark_filter=BM_ReloadBuild 2>/dev/null |
                awk '/real_time_median/ { print $4 }')
            awk -v f="$format$effect" -v b="${build_cpu[$key]}" -v i="${inside:-0}" \
                -v r="${reference_cpu[$format]}" -v p="${build_peak[$key]}" -v fp="$png_feh_peak" \
                'BEGIN { printf "%s: CPU / reference decoder %.2f whole, %.2f in a running program (%d ms); peak / feh on the PNG %.2f\n", f, b / r, i / r, i, p / fp }'
        done
    done
fi
