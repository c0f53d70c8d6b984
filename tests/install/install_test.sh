#!/usr/bin/env bash
# Installs the game of a build folder into a fresh prefix and checks what a user gets: every file in its place, the
# desktop entry and the software centre's data passing their validators, the installed game starting from another
# folder in a private X server and quitting cleanly, its installed assets complete for the driver, and the Debian
# package with the same files and the libraries it needs as dependencies. Prints the package's information and files.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail

readonly window_timeout=60  # seconds for the window to appear
readonly quit_timeout=15    # seconds to quit once asked
readonly id=org.quillomer.Quillomer

build=$(realpath "${1:?usage: install_test.sh BUILD_DIR}")
scratch=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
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

# The installed game, started from a folder that has nothing of the build, finds its assets and opens its window.
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
cat >"$scratch/window.sh" <<'WINDOW'
#!/usr/bin/env bash
# Inside the X server: start the game, wait for its window, let it play a moment, ask it to quit.
set -u
"$1" >"$2" 2>&1 &
pid=$!
window=$(timeout "$3" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    kill -KILL "$pid" 2>/dev/null
    echo "no window within $3 s"
    exit 1
fi
sleep 3
kill -0 "$pid" 2>/dev/null || { echo "the game ended by itself"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 1 $(($4 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "the game did not quit within $4 s"
    exit 1
fi
wait "$pid" || { echo "the game quit with status $?"; exit 1; }
WINDOW
chmod +x "$scratch/window.sh"
(
    cd "$elsewhere"
    export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache XDG_PICTURES_DIR=$scratch/pictures
    export SDL_AUDIODRIVER=dummy
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$scratch/window.sh" "$prefix/bin/quillomer" "$scratch/game.log" "$window_timeout" "$quit_timeout"
) >"$scratch/window.log" 2>&1 || fail "the installed game: $(cat "$scratch/window.log"); its output: $(tail -n 20 "$scratch/game.log")"
[ -d "$scratch/data/quillomer" ] || fail "the installed game made no documents folder"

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
