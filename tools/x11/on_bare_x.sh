#!/usr/bin/env bash
# on_bare_x.sh COMMAND [ARG...]
# Runs COMMAND on an X server of its own (Xvfb) with no window manager: no
# one gives a window the activation back after a message closes, as on a
# kiosk or a bare remote X session. Exits with COMMAND's status.
set -u
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$dir"' EXIT
if ! read -r number <"$dir/display"; then
    echo "on_bare_x.sh: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
# No session bus either: without its address a program on this display would
# try to start one through the display (D-Bus autolaunch), which fails and
# leaves an allocation that the sanitizer build reports as a leak.
DISPLAY=":$number" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
