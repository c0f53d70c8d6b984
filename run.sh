#!/usr/bin/env bash
# Builds Quillomer into build/, bakes its assets and starts it: ./run.sh [arguments for the game]
# Installs the missing packages of packages.txt first (through sudo when not root).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/setup.sh

quillomer_install_packages
quillomer_build default
if [ ! -x build/quillomer ]; then
    echo "build/quillomer is not there: the build has no game target yet" >&2
    exit 1
fi
quillomer_step "Starting build/quillomer $*"
exec build/quillomer "$@"
