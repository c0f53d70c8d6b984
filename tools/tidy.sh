#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every .cpp of src/ and tools/ (or the files named), with the
# compile commands of a build folder, and fails on any warning. The warnings are listed once each, sorted, with the
# check that gave them, followed by their count.
#
#   tools/tidy.sh [-b FOLDER] [-j JOBS] [FILE...]
#
#   -b  the build folder whose compile_commands.json is read (default build-tidy). A folder without one is
#       configured first, without the bake and with the benchmark, so that every program's sources are in it; the
#       compile commands need no build, as no source is generated.
#   -j  files at once (default QUILLOMER_JOBS, else the number of cores)
# Set CLANG_TIDY to use another clang-tidy program.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

folder=build-tidy
jobs=${QUILLOMER_JOBS:-$(nproc)}
while getopts 'b:j:' option; do
    case $option in
        b) folder=$OPTARG ;;
        j) jobs=$OPTARG ;;
        *) sed -n '6,12p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

tidy=${CLANG_TIDY:-clang-tidy}
if ! command -v "$tidy" >/dev/null 2>&1; then
    echo "$tidy is missing (the Debian package clang-tidy)" >&2
    exit 2
fi

if [ ! -f "$folder/compile_commands.json" ]; then
    echo "Configuring $folder for its compile commands"
    cmake -S . -B "$folder" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DQUILLOMER_BENCH=ON -DQUILLOMER_BAKE=OFF \
        -DQUILLOMER_ASSETS_DIR="$root/build/assets" >/dev/null || exit 2
fi
database=$(cd "$folder" && pwd)/compile_commands.json

files=()
if [ $# -gt 0 ]; then
    for f in "$@"; do files+=("$(realpath "$f")"); done
else
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- src tools | grep -E '\.cpp$' |
        while read -r f; do [ -f "$f" ] && echo "$root/$f"; done)
fi

# A file that no target compiles would be skipped without a word: name it instead.
known=$(grep -oE '"file": "[^"]*"' "$database" | sed -E 's/"file": "(.*)"/\1/' | sort -u)
missing=$(comm -23 <(printf '%s\n' "${files[@]}" | sort -u) <(echo "$known"))
if [ -n "$missing" ]; then
    echo "Not in $database (configure the folder with the option that builds them):" >&2
    sed "s|^$root/|  |" <<<"$missing" >&2
    exit 2
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
start=$SECONDS
# The compile commands are the C++ compiler's; clang does not know all of its warning options.
if command -v run-clang-tidy >/dev/null 2>&1 && [ -z "${CLANG_TIDY:-}" ]; then
    # run-clang-tidy takes regular expressions: anchor each path.
    printf '^%s$\n' "${files[@]}" | sed 's/[.+]/\\&/g' | xargs -d '\n' run-clang-tidy -quiet -j "$jobs" \
        -p "$folder" -extra-arg=-Wno-unknown-warning-option >"$output" 2>&1
else
    printf '%s\n' "${files[@]}" | xargs -d '\n' -P "$jobs" -n 4 "$tidy" --quiet -p "$folder" \
        --extra-arg=-Wno-unknown-warning-option >"$output" 2>&1
fi
seconds=$((SECONDS - start))

findings=$(sed 's/\x1b\[[0-9;]*m//g' "$output" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
    sed "s|^$root/||" | sort -u)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "clang-tidy: $(wc -l <<<"$findings") findings in ${#files[@]} files (${seconds} s)"
    exit 1
fi
echo "clang-tidy: ${#files[@]} files clean (${seconds} s)"
