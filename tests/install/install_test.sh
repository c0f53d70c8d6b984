#!/usr/bin/env bash
# Installs the game of a build folder into a fresh prefix and checks what a user gets: every file in its place, the
# desktop entry and the software centre's data passing their validators, the installed game starting from another
# folder in a private X server and quitting cleanly, its installed assets complete for the driver, and the Debian
# package with the same files and the libraries it needs as dependencies. Prints the package's information and files.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail

readonly id=org.quillomer.Quillomer

build=$(realpath "${1:?usage: install_test.sh BUILD_DIR}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "install test: $*" >&2
    exit 1
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || fail "cmake --install failed"

installed=(
    bin/quillomer
    lib/quillomer/libquillomer_video.so
    share/quillomer/assets/fonts/fonts.json
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/icons/hicolor/48x48/apps/$id.png
    share/icons/hicolor/256x256/apps/$id.png
    share/doc/quillomer/copyright
    share/doc/quillomer/sounds/fluid-soundfont-gm.copyright
)
# Each font's licence beside the font.
for font_licence in "$build"/assets/fonts/*.copyright; do
    installed+=("share/doc/quillomer/fonts/$(basename "$font_licence")")
done
for file in "${installed[@]}"; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ "${#installed[@]}" -gt 10 ] || fail "no font licence among the baked assets"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" ||
    fail "the metainfo does not validate: $(cat "$scratch/appstream.log")"

# The installed game, started from a folder that has nothing of the build, finds its assets, opens its window, takes a
# drag and quits cleanly.
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
smoke=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../app/window_smoke.sh")
(cd "$elsewhere" && "$smoke" "$prefix/bin/quillomer") >"$scratch/window.log" 2>&1 ||
    fail "the installed game: $(cat "$scratch/window.log")"

# The driver of the build on the installed assets: the first scenes find every file they ask for.
state=$(cd "$elsewhere" && printf 'step 300\nstate\n' |
    "$build/quillomer-drive" --data-dir "$scratch/drive" --assets "$prefix/share/quillomer/assets" 2>/dev/null | tail -n 1)
case "$state" in
*'"missing":[]'*'"scene":"navHome"'*) ;;
*) fail "the installed assets are not complete: $state" ;;
esac

# The Debian package.
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -n 20 "$scratch/cpack.log")"
deb=$(find "$scratch/package" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^./usr/share/quillomer/assets/.' || true
echo "... and $(dpkg-deb -c "$deb" | grep -c '^-.*/usr/share/quillomer/assets/') files under ./usr/share/quillomer/assets/"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libegl1 libgles2 libfreetype6 libharfbuzz0b libmpg123-0 libbox2d2 \
    libcurl4 liblitehtml0 libavcodec59 libavformat59 libswscale6; do
    grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in "${installed[@]}"; do
    grep -qx "./usr/$file" <<<"$contents" || fail "the package lacks /usr/$file"
done
if grep -q 'quillomer-drive' <<<"$contents"; then fail "the package carries the driver"; fi
echo "install test: passed"
