#!/usr/bin/env bash
# Checks the layer rule on the includes: the folders of src/ come in the order of the list QUILLOMER_LAYERS in
# src/CMakeLists.txt, lowest first, and a file of one folder includes headers only of its own folder and of those
# before it. It fails, naming each, on
#   - an include that points up: a header of a folder after the file's own in the list;
#   - a file in a folder of src/ that is not in the list;
#   - an include from src/ of a header of tools/ (the tools, and the tests above them, stand on the game, never under
#     it);
#   - a layer table in docs/architecture.md whose folders are not those of the list, in its order.
# Files directly in src/ (main.cpp) stand above every folder. The tests and the tools may include any folder.
#
#   tools/layers.sh [ROOT]   the repository to check (default: the one this script is in)
set -uo pipefail
root=${1:-$(dirname "${BASH_SOURCE[0]}")/..}
cd "$root" || exit 2

layers=$(awk '/^set\(QUILLOMER_LAYERS/ { on = 1; sub(/^set\(QUILLOMER_LAYERS/, "") }
    on { done = sub(/\).*/, ""); print; if (done) exit }' src/CMakeLists.txt | xargs)
if [ -z "$layers" ]; then
    echo "src/CMakeLists.txt sets no list QUILLOMER_LAYERS" >&2
    exit 2
fi
tool_folders=$(find tools -mindepth 1 -maxdepth 1 -type d -printf '%f ' 2>/dev/null)

find src -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.inc' \) -print0 | sort -z |
    xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
    awk -v layers="$layers" -v tools="$tool_folders" '
    BEGIN {
        n = split(layers, layer, " ")
        for (i = 1; i <= n; i++) level[layer[i]] = i
        split(tools, tool, " ")
        for (t in tool) isTool[tool[t]] = 1
        bad = 0
    }
    # The layer a path under src/ (or an include path) lies in: the longest folder of the list it starts with.
    function layerOf(path,   i, best) {
        best = ""
        for (i = 1; i <= n; i++)
            if (index(path, layer[i] "/") == 1 && length(layer[i]) > length(best)) best = layer[i]
        return best
    }
    {
        file = $0; sub(/:.*/, "", file)
        line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number)
        included = line; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        inside = substr(file, 5)
        if (inside !~ /\//) next  # src/main.cpp and its like stand above every folder
        own = layerOf(inside)
        if (own == "") {
            folder = inside; sub(/\/.*/, "", folder)
            if (!(folder in unlisted)) {
                unlisted[folder] = 1
                printf "%s: src/%s is not a folder of the list of layers in src/CMakeLists.txt\n", file, folder
                bad++
            }
            next
        }
        target = layerOf(included)
        first = included; sub(/\/.*/, "", first)
        if (target == "" && (first in isTool) && !(first in level)) {
            printf "%s:%s: includes %s of tools/, which stands above src/\n", file, number, included
            bad++
        } else if (target != "" && level[target] > level[own]) {
            printf "%s:%s: includes %s of src/%s, which comes after src/%s in the list of layers\n",
                   file, number, included, target, own
            bad++
        }
    }
    END { exit bad > 0 }'
status=$?

# The layer table of docs/architecture.md: its rows that name a folder of src/, in their order.
table=$(grep -oE '^\| `src/[^`]+/` \|' docs/architecture.md 2>/dev/null | sed -E 's/^\| `src\/(.*)\/` \|$/\1/' | xargs)
if [ "$table" != "$layers" ]; then
    echo "docs/architecture.md: the layer table lists ($table), src/CMakeLists.txt ($layers)"
    status=1
fi

[ "$status" -eq 0 ] && echo "Every include of src/ points down the layers: $layers"
exit "$status"
