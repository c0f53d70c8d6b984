#!/usr/bin/env bash
# Builds the release preset into build-release/ and measures the game: ./bench.sh [--fresh-clone]
# A benchmark, not a test: it prints a table of each figure, its target, what was measured, whether it was met and
# what it was before the drawing path was reworked (docs/building.md), and fails only when something could not be
# measured. Timings on one software-GL thread are also given as a ratio to one full-screen blended picture drawn on
# one thread in the same run. --fresh-clone also times ./run.sh from a fresh clone to the
# window (several minutes; set CCACHE_DISABLE=1 for a cold build).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/setup.sh

fresh_clone=false
for arg in "$@"; do
    case $arg in
        --fresh-clone) fresh_clone=true ;;
        *) echo "usage: ./bench.sh [--fresh-clone]" >&2; exit 2 ;;
    esac
done

quillomer_install_packages
quillomer_build release
folder=$PWD/build-release
bench=$folder/quillomer-bench
game=$folder/quillomer

scratch=$(mktemp -d)
xvfb=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

rows=()
# row FIGURE TARGET MEASURED MET BEFORE
row() { rows+=("$1|$2|$3|$4|$5"); }
# json FILE EXPRESSION: one value out of a run's answer.
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($2)" "$1"; }
# met VALUE LIMIT: "yes" when VALUE < LIMIT.
met() { python3 -c "import sys; print('yes' if float(sys.argv[1]) < float(sys.argv[2]) else 'no')" "$1" "$2"; }
# ratio MS SIZE: a time as a multiple of one full-screen blended picture at that size.
ratio() { python3 -c "import sys; print('%.1f x' % (float(sys.argv[1]) / float(sys.argv[2])))" "$1" "${quad[$2]}"; }
# frame_ms PERCENT: the CPU time of one frame at 30 frames a second for a share of a core.
frame_ms() { python3 -c "import sys; print('%.1f' % (float(sys.argv[1]) * 10 / 30))" "$1"; }
gallery=$PWD/tests/fixtures/documents

quillomer_step "Frame logic with the busiest creature and every toy"
"$bench" logic >"$scratch/logic.json" 2>"$scratch/logic.log" || { cat "$scratch/logic.json" "$scratch/logic.log" >&2; exit 1; }
worst_toy=$(json "$scratch/logic.json" "max(d['toys'].items(), key=lambda t: t[1]['p99Ms'])[0]")
worst_p99=$(json "$scratch/logic.json" "'%.2f' % max(t['p99Ms'] for t in d['toys'].values())")
longest=$(json "$scratch/logic.json" "'%.1f' % d['maxMs']")
build=$(json "$scratch/logic.json" "'%.1f' % d['buildFrameMs']")
row "logic of one frame, 99th percentile (worst toy: $worst_toy)" "< 1 ms" "$worst_p99 ms" "$(met "$worst_p99" 1)" \
    "0.40-0.64 ms"
row "longest frame of logic after entering" "< 16 ms" "$longest ms" "$(met "$longest" 16)" "4-6 ms"
row "building the play scene (its frame)" "< 100 ms" "$build ms" "$(met "$build" 100)" "24 ms"

quillomer_step "Drawing the play scene at 768x1024"
"$bench" draw >"$scratch/draw.json" 2>"$scratch/draw.log" || { cat "$scratch/draw.json" "$scratch/draw.log" >&2; exit 1; }
ratio=$(json "$scratch/draw.json" "'%.2f' % d['ratio']")
scene_ms=$(json "$scratch/draw.json" "'%.1f' % d['sceneMedianMs']")
image_ms=$(json "$scratch/draw.json" "'%.1f' % d['imageMedianMs']")
row "drawing the play scene / one full-screen blended image" "<= 2 x" "$ratio x ($scene_ms / $image_ms ms)" \
    "$(met "$ratio" 2.0001)" "1.5-1.6 x"

declare -A quad
for size in 768x1024 1536x2048; do
    quillomer_step "One full-screen blended picture at $size on one software-GL thread"
    LP_NUM_THREADS=1 "$bench" draw --size "$size" >"$scratch/quad-$size.json" 2>"$scratch/quad-$size.log" ||
        { cat "$scratch/quad-$size.json" "$scratch/quad-$size.log" >&2; exit 1; }
    quad[$size]=$(json "$scratch/quad-$size.json" "'%.2f' % d['imageMedianMs']")
    row "one full-screen blended picture at $size, one thread" "-" "${quad[$size]} ms" "-" "6-8 ms (768x1024)"
done

quillomer_step "A gallery of 42 creatures: opening it and turning its pages, drawn as the window draws, one thread"
LP_NUM_THREADS=1 "$bench" gallery --gallery "$gallery" >"$scratch/gallery.json" 2>"$scratch/gallery.log" ||
    { cat "$scratch/gallery.json" "$scratch/gallery.log" >&2; exit 1; }
for figure in opening pageTurn; do
    ms=$(json "$scratch/gallery.json" "'%.1f' % d['${figure}MaxMs']")
    what="opening"
    [ "$figure" = pageTurn ] && what="a page turn"
    row "gallery of 42: longest frame on $what" "< 16 ms" "$ms ms ($(ratio "$ms" 768x1024))" "$(met "$ms" 16)" \
        "120 ms"
done

for size in 768x1024 1536x2048; do
    quillomer_step "Peak memory over the whole game at $size with a gallery of 42, drawn in software GL"
    "$bench" memory --size "$size" --gallery "$gallery" >"$scratch/memory-$size.json" 2>"$scratch/memory-$size.log" ||
        { cat "$scratch/memory-$size.json" "$scratch/memory-$size.log" >&2; exit 1; }
    peak=$(json "$scratch/memory-$size.json" "'%.0f' % d['peakMiB']")
    limit=160 before="213 MiB"
    [ "$size" = 1536x2048 ] && limit=300 before="307 MiB"
    row "peak memory at $size, gallery of 42" "< $limit MiB" "$peak MiB" "$(met "$peak" "$limit")" "$before"
done

quillomer_step "The game in a window under Xvfb: the first picture, then the still gallery"
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1600x2100x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 50); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy QUILLOMER_FRAME_LOG=1
export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache XDG_PICTURES_DIR=$scratch/pictures
mkdir -p "$XDG_DATA_HOME/quillomer"
cp tests/fixtures/documents/* "$XDG_DATA_HOME/quillomer/"
# start: runs the game in the window and waits for its first picture; `first` is the time it took in ms.
start() {
    local started shown
    : >"$scratch/game.log"
    started=$(date +%s.%N)
    "$game" --size 768x1024 >"$scratch/game.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 1 200); do
        grep -q "picture 1 shown" "$scratch/game.log" && break
        sleep 0.05
    done
    shown=$(sed -n 's/.*picture 1 shown at \([0-9.]*\).*/\1/p' "$scratch/game.log")
    [ -n "$shown" ] || { echo "the game showed no picture within 10 s" >&2; tail "$scratch/game.log" >&2; exit 1; }
    first=$(python3 -c "import sys; print('%.0f' % ((float(sys.argv[2]) - float(sys.argv[1])) * 1000))" "$started" "$shown")
}
stop() {
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=
}
# The machine's other load makes single starts vary: the median of several, the very first apart (it writes the
# settings and the gallery order, each synced to disk).
start
fresh=$first
stop
starts=()
for _ in 1 2 3 4 5; do
    start
    starts+=("$first")
    stop
done
median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
row "process start to the first picture (median of 5; fresh folder: $fresh ms)" "< 200 ms" "$median ms" \
    "$(met "$median" 200)" "105-134 ms"

start
# Home once the splash has played, then the play button: the gallery.
sleep 8
"$bench" home-play --size 768x1024 >"$scratch/play.json" 2>/dev/null
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
xdotool mousemove --window "$window" "$(json "$scratch/play.json" "d['x']")" "$(json "$scratch/play.json" "d['y']")" \
    click 1
sleep 8  # the cards come in for a few seconds
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
seconds=10
pictures_before=$(grep -c "shown at" "$scratch/game.log")
ticks_before=$(ticks)
sleep "$seconds"
ticks_after=$(ticks)
pictures_after=$(grep -c "shown at" "$scratch/game.log")
hz=$(getconf CLK_TCK)
share=$(python3 -c "import sys; print('%.1f' % ((int(sys.argv[2]) - int(sys.argv[1])) * 100 / int(sys.argv[3]) / int(sys.argv[4])))" \
    "$ticks_before" "$ticks_after" "$hz" "$seconds")
redrawn=$((pictures_after - pictures_before))
row "a still gallery: pictures drawn in $seconds s" "0" "$redrawn" "$([ "$redrawn" -eq 0 ] && echo yes || echo no)" "0"
row "a still gallery: CPU share" "< 3 %" "$share %" "$(met "$share" 3)" "0.9-2.1 %"
window_peak=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$game_pid/status")
row "the window's own peak memory (splash, home, gallery)" "< 160 MiB" "$window_peak MiB" "$(met "$window_peak" 160)" \
    "174 MiB"
stop

# at_rest SCREEN SIZE LIMIT BEFORE: the window's CPU share on one software-GL thread once the screen has settled.
at_rest() {
    quillomer_step "The window at rest on $1 at $2, one software-GL thread"
    LP_NUM_THREADS=1 "$bench" window --screen "$1" --size "$2" --seconds "$seconds" --gallery "$gallery" \
        >"$scratch/rest.json" 2>"$scratch/rest.log" || { cat "$scratch/rest.json" "$scratch/rest.log" >&2; exit 1; }
    local cpu pictures
    cpu=$(json "$scratch/rest.json" "'%.1f' % d['cpuPercent']")
    pictures=$(json "$scratch/rest.json" "d['pictures']")
    row "$1 at rest at $2: CPU, one thread ($pictures pictures in $seconds s)" "<= $3 %" \
        "$cpu % ($(ratio "$(frame_ms "$cpu")" "$2") a frame)" "$(met "$cpu" "$3.0001")" "$4"
}
at_rest home 768x1024 25 "83-90 %"
at_rest home 1536x2048 60 "386-414 % (all threads)"
at_rest play 768x1024 40 "75-98 % (all threads)"
at_rest gallery 768x1024 3 "1.5-2 %"

if $fresh_clone; then
    quillomer_step "./run.sh from a fresh clone to the window (ccache ${CCACHE_DISABLE:+disabled}${CCACHE_DISABLE:-warm})"
    git clone -q . "$scratch/clone"
    started=$(date +%s.%N)
    # run.sh ends by becoming the game, so this process is the game's once the window is up.
    (cd "$scratch/clone" && QUILLOMER_JOBS=${QUILLOMER_JOBS:-8} exec ./run.sh --size 768x1024 >"$scratch/clone.log" 2>&1) &
    clone_pid=$!
    game_pid=$clone_pid
    until grep -q "picture 1 shown" "$scratch/clone.log" 2>/dev/null; do
        kill -0 "$clone_pid" 2>/dev/null || { echo "run.sh ended without a window" >&2; tail "$scratch/clone.log" >&2; exit 1; }
        sleep 1
    done
    took=$(python3 -c "import sys,time; print('%.0f' % (time.time() - float(sys.argv[1])))" "$started")
    kill -TERM "$clone_pid"
    wait "$clone_pid" || true
    game_pid=
    row "./run.sh from a fresh clone to the window ($(nproc) cores)" "< 300 s" "$took s" "$(met "$took" 300)" "260 s"
fi

echo
printf '%-66s %-10s %-30s %-4s %s\n' figure target measured met before
for r in "${rows[@]}"; do
    IFS='|' read -r figure target measured ok before <<<"$r"
    printf '%-66s %-10s %-30s %-4s %s\n' "$figure" "$target" "$measured" "$ok" "$before"
done
