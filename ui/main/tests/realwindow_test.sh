#!/bin/sh
# Starts the real program in a real X server with a window manager and checks what the window
# asks of it: its size, its place, no minimize or maximize box, no task-bar entry. Leaves a
# screenshot of the window as a test artefact, then ends the program with its own 返回 button.
# Usage: scripts/with-xvfb realwindow_test.sh PROGRAM ARTEFACT_DIR
# It wants an X server of its own, with no window manager yet: it starts openbox itself.
set -eu
program=$1
artefacts=$2
. "$(dirname "$0")/../../../scripts/window-checks.sh"
mkdir -p "$artefacts"
work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

[ -n "${DISPLAY:-}" ] || fail "no X server: run it through scripts/with-xvfb"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
start_openbox "$work"
pids="$openbox_pid"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids="$program_pid $pids"
window=$(find_window Varnholt 20)
[ -n "$window" ] || fail "no window titled Varnholt was mapped: $(cat "$work/program.log")"
sleep 0.5 # let the window manager finish its frame before the screenshot

check_fixed_window "$window" "the main window" 537 652
x=$window_x
y=$window_y
work_area
check_frame_centred "$window" "the main window" $((2 * area_left + area_width)) \
    $((2 * area_top + area_height))
screenshot_window "$window" 537 652 "$x" "$y" "$artefacts/mainwindow.png"

# 返回 (Command2) lies at 336,624 and is 73 by 25.
xdotool mousemove $((x + 336 + 36)) $((y + 624 + 12)) click 1
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then fail "返回 did not end the program"; fi
wait "$program_pid" || fail "the program ended with a failure: $(cat "$work/program.log")"
echo "PASS: window mapped at $x,$y, 537x652, its frame centred, close box only, off the task bar"
