#!/usr/bin/env bash
# Starts the game in a real X window under Xvfb, drags across it with the mouse as a child would with a finger, and
# checks that it keeps running through the drag and quits cleanly when the window system asks it to.
#
#   tests/app/window_smoke.sh [build/quillomer]
set -euo pipefail

readonly window_timeout=60   # seconds for the first window to appear
readonly quit_timeout=15     # seconds to quit once asked
readonly drag_steps=20

game=$(realpath "${1:-build/quillomer}")

if [ -z "${QUILLOMER_SMOKE_DISPLAY:-}" ]; then
    # Run again inside a private X server on a free display.
    exec env QUILLOMER_SMOKE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$game"
fi

scratch=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "window smoke test: $*" >&2
    if [ -s "$scratch/game.log" ]; then
        echo "--- the game's last output:" >&2
        tail -n 40 "$scratch/game.log" >&2
    fi
    exit 1
}

# A fresh documents folder, no sound card.
export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache XDG_PICTURES_DIR=$scratch/pictures
export SDL_AUDIODRIVER=dummy
"$game" >"$scratch/game.log" 2>&1 &
pid=$!

window=$(timeout "$window_timeout" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) ||
    fail "no window within $window_timeout s"
[ -n "$window" ] || fail "no window within $window_timeout s"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT}"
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
