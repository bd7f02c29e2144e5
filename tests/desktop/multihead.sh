# Sourced by the multi-monitor tests and benchmarks: start_multihead FOLDER WxH[+X+Y] ... starts
# an X.Org server with the dummy driver, whose outputs DUMMY0 ... DUMMY15 act as monitors (Xvfb
# has one output only), on a display it picks itself; the first monitor is the primary. It sets
# MULTIHEAD_PID and exports DISPLAY, or returns 1 with the reason in MULTIHEAD_SKIP: the server
# needs root (as CI runs) and the packages xserver-xorg-core and xserver-xorg-video-dummy.
# Monitors are switched off and on again with xrandr: `xrandr --output DUMMY1 --off`, and
# `xrandr --output DUMMY1 --mode WxH_tmx --pos XxY`.
start_multihead() {
    local folder=$1 here config
    shift
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    config="$here/xorg-dummy.conf"
    MULTIHEAD_SKIP=
    if [ "$(id -u)" != 0 ]; then
        MULTIHEAD_SKIP="the X.Org server with several monitors needs root"
    elif ! command -v Xorg >/dev/null || ! command -v xrandr >/dev/null || ! command -v cvt >/dev/null; then
        MULTIHEAD_SKIP="Xorg, xrandr or cvt is missing (scripts/install-deps.sh installs them)"
    elif [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
        MULTIHEAD_SKIP="the X.Org dummy driver is missing (xserver-xorg-video-dummy)"
    fi
    [ -z "$MULTIHEAD_SKIP" ] || return 1
    exec 6>"$folder/multihead-display"
    Xorg -displayfd 6 -config "$config" -noreset -nolisten tcp -logfile "$folder/Xorg.log" \
        >/dev/null 2>&1 &
    MULTIHEAD_PID=$!
    for _ in $(seq 100); do [ -s "$folder/multihead-display" ] && break; sleep 0.1; done
    exec 6>&-
    if [ ! -s "$folder/multihead-display" ]; then
        kill -TERM "$MULTIHEAD_PID" 2>/dev/null
        MULTIHEAD_SKIP="the X.Org server did not start: $(grep -m1 '(EE)' "$folder/Xorg.log" 2>/dev/null)"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$folder/multihead-display")"
    local n=0 spec size pos w h mode
    for spec in "$@"; do
        size=${spec%%+*} pos=0x0
        [[ $spec == *+*+* ]] && pos=$(echo "${spec#*+}" | tr + x)
        w=${size%x*} h=${size#*x} mode=${size}_tmx
        # shellcheck disable=SC2046  # the mode line's numbers are separate words
        xrandr --newmode "$mode" $(cvt "$w" "$h" 60 | sed -n 's/^Modeline "[^"]*" *//p') \
            2>/dev/null || true
        xrandr --addmode "DUMMY$n" "$mode" || return 1
        xrandr --output "DUMMY$n" --mode "$mode" --pos "$pos" $([ "$n" -eq 0 ] && echo --primary) \
            || return 1
        n=$((n + 1))
    done
}
