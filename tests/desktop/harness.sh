# Shared by the desktop tests: a private X server with a notification area and session bus,
# a fresh program folder and home for every case, and a tally of the results. Waits are for
# something the test can see (a window, a property, a widget the program reports), never for
# a fixed time.
# Usage: source harness.sh PROGRAM XTOOL

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
PROGRAM_BUILT=$1
XTOOL=$2
PASSED=0
FAILED=0
WORK=$(mktemp -d /tmp/tapestrymix-desktop.XXXXXX)
PIDS=()

cleanup() {
    for pid in "${PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# The program answers the test probe (widgets by name) on the session bus, and logs what it
# does, so that a test sees that a request arrived before it checks that nothing changed.
export TAPESTRYMIX_TEST_PROBE=1
export QT_LOGGING_RULES="tapestrymix.*=true"

# Xvfb, and the notification area unless told "no-tray".
start_display() {
    start_xvfb "$WORK" 1280x800x24
    PIDS+=($XVFB_PID)
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    [ "${1:-}" = no-tray ] || start_tray
}

start_tray() {
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >/dev/null 2>&1 &
    TRAY_PID=$!
    PIDS+=($TRAY_PID)
    # trayer may take long to start on a loaded machine; a test that goes on without it
    # would test the session without a notification area instead. An xtool that cannot reach
    # the server prints nothing, which is no owner either.
    wait_for 'tray_manager_up || ! kill -0 "$TRAY_PID"' 60 && tray_manager_up ||
        { echo "FAIL: trayer did not take the notification area"; exit 1; }
}

tray_manager_up() {
    local owner
    owner=$("$XTOOL" tray-manager) && [ -n "$owner" ] && [ "$owner" != 0 ]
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
# What the program reports of a widget found by its object name (see DescribeWidget): "shown X
# Y WIDTH HEIGHT TEXT", "focused ...", "hidden" or "missing"; empty while nobody answers.
probe() {
    dbus-send --session --print-reply=literal --reply-timeout=2000 \
        --dest=org.tapestrymix.Tapestrymix /org/tapestrymix/Tapestrymix/TestProbe \
        org.tapestrymix.TestProbe.Widget "string:$1" 2>/dev/null | sed 's/^ *//'
}
# Waits until the probe's answer about the widget matches the pattern (a bash regex).
wait_probe() { # wait_probe NAME PATTERN [SECONDS]
    local name=$1 pattern=$2
    wait_for '[[ "$(probe "$name")" =~ $pattern ]]' "${3:-15}"
}
SHOWN='^(shown|focused) '
# Clicks the middle of a widget of the main window, found by its object name, once it shows.
click_widget() {
    local x y w h
    wait_probe "$1" "$SHOWN" || return 1
    read -r _ x y w h _ <<<"$(probe "$1")"
    xdotool mousemove --window "$(main_window)" $((x + w / 2)) $((y + h / 2)) click 1
}
# Brings a page of a tab widget, found by its object name, to the front by a click on its tab.
show_page() {
    local kind x y w h
    wait_probe "$1" '^(tab|shown|focused) ' || return 1
    read -r kind x y w h _ <<<"$(probe "$1")"
    [ "$kind" = tab ] \
        && xdotool mousemove --window "$(main_window)" $((x + w / 2)) $((y + h / 2)) click 1
    wait_probe "$1" "$SHOWN"
}
error_window() { "$XTOOL" windows Error 2>/dev/null | head -n1; }
tray_icon() { "$XTOOL" tray-icons Tapestrymix 2>/dev/null | head -n1; }
app_running() { kill -0 "$APP_PID" 2>/dev/null; }
logged() { grep -qF -- "$1" "$CASE/log"; }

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

# The programs' own sanitizer reports count as failures too: their exit status goes unseen.
finish() {
    local log
    for log in "$WORK"/case*/log "$WORK"/case*/*/log; do
        [ -f "$log" ] || continue
        if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
            FAILED=$((FAILED + 1))
            echo "not ok - sanitizer report in ${log#"$WORK"/}"
            sed 's/^/    | /' "$log"
        fi
    done
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# Waits for the main window on the screen and the program's report that it is shown there.
wait_main_window() {
    wait_for '[ -n "$(main_window)" ]' "${1:-15}" && wait_probe MainForm "$SHOWN" "${1:-15}"
}

# Asks a window to close, as a window manager's close button does.
close_window() { "$XTOOL" close "$1"; }
