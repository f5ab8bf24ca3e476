#!/usr/bin/env bash
# The desktop program and its end-to-end tests built on the SDL a phone
# runs: the pinned releases of SDL2 and its companions (releases.tsv) in
# place of Debian's, so that what changed between the two shows here first.
#
#   tools/android/build-desktop-on-pinned-sdl.sh BUILD   # then BUILD/tests/e2e/game_e2e_tests, BUILD/tests/sdl/sdl_tests
#
# The libraries are built once, as shared libraries with the formats the APK
# builds (app/jni/CMakeLists.txt), into the cache (tools/android/cache.sh);
# BUILD is the project's own tree on them, with the sanitizers of ./test.
# Exit status 77: skipped (the releases could not be had, see fetch-sources.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build="$1"
. "$root/tools/android/cache.sh"
deps="$(doctor_release_sources "$root")" || exit $?
cache="$(doctor_cache_dir)"

compiler="$(c++ --version | head -n 1)"
key="$(cat "$0" | sha256sum | cut -c1-8)$(printf '%s\n' "$deps" "$compiler" | sha256sum | cut -c1-8)"
libs="$cache/pinned-sdl-$key"
prefix="$libs/prefix"

# One library: configured, built and installed into the prefix, once.
build_library() {
    local name=$1
    shift
    [ -f "$prefix/.built-$name" ] && return 0
    echo "Building $name of the pinned releases into $prefix" >&2
    local tree="$libs/build/$name" log="$libs/build-$name.log"
    rm -rf "$tree"
    cmake -S "$deps/$name" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" >"$log" 2>&1 &&
        cmake --build "$tree" -j"$(nproc)" >>"$log" 2>&1 &&
        cmake --install "$tree" >>"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "building $name failed: see $log" >&2
        exit 1
    }
    touch "$prefix/.built-$name"
}

mkdir -p "$libs"
(
    flock 9
    # No D-Bus, as on a phone: SDL would open it at SDL_Init and close it at
    # SDL_Quit, and what libdbus keeps for good would look leaked to the
    # sanitizers, in a library they can no longer name.
    build_library SDL2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_DBUS=OFF -DSDL_IBUS=OFF
    formats=()
    for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
        formats+=("-DSDL2IMAGE_$format=OFF")
    done
    build_library SDL2_image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${formats[@]}"
    build_library SDL2_mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF \
        -DSDL2MIXER_VORBIS=
    build_library SDL2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=ON -DSDL2TTF_HARFBUZZ=OFF
) 9>"$libs.lock"

# A tree configured on another prefix is configured anew.
[ "$(cat "$build/pinned-prefix" 2>/dev/null)" = "$prefix" ] || rm -rf "$build"
if [ ! -f "$build/build.ninja" ]; then
    PKG_CONFIG_PATH="$prefix/lib/pkgconfig" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DDOCTOR_SANITIZE=ON >"$build.configure.log" 2>&1 || {
        cat "$build.configure.log" >&2
        rm -rf "$build"
        exit 1
    }
    echo "$prefix" >"$build/pinned-prefix"
fi
cmake --build "$build" --target doctor-game game_e2e_tests sdl_tests -j"$(nproc)" >"$build.log" 2>&1 || {
    grep -E -A6 'error:|FAILED:' "$build.log" | head -n 80 >&2
    echo "building the game on the pinned SDL failed: see $build.log" >&2
    exit 1
}

# The program must load the pinned libraries, not Debian's.
game="$build/platform/desktop/doctor-game"
for lib in libSDL2-2.0 libSDL2_image-2.0 libSDL2_mixer-2.0 libSDL2_ttf-2.0; do
    found="$(ldd "$game" | awk -v lib="$lib.so.0" '$1 == lib { print $3 }')"
    case "$found" in
        "$prefix"/lib/*) ;;
        *) echo "$game loads $lib from ${found:-nowhere}, not from $prefix" >&2; exit 1 ;;
    esac
done
echo "doctor-game on the pinned SDL: $game" >&2
