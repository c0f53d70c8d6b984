#!/usr/bin/env bash
# Runs every check that CI runs, in this order: the packages, the formatting of src/ tools/ tests/, the default build
# (which bakes the assets) and its tests, the window smoke tests once the game exists, then the asan build, its tests,
# which read the assets baked in build/, and its game in a window. The last line counts the tests and checks that
# passed and failed; the exit status is non-zero when any failed. Set QUILLOMER_JOBS to limit the parallel jobs.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/setup.sh

passed=0
failed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

# check NAME COMMAND...: one check that passes or fails as a whole.
check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name" >&2
        failed=$((failed + 1))
    fi
}

# run_ctest PRESET: runs the tests of a build and adds ctest's counts to ours.
run_ctest() {
    quillomer_step "Testing the $1 build"
    ctest --preset "$1" --parallel "$quillomer_jobs" 2>&1 | tee "$log"
    local summary
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [ -z "$summary" ]; then
        echo "FAILED: ctest of the $1 build gave no summary" >&2
        failed=$((failed + 1))
        return
    fi
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$summary")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

check_format() {
    quillomer_step "Checking the formatting of src/ tools/ tests/"
    if ! command -v clang-format >/dev/null 2>&1; then
        echo "clang-format is missing"
        return 1
    fi
    local files
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files --cached --others --exclude-standard -- src tools tests |
            grep -E '\.(cpp|hpp|h|cc)$' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
    else
        mapfile -t files < <(find src tools tests -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \))
    fi
    [ ${#files[@]} -eq 0 ] && return 0
    local bad
    bad=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+:[0-9]+: error' |
        cut -d: -f1 | sort -u)
    if [ -n "$bad" ]; then
        echo "Not formatted (fix with clang-format -i):"
        sed 's/^/  /' <<<"$bad"
        return 1
    fi
    echo "${#files[@]} files formatted"
}

if ! quillomer_install_packages; then
    failed=$((failed + 1))
    finish
fi

check "formatting" check_format

if ! quillomer_build default; then
    echo "FAILED: the default build" >&2
    failed=$((failed + 1))
    finish
fi
run_ctest default

if [ -x build/quillomer ]; then
    quillomer_step "Starting the game in a window and dragging across it"
    check "window smoke test" tests/app/window_smoke.sh build/quillomer
    check "road to play smoke test" tests/app/road_smoke.sh build/quillomer
    check "road to play after resizes" tests/app/road_smoke.sh build/quillomer 1200x675 1x1 640x1000
fi

if ! quillomer_build asan; then
    echo "FAILED: the asan build" >&2
    failed=$((failed + 1))
    finish
fi
run_ctest asan
quillomer_step "Starting the sanitizer build of the game in a window"
check "window smoke test of the sanitizer build" tests/app/window_smoke.sh build-asan/quillomer

finish
