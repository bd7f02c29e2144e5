#!/usr/bin/env bash
# Builds the distribution folder of the self-installer: the program named "Install",
# "Readme.txt", the user guide "Help.html" (made beside the built program) and the icon
# "Tapestrymix.svg" for its desktop and menu entries. Usage: make-package-folder.sh [PROGRAM [FOLDER]]
# Without a program, a release build is made in build/; the folder defaults to
# build/Tapestrymix-<version>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Tapestrymix VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
program=${1:-}
if [ -z "$program" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$root/build" -j"$(nproc)"
    program=$root/build/bin/Tapestrymix
fi
folder=${2:-$root/build/Tapestrymix-$version}
mkdir -p "$folder"
install -m 755 "$program" "$folder/Install"
install -m 644 "$root/packaging/Readme.txt" "$folder/Readme.txt"
install -m 644 "$(dirname "$program")/Help.html" "$folder/Help.html"
install -m 644 "$root/packaging/icons/org.tapestrymix.Tapestrymix.svg" "$folder/Tapestrymix.svg"
echo "$folder"
