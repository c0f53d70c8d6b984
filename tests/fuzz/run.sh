#!/usr/bin/env bash
# Runs the fuzz targets of a build made with QUILLOMER_FUZZ, each for a while on two processes. A target's corpus
# grows in BUILD/fuzz/corpus/NAME/, seeded with the real files of tests/fixtures/, the small files of
# tests/fuzz/seeds/NAME/ and the inputs found before, tests/fuzz/found/NAME/. An input that crashes, hangs or makes a
# sanitizer or the reader's own checks report lands in BUILD/fuzz/found/NAME/: once mended, keep it (minimised with
# -minimize_crash=1) in tests/fuzz/found/NAME/, which every build's fuzz_cases test reads again.
#
#   tests/fuzz/run.sh BUILD [SECONDS [NAME...]]      SECONDS defaults to 300, the names to every target built
set -euo pipefail

here=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
build=$(realpath "${1:?usage: run.sh BUILD [SECONDS [NAME...]]}")
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for target in "$build"/fuzz/fuzz_*; do names+=("${target##*/fuzz_}"); done
fi
fixtures=$here/../fixtures/documents

status=0
for name in "${names[@]}"; do
    corpus=$build/fuzz/corpus/$name
    found=$build/fuzz/found/$name
    mkdir -p "$corpus" "$found"
    case $name in
    creature) cp "$fixtures"/creature_*_props.json "$corpus"/ ;;
    order) cp "$fixtures"/select_pos.json "$corpus"/ ;;
    esac
    for kept in "$here/seeds/$name" "$here/found/$name"; do
        if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then cp "$kept"/* "$corpus"/; fi
    done
    echo "fuzz_$name: $seconds s"
    if ! (cd "$found" && "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -dict="$here/json.dict" -jobs=2 -workers=2 -artifact_prefix="$found/" "$corpus" \
        >"$found/run.log" 2>&1); then
        status=1
    fi
    grep -h -E "^(#[0-9]+.*DONE|==[0-9]+==ERROR|SUMMARY|.* reader: )" "$found"/fuzz-*.log 2>/dev/null | sort -u || true
    found_files=$(find "$found" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \))
    [ -z "$found_files" ] || { echo "fuzz_$name found:"; echo "$found_files"; status=1; }
done
exit $status
