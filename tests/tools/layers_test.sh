#!/usr/bin/env bash
# tools/layers.sh on a small tree with one fault of each kind: it names each, and nothing that keeps the rule.
set -uo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree" || exit 1
mkdir -p src/low src/mid/code src/high src/stray tools/drive docs
printf 'set(QUILLOMER_LAYERS low\n    mid/code\n    high)\n' >src/CMakeLists.txt
printf '#include "low/a.hpp"\n#include "high/c.hpp"\n' >src/low/b.cpp
printf '#include <vector>\n' >src/low/a.hpp
printf '#include "low/a.hpp"\n  #  include "high/c.hpp"\n' >src/mid/code/m.cpp
printf '#include "mid/code/m.hpp"\n#include "drive/app.hpp"\n' >src/high/c.hpp
printf '#include "high/c.hpp"\n' >src/main.cpp
printf '#include "low/a.hpp"\n' >src/stray/e.cpp
printf '| folder | what |\n|---|---|\n| `src/low/` | a |\n| `src/high/` | c |\n| `src/mid/code/` | m |\n' \
    >docs/architecture.md

expected="src/high/c.hpp:2: includes drive/app.hpp of tools/, which stands above src/
src/low/b.cpp:2: includes high/c.hpp of src/high, which comes after src/low in the list of layers
src/mid/code/m.cpp:2: includes high/c.hpp of src/high, which comes after src/mid/code in the list of layers
src/stray/e.cpp: src/stray is not a folder of the list of layers in src/CMakeLists.txt
docs/architecture.md: the layer table lists (low high mid/code), src/CMakeLists.txt (low mid/code high)"
actual=$("$check" "$tree")
status=$?
if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
    echo "tools/layers.sh exited with $status and said:"
    echo "$actual"
    echo "instead of exiting with 1 and saying:"
    echo "$expected"
    exit 1
fi
