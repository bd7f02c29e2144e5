#!/usr/bin/env bash
# Installs what is needed, builds Tapestrymix and starts it with its window shown. Without a
# display it first starts a virtual X server (Xvfb) with a notification area (trayer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec 3>/tmp/tapestrymix-xvfb-display
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    # The virtual display and its notification area end with the program.
    trap 'kill $(jobs -p) 2>/dev/null' EXIT
    for _ in $(seq 50); do [ -s /tmp/tapestrymix-xvfb-display ] && break; sleep 0.1; done
    export DISPLAY=":$(cat /tmp/tapestrymix-xvfb-display)"
    # Tapestrymix puts its icon in the notification area whenever that comes up: no wait.
    trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
    echo "Virtual display $DISPLAY started; screenshot with: DISPLAY=$DISPLAY import -window root shot.png"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    dbus-run-session -- build/bin/Tapestrymix ShowOnStart
else
    build/bin/Tapestrymix ShowOnStart
fi
