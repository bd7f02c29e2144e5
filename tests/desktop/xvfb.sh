# Sourced by the desktop tests and the benchmarks: start_xvfb FOLDER GEOMETRY starts an Xvfb on
# a display it picks itself (written to FOLDER/display), sets XVFB_PID and exports DISPLAY;
# it fails when the server has not said its display within five seconds. The server does not
# reset when its last client goes: a client that connects during a reset (trayer starting while
# a probe disconnects) would be turned away.
start_xvfb() {
    exec 5>"$1/display"
    Xvfb -displayfd 5 -screen 0 "$2" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
    exec 5>&-
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
}
