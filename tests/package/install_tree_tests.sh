#!/usr/bin/env bash
# cmake --install into a temporary prefix: the files menus and software centres look for pass
# their validators, and the installed program keeps its settings in $XDG_CONFIG_HOME.
# Usage: install_tree_tests.sh BUILD_DIR XTOOL
set -u
BUILD=$1
source "$(dirname "$0")/../desktop/harness.sh" "$BUILD/bin/Tapestrymix" "$2"
source "$(dirname "$0")/package_checks.sh"
start_display

new_case
PREFIX="$CASE/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >>"$CASE/log" 2>&1
check "cmake --install puts the program, menu entry, icons, metainfo and documents in place" \
    files_installed "$PREFIX"
check "the menu entry passes desktop-file-validate" \
    desktop-file-validate "$PREFIX/share/applications/$ID.desktop"
check "the metainfo passes appstreamcli validate" \
    appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml"
man_page_clean() {
    local page=$PREFIX/share/man/man1/tapestrymix.1.gz
    [ -z "$(zcat "$page" | groff -ww -z -man 2>&1)" ] \
        && MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- '--current'
}
check "the manual page reads without groff warnings" man_page_clean
check "installed into a prefix, the program keeps its settings in XDG_CONFIG_HOME/Tapestrymix" \
    settings_in_home "$PREFIX/bin/Tapestrymix"

finish
