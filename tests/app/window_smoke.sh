#!/usr/bin/env bash
# Starts the game in a real X window under Xvfb, drags across it with the mouse as a child would with a finger, and
# checks that it keeps running through the drag and quits cleanly when the window system asks it to.
#
#   tests/app/window_smoke.sh [build/quillomer]
set -euo pipefail

readonly quit_timeout=15     # seconds to quit once asked
readonly drag_steps=20

game=$(realpath "${1:-build/quillomer}")
test_name="window smoke test"
. "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
sleep 2  # let the first scene settle

# One slow drag from left to right across the middle, pressed all the way.
y=$((HEIGHT / 2))
x0=$((WIDTH * 3 / 10))
x1=$((WIDTH * 7 / 10))
xdotool mousemove --window "$window" "$x0" "$y" mousedown 1
for step in $(seq 1 "$drag_steps"); do
    xdotool mousemove --window "$window" $((x0 + (x1 - x0) * step / drag_steps)) "$y"
    sleep 0.05
done
xdotool mouseup 1
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended during the drag"

# SIGTERM asks the game to quit, as the system does at log-out (there is no window manager to close the window).
kill -TERM "$pid"
for _ in $(seq 1 $((quit_timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not quit within $quit_timeout s"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game quit with status $status"
echo "window smoke test: passed"
