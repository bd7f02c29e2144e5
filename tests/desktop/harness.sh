# Shared by the desktop tests: a private X server with a notification area and session bus,
# a fresh program folder and home for every case, and a tally of the results.
# Usage: source harness.sh PROGRAM XTOOL

PROGRAM_BUILT=$1
XTOOL=$2
PASSED=0
FAILED=0
WORK=$(mktemp -d /tmp/tapestrymix-desktop.XXXXXX)
PIDS=()

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

start_display() {
    exec 5>"$WORK/display"
    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    PIDS+=($!)
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$WORK/display")"
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 1
}

# A program folder of its own (the options file lives beside the program) and a clean home.
# The options file lists one picture folder, so that start-up does not ask for a directory;
# a case that writes its own options file adds directory_list_section to it.
new_case() {
    CASE="$WORK/case$((PASSED + FAILED))"
    mkdir -p "$CASE/app" "$CASE/home" "$CASE/config" "$CASE/data" "$CASE/runtime" \
        "$CASE/pictures"
    chmod 700 "$CASE/runtime"
    cp "$PROGRAM_BUILT" "$CASE/app/Tapestrymix"
    APP="$CASE/app/Tapestrymix"
    INI="$CASE/app/Tapestrymix.ini"
    PICTURES="$CASE/pictures"
    directory_list_section >"$INI"
}

directory_list_section() {
    printf '[DirectoryList]\r\nCount=1\r\nTitle0=%s\r\nActive0=TRUE\r\nRecurs0=FALSE\r\n' \
        "$PICTURES"
}

run_app() {
    HOME="$CASE/home" XDG_CONFIG_HOME="$CASE/config" XDG_DATA_HOME="$CASE/data" \
        XDG_RUNTIME_DIR="$CASE/runtime" "$APP" "$@" >>"$CASE/log" 2>&1 &
    APP_PID=$!
}

# Waits up to $2 seconds for a command to succeed.
wait_for() {
    local command=$1 limit=${2:-10}
    for _ in $(seq $((limit * 10))); do
        eval "$command" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

main_window() { "$XTOOL" windows Tapestrymix 2>/dev/null | head -n1; }
error_window() { "$XTOOL" windows Error 2>/dev/null | head -n1; }
tray_icon() { "$XTOOL" tray-icons Tapestrymix 2>/dev/null | head -n1; }
app_running() { kill -0 "$APP_PID" 2>/dev/null; }

stop_app() {
    kill -TERM "$APP_PID" 2>/dev/null
    wait_for '! app_running' 10 || kill -KILL "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
}

pass() { PASSED=$((PASSED + 1)); echo "ok - $1"; }
fail() {
    FAILED=$((FAILED + 1))
    echo "not ok - $1"
    [ -f "$CASE/log" ] && sed 's/^/    | /' "$CASE/log"
}
check() { # check NAME COMMAND...
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}

finish() {
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# Waits for the main window and lets the program finish mapping it.
wait_main_window() {
    wait_for '[ -n "$(main_window)" ]' "${1:-15}" || return 1
    sleep 0.5
}

# Asks a window to close, as a window manager's close button does. Xvfb without a window
# manager now and then drops the first request, so it is repeated while the window stays.
close_window() {
    local window=$1
    for _ in 1 2 3; do
        "$XTOOL" close "$window"
        wait_for '! "$XTOOL" windows Tapestrymix | grep -qx "$window" && ! "$XTOOL" windows Error | grep -qx "$window"' 2 && return 0
    done
    return 1
}
