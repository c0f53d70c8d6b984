#!/usr/bin/env bash
# Random play over many seeds, screen shapes and platform names: each run is one driver playing
# `monkey FRAMES` (a game that quits is started afresh and played on) and then reporting its state. A run fails when the driver dies (a crash or a
# sanitizer report), when the monkey finds the game stuck, or when a file, text or sound was
# missing. At the end it lists the scenes and toys that no run reached.
#
#   tools/monkey.sh [-d DRIVER] [-t TOTAL] [-f FRAMES] [-j JOBS] [-o DIR] [-s SEED] [-- DRIVER OPTIONS...]
#
#   -d  the driver program (default build-asan/quillomer-drive)
#   -t  frames over all runs (default 1000000)
#   -f  frames of one run (default 20000)
#   -j  runs at once (default 6)
#   -o  where each run's answers and log are kept (default a temporary folder)
#   -s  the first run's seed (default 1); the runs take the seeds after it in turn
# Options after -- go to every driver, e.g. --set enableInteractions=true.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

driver=build-asan/quillomer-drive
total=1000000
frames=20000
jobs=6
out=
first=1
while getopts "d:t:f:j:o:s:" opt; do
    case $opt in
    d) driver=$OPTARG ;;
    t) total=$OPTARG ;;
    f) frames=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) out=$OPTARG ;;
    s) first=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
extra=("$@")
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d -t quillomer-monkey-XXXXXX)
mkdir -p "$out"

shapes=(768x1024 1080x2400 2048x1152 1536x2048 720x1280)
platforms=(linux android ios)
scenes=(navSplash.navSplash navHome navLoading navCharacters navParents game moreApps.code.navMoreApps)
toys=(dance food skate chicken medallion spider flowers light elephant)

# The runs: shapes and platforms turn fastest, so every pair comes up before a seed repeats.
runs=$(((total + frames - 1) / frames))
plan="$out/plan"
: >"$plan"
for ((i = 0; i < runs; i++)); do
    shape=${shapes[i % ${#shapes[@]}]}
    platform=${platforms[(i / ${#shapes[@]}) % ${#platforms[@]}]}
    echo "$((first + i)) $shape $platform" >>"$plan"
done

# one SEED SHAPE PLATFORM: plays one run; its answers in SEED.json, the app's log in SEED.log. Odd seeds start
# as a new child, with an empty gallery and every puzzle to solve; even seeds as a returning one, whose gallery
# holds the test creatures, so that the toys come (they come only once a creature's puzzles are solved).
# The leak check does not track the thread-local blocks of libraries loaded at run time, as for the tests (see
# tests/CMakeLists.txt): its guess at where one starts can be wrong and crash it at the exit.
one() {
    local seed=$1 shape=$2 platform=$3 name="$out/$1"
    rm -rf "$name.data"
    mkdir -p "$name.data/documents"
    [ $((seed % 2)) = 0 ] && cp tests/fixtures/documents/* "$name.data/documents/"
    printf 'monkey %s\nstate\n' "$frames" |
        ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0} LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp} \
        "$driver" --seed "$seed" --size "$shape" --platform "$platform" \
            --data-dir "$name.data" "${extra[@]}" >"$name.json" 2>"$name.log"
    local status=$?
    local verdict=ok
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$name.log"; then
        verdict="sanitizer: $(grep -m1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$name.log")"
    elif [ "$(wc -l <"$name.json")" -lt 2 ]; then
        verdict="died with status $status"
    elif ! jq -e '.ok' <(sed -n 1p "$name.json") >/dev/null; then
        verdict=$(sed -n 1p "$name.json" | jq -r '.error')
    elif [ "$(sed -n 2p "$name.json" | jq '.missing | length')" != 0 ]; then
        verdict="missing: $(sed -n 2p "$name.json" | jq -c '.missing')"
    elif grep -q 'LeakSanitizer has encountered a fatal error' "$name.log"; then
        verdict="the leak check at the exit could not run: $(grep -m1 -i 'caught signal' "$name.log")"
    elif [ "$status" != 0 ]; then
        verdict="exited with status $status"
    fi
    [ "$verdict" = ok ] && rm -rf "$name.data"
    echo "seed $seed $shape $platform: $verdict"
}
export -f one
export out frames driver
export extra_line="${extra[*]}"

started=$(date +%s)
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c 'extra=($extra_line); one "$@"' _ <"$plan" | tee "$out/verdicts"
elapsed=$(($(date +%s) - started))

failed=$(grep -vc ': ok$' "$out/verdicts")
played=$(cat "$out"/*.json 2>/dev/null | jq -s '[.[] | select(.taps != null) | .played] | add // 0')
quits=$(cat "$out"/*.json 2>/dev/null | jq -s '[.[] | select(.taps != null) | .quits] | add // 0')
echo "played $played frames in $runs runs in ${elapsed} s, the game started afresh after each of $quits quits; answers and logs in $out"
seen_scenes=$(cat "$out"/*.json | jq -r 'select(.scenes != null) | .scenes[]' | sort -u)
seen_toys=$(cat "$out"/*.json | jq -r 'select(.toys != null) | .toys[]' | sort -u)
unreached=0
for s in "${scenes[@]}"; do grep -qF -e "$s" <<<"$seen_scenes" || { echo "scene never reached: $s"; unreached=1; }; done
for t in "${toys[@]}"; do grep -qxF "$t" <<<"$seen_toys" || { echo "toy never reached: $t"; unreached=1; }; done
echo "$((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$unreached" -eq 0 ]
