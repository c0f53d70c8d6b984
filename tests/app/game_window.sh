# Sourced by the window tests, after they set `test_name`, `game` and optionally `game_size` (WxH): runs the test again
# inside a private X server on a free display, starts the game there (at that size) with a fresh data folder and no
# sound card, and waits for its window.
# Afterwards `scratch`, `pid`, `window`, `WIDTH` and `HEIGHT` are set, and `fail MESSAGE` ends the test with the
# game's last output. The game is killed and the scratch folder removed on exit.

readonly window_timeout=60  # seconds for the first window to appear

if [ -z "${QUILLOMER_SMOKE_DISPLAY:-}" ]; then
    exec env QUILLOMER_SMOKE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

scratch=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "$test_name: $*" >&2
    if [ -s "$scratch/game.log" ]; then
        echo "--- the game's last output:" >&2
        tail -n 40 "$scratch/game.log" >&2
    fi
    exit 1
}

export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache XDG_PICTURES_DIR=$scratch/pictures
export SDL_AUDIODRIVER=dummy
# For a sanitizer build: the leaks of system libraries that no program can free are known by name.
export ASAN_OPTIONS=${ASAN_OPTIONS:-intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../sanitizers/lsan.supp")}
"$game" ${game_size:+--size "$game_size"} >"$scratch/game.log" 2>&1 &
pid=$!

window=$(timeout "$window_timeout" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) ||
    fail "no window within $window_timeout s"
[ -n "$window" ] || fail "no window within $window_timeout s"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT}"
