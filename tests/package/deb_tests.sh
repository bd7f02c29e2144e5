#!/usr/bin/env bash
# The Debian package: its contents, and, on a machine where that is safe (TAPESTRYMIX_TEST_DPKG=1
# as root, no tapestrymix package installed), a real dpkg -i and dpkg -r.
# Usage: deb_tests.sh BUILD_DIR XTOOL
set -u
BUILD=$1
source "$(dirname "$0")/../desktop/harness.sh" "$BUILD/bin/Tapestrymix" "$2"
source "$(dirname "$0")/package_checks.sh"
INSTALLED=0
# A package installed here is removed again, whatever happens.
trap '[ "$INSTALLED" -eq 1 ] && dpkg -r tapestrymix >/dev/null 2>&1; cleanup' EXIT

new_case
(cd "$CASE" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$CASE/out") >>"$CASE/log" 2>&1
DEB=$(ls "$CASE"/out/tapestrymix_*.deb 2>/dev/null | head -n1)
contents_right() {
    [ -n "$DEB" ] && dpkg-deb -c "$DEB" >"$CASE/contents" || return 1
    local f
    for f in usr/bin/Tapestrymix usr/share/applications/$ID.desktop \
        usr/share/metainfo/$ID.metainfo.xml usr/share/icons/hicolor/scalable/apps/$ID.svg \
        usr/share/icons/hicolor/256x256/apps/$ID.png usr/share/icons/hicolor/16x16/apps/$ID.png \
        usr/share/man/man1/tapestrymix.1.gz usr/share/doc/tapestrymix/Help.html \
        usr/share/doc/tapestrymix/copyright usr/share/doc/tapestrymix/changelog.gz; do
        grep -q " \./$f\$" "$CASE/contents" || { echo "missing $f" >>"$CASE/log"; return 1; }
    done
    grep -q " \./usr/share/man/man1/Tapestrymix\.1\.gz -> tapestrymix\.1\.gz\$" "$CASE/contents" \
        && [ "$(dpkg-deb -f "$DEB" Package)" = tapestrymix ] && [ -n "$(dpkg-deb -f "$DEB" Depends)" ]
}
check "cpack makes a .deb with the program, menu entry, icons, metainfo, manual page and documents" \
    contents_right

skip() {
    finish || exit 1
    echo "skipped: $1"
    exit 77
}
[ "${TAPESTRYMIX_TEST_DPKG:-}" = 1 ] && [ "$(id -u)" -eq 0 ] \
    || skip "dpkg -i/-r of the package (set TAPESTRYMIX_TEST_DPKG=1 and run as root on a throw-away machine)"
! dpkg-query -W -f='${Status}' tapestrymix 2>/dev/null | grep -q installed \
    || skip "a tapestrymix package is already installed here; it is left alone"

start_display
installs() {
    INSTALLED=1
    dpkg -i "$DEB" >>"$CASE/log" 2>&1 && [ -x /usr/bin/Tapestrymix ] \
        && [ -f /usr/share/applications/$ID.desktop ] \
        && [ -f /usr/share/icons/hicolor/scalable/apps/$ID.svg ]
}
check "dpkg -i installs the package" installs
# /usr/bin is writable for root: the package's own layout still sends the settings home.
check "the packaged program keeps its settings in XDG_CONFIG_HOME/Tapestrymix" \
    settings_in_home /usr/bin/Tapestrymix
removes() {
    dpkg -r tapestrymix >>"$CASE/log" 2>&1 && INSTALLED=0 && [ ! -e /usr/bin/Tapestrymix ] \
        && [ ! -e /usr/share/applications/$ID.desktop ]
}
check "dpkg -r removes it" removes

finish
