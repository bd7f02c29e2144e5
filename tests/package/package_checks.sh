# Shared by the package tests, after harness.sh and new_case.
ID=org.tapestrymix.Tapestrymix

# The files an install puts below PREFIX, the icons at their sizes.
files_installed() {
    local prefix=$1 f size
    for f in bin/Tapestrymix share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
        share/icons/hicolor/scalable/apps/$ID.svg share/man/man1/tapestrymix.1.gz \
        share/doc/tapestrymix/Help.html share/doc/tapestrymix/copyright \
        share/doc/tapestrymix/changelog.gz; do
        [ -f "$prefix/$f" ] || { echo "missing $f" >>"$CASE/log"; return 1; }
    done
    [ -x "$prefix/bin/Tapestrymix" ] || return 1
    for size in 16 22 24 32 48 64 128 256; do
        f="$prefix/share/icons/hicolor/${size}x$size/apps/$ID.png"
        [ "$(identify -format '%wx%h' "$f")" = "${size}x$size" ] \
            || { echo "bad $f" >>"$CASE/log"; return 1; }
    done
}

# The installed PROGRAM reads and saves its options in $XDG_CONFIG_HOME/Tapestrymix/, writes the
# autostart entry for itself and puts nothing beside itself.
settings_in_home() {
    local program=$1 folder=$CASE/config/Tapestrymix
    mkdir -p "$folder"
    directory_list_section >"$folder/Tapestrymix.ini"
    APP=$program
    run_app
    wait_for '[ -n "$(tray_icon)" ]' 15 || return 1
    stop_app
    grep -q "^Title0=$PICTURES"$'\r$' "$folder/Tapestrymix.ini" \
        && grep -q $'^Autorun=TRUE\r$' "$folder/Tapestrymix.ini" && [ -d "$folder/CalendarSkins" ] \
        && [ ! -e "$(dirname "$program")/Tapestrymix.ini" ] \
        && [ ! -e "$(dirname "$program")/CalendarSkins" ] \
        && grep -qx "Exec=$program" "$CASE/config/autostart/Tapestrymix.desktop"
}
