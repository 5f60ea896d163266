#!/bin/sh
# Starts the real program in a real X server with a window manager and checks what the window
# asks of it: its size, its place, no minimize or maximize box, no task-bar entry. Leaves a
# screenshot of the window as a test artefact, then ends the program with its own 返回 button.
# Usage: scripts/with-xvfb realwindow_test.sh PROGRAM ARTEFACT_DIR
# It wants an X server of its own, with no window manager yet: it starts openbox itself.
set -eu
program=$1
artefacts=$2
mkdir -p "$artefacts"
work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X server: run it through scripts/with-xvfb"
root_info=$(xwininfo -root)
screen_width=$(echo "$root_info" | sed -n 's/^ *Width: *//p')
screen_height=$(echo "$root_info" | sed -n 's/^ *Height: *//p')
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# Openbox names itself on the root window before it manages windows; its start-up command runs
# once it does. A window mapped in between stays unmapped.
openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
pids="$!"
for _ in $(seq 200); do [ -e "$work/wm-ready" ] && break; sleep 0.05; done
[ -e "$work/wm-ready" ] || fail "openbox did not start: $(cat "$work/openbox.log")"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids="$program_pid $pids"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnholt$' | head -n 1)
[ -n "$window" ] || fail "no window titled Varnholt was mapped: $(cat "$work/program.log")"
sleep 0.5 # let the window manager finish its frame before the screenshot

info=$(xwininfo -id "$window")
value() { echo "$info" | sed -n "s/^ *$1: *//p"; }
[ "$(value 'Map State')" = IsViewable ] || fail "window not viewable"
width=$(value Width)
height=$(value Height)
x=$(value 'Absolute upper-left X')
y=$(value 'Absolute upper-left Y')
[ "$width"x"$height" = 537x652 ] || fail "client area ${width}x$height, not 537x652"
centre_x=$(((screen_width - 537) / 2))
centre_y=$(((screen_height - 652) / 2))
[ "$x,$y" = "$centre_x,$centre_y" ] || fail "client area at $x,$y, not centred at $centre_x,$centre_y"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints" | grep -Eq "(user|program) specified location: $centre_x, $centre_y" ||
    fail "the window does not ask for its centred place: $hints"
echo "$hints" | grep -q "minimum size: 537 by 652" || fail "minimum size: $hints"
echo "$hints" | grep -q "maximum size: 537 by 652" || fail "maximum size: $hints"

# _MOTIF_WM_HINTS: flags, functions, decorations, ... (functions: 8 minimize, 16 maximize;
# decorations: 32 minimize, 64 maximize).
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
set -- $motif
[ $# -ge 3 ] || fail "no _MOTIF_WM_HINTS"
[ $(($1 & 3)) -eq 3 ] || fail "_MOTIF_WM_HINTS does not set functions and decorations"
[ $(($2 & 24)) -eq 0 ] || fail "the window allows minimize or maximize: functions $2"
[ $(($3 & 96)) -eq 0 ] || fail "the window asks for a minimize or maximize box: decorations $3"

xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the window is not skipped by the task bar"

# The window with its frame, as a user sees it.
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- ${extents:-0 0 0 0}
import -window root -crop "$((537 + $1 + $2))x$((652 + $3 + $4))+$((x - $1))+$((y - $3))" \
    +repage "$artefacts/mainwindow.png"

# 返回 (Command2) lies at 336,624 and is 73 by 25.
xdotool mousemove $((x + 336 + 36)) $((y + 624 + 12)) click 1
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then fail "返回 did not end the program"; fi
wait "$program_pid" || fail "the program ended with a failure: $(cat "$work/program.log")"
echo "PASS: window mapped at $x,$y, 537x652, close box only, off the task bar"
