#!/usr/bin/env bash
# Starts the game in a real X window under Xvfb with an empty data folder and walks the road to play with real mouse
# clicks: the splash hands over to home, the play button opens the gallery, the plus frame leads through the loading
# screen into the play scene, the back icon returns to the gallery and the home icon to home. Each screen is checked
# by the colour of one of its pixels. Given a start size and further sizes, the game starts at the first, the window is
# resized through the others after the splash, and the road is walked in the last: the screen it started with is
# fitted into the window, so every place is the same point of that screen.
#
#   tests/app/road_smoke.sh [build/quillomer [WxH [WxH...]]]
set -euo pipefail

game=$(realpath "${1:-build/quillomer}")
game_size=${2:-}
test_name="road smoke test${game_size:+ at ${*:2}}"
. "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
start_w=$WIDTH
start_h=$HEIGHT

# Content units to window pixels: the 1536 x 2048 content area is scaled to fit the window the game started in and
# centred; that screen is then scaled to fit the present window and centred.
to_pixels() {
    awk -v w0="$start_w" -v h0="$start_h" -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w0 / 1536 < h0 / 2048 ? w0 / 1536 : h0 / 2048
        f = w / w0 < h / h0 ? w / w0 : h / h0
        printf "%d %d\n", (w - w0 * f) / 2 + ((w0 - 1536 * s) / 2 + x * s) * f,
            (h - h0 * f) / 2 + ((h0 - 2048 * s) / 2 + y * s) * f }'
}
# The visible screen's top and left edges and height, in content units.
read -r top_edge left_edge screen_h < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1536 < h / 2048 ? w / 1536 : h / 2048
    printf "%f %f %f\n", -((h - 2048 * s) / 2) / s, -((w - 1536 * s) / 2) / s, h / s }')

click() {
    read -r px py < <(to_pixels "$1" "$2")
    xdotool mousemove --window "$window" "$px" "$py" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# "mint" when the pixel at a content point is the menu's mint green, else "other".
colour_at() {
    read -r px py < <(to_pixels "$1" "$2")
    import -window "$window" -crop "1x1+$px+$py" txt:- 2>/dev/null | tail -n 1 |
        sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' |
        awk '{ print ($2 > 170 && $1 < 150 && $3 > 120 && $3 < 190) ? "mint" : "other" }'
}

expect() {  # expect WHAT X Y COLOUR
    local seen
    seen=$(colour_at "$2" "$3")
    if [ "$seen" != "$4" ]; then
        [ -n "${QUILLOMER_SMOKE_SHOTS:-}" ] && import -window "$window" "$QUILLOMER_SMOKE_SHOTS/road-failed.png"
        fail "$1: expected $4 at ($2, $3), saw $seen"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended at: $1"
    echo "road smoke test: $1"
}

# Home's play button, left of its triangle, lies between the logo and the creatures.
play_y=$(awk -v t="$top_edge" -v h="$screen_h" 'BEGIN {
    m = (h <= 2048) ? 0 : (h >= 2732 ? 1 : (h - 2048) / 684)
    logo = t + 350 + 220 * m + 110; pic = t + h - (110 + 190 * m) - 934; print (logo + pic) / 2 }')
# The gallery's first frame: the plus of an empty data folder, its mint disc below and right of its cross.
read -r frame_x frame_y < <(awk -v t="$top_edge" -v h="$screen_h" 'BEGIN {
    r = -t <= 0 ? 0.4 : (-t >= 340 ? 0.6 : 0.4 + 0.2 * -t / 340)
    m = (h - 1410) / (2 * r + 2); g = m * r; c = g < 190 ? g : 190
    printf "%f %f\n", 768 - 235 - c / 2 + 55, t + m + 235 + 50 }')
icon_x=$(awk -v l="$left_edge" 'BEGIN { print l + 87.5 + 21 }')
icon_y=$(awk -v t="$top_edge" 'BEGIN { print t + 113 }')

sleep 8  # the splash video, then home's entrance
for size in "${@:3}"; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "road smoke test: resized to ${WIDTH}x${HEIGHT}"
done
expect "home" 618 "$play_y" mint
click 768 "$play_y"
sleep 5  # the button's exit, the cross-fade and the pages sliding in
expect "gallery" "$frame_x" "$frame_y" mint
click "$frame_x" "$frame_y"
sleep 5  # the curtain, the loading screen and the play scene's entrance
expect "play scene" "$frame_x" "$frame_y" other
# The back icon waits above the screen while the strip shows; its handle in the top left corner folds it away.
click "$(awk -v l="$left_edge" 'BEGIN { print l + 110 }')" "$(awk -v t="$top_edge" 'BEGIN { print t + 25 }')"
sleep 3
click "$icon_x" "$icon_y"
sleep 6
expect "back in the gallery" "$frame_x" "$frame_y" mint
click "$icon_x" "$icon_y"
sleep 4
expect "back home" 618 "$play_y" mint

kill -TERM "$pid"
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not quit"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game quit with status $status"
echo "road smoke test: passed"
