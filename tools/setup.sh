# Shared by run.sh and test.sh (sourced, not run): installs what packages.txt lists and is missing, and configures
# and builds a CMake preset. Set QUILLOMER_JOBS to limit the parallel jobs.

quillomer_jobs=${QUILLOMER_JOBS:-$(nproc)}

# Compiled objects are shared between clones in different folders (CI clones afresh each run).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

quillomer_step() {
    printf '\n==> %s\n' "$*"
}

# The packages of packages.txt, one a line, without comments.
quillomer_wanted_packages() {
    sed -e 's/#.*//' -e 's/[[:space:]]//g' packages.txt | grep -v '^$'
}

quillomer_install_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        quillomer_step "Not a Debian system: install the counterparts of these Debian 12 packages yourself"
        quillomer_wanted_packages | tr '\n' ' '
        echo
        return 0
    fi
    local missing=() package
    while read -r package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done < <(quillomer_wanted_packages)
    if [ ${#missing[@]} -eq 0 ]; then
        quillomer_step "All $(quillomer_wanted_packages | wc -l) packages of packages.txt are installed"
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages; as root, run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    quillomer_step "Installing ${#missing[@]} missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# quillomer_build PRESET: configures and builds everything of that preset, the bake included. Files that the build
# made before and makes no more (the picture of a deleted SVG) are removed first, so build/assets/ holds exactly
# what the sources give.
quillomer_build() {
    local folder
    case $1 in
        default) folder=build ;;
        *) folder=build-$1 ;;
    esac
    quillomer_step "Configuring the $1 build"
    cmake --preset "$1" --log-level=WARNING || return 1
    [ -f "$folder/.ninja_log" ] && ninja -C "$folder" -t cleandead >/dev/null
    quillomer_step "Building and baking ($1, $quillomer_jobs jobs)"
    cmake --build --preset "$1" --parallel "$quillomer_jobs"
}
