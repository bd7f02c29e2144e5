#!/usr/bin/env bash
# Makes a tree of N empty picture files under ROOT for the scan benchmarks: folders of 1 000
# files each ("Folder 0000/IMG_0000000.jpg" ...), every one with a picture extension, in mixed
# case. Kept when ROOT already holds a finished tree of that size (marked by ROOT.complete-N).
#
#   bench/make_scan_tree.sh ROOT N
set -euo pipefail
root=${1:?ROOT}
n=${2:?N}
per=1000
[ -f "$root.complete-$n" ] && exit 0
rm -rf "$root" "$root".complete-*
mkdir -p "$root"
exts=(jpg JPG jpeg png PNG gif bmp tiff webp JPEG)
for ((d = 0; d * per < n; d++)); do
    dir=$(printf '%s/Folder %04d' "$root" "$d")
    mkdir "$dir"
    last=$(((d + 1) * per < n ? (d + 1) * per - 1 : n - 1))
    (
        cd "$dir"
        for ((e = 0; e < 10; e++)); do
            seq -f "IMG_%07g.${exts[e]}" $((d * per + e)) 10 "$last"
        done | xargs touch
    )
done
touch "$root.complete-$n"
echo "$n files in $d folders under $root"
