#!/usr/bin/env bash
# The libraries of the browser build, from this machine's Debian sources,
# compiled once with Emscripten into static libraries under DIR/prefix (the
# sources stay in DIR/src). Later runs find them there and do nothing.
#
#   tools/web/build-libs.sh build/web-libs
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
. "$root/tools/web/emscripten-env.sh"

prefix="$dir/prefix"
src="$dir/src"
mkdir -p "$prefix" "$src" "$dir/build"

# The sources' own names, not this machine's folders, go into the program
# (SDL's assertions name their files): the built site holds no local path.
# Libraries built before this flag are built again once.
export CFLAGS="${CFLAGS:-} -ffile-prefix-map=$src=src" CXXFLAGS="${CXXFLAGS:-} -ffile-prefix-map=$src=src"
if [ ! -f "$prefix/.built-without-local-paths" ]; then
    rm -f "$prefix"/.built-*
    touch "$prefix/.built-without-local-paths"
fi

# Debian source package, then the folder name its sources unpack to.
fetch() {
    local package=$1
    local found
    found=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
    if [ -z "$found" ]; then
        . "$root/tools/deps.sh"
        need_source_index
        echo "Fetching the Debian source of $package" >&2
        (cd "$src" && apt-get source -qq "$package" >/dev/null 2>"$src/$package.log") || {
            cat "$src/$package.log" >&2
            exit 1
        }
        found=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
    fi
    [ -n "$found" ] || { echo "no source folder for $package in $src" >&2; exit 1; }
    echo "$found"
}

# Configures, builds and installs one library with its CMake options.
build() {
    local name=$1 package=$2
    shift 2
    [ -f "$prefix/.built-$name" ] && return 0
    local source
    source=$(fetch "$package")
    echo "Building $name for the browser" >&2
    local tree="$dir/build/$name"
    rm -rf "$tree"
    emcmake cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build-$name.log" 2>&1 &&
        cmake --build "$tree" -j"$(nproc)" >>"$dir/build-$name.log" 2>&1 &&
        cmake --install "$tree" >>"$dir/build-$name.log" 2>&1 || {
        tail -n 40 "$dir/build-$name.log" >&2
        echo "building $name failed: see $dir/build-$name.log" >&2
        exit 1
    }
    touch "$prefix/.built-$name"
}

# zlib's CMake file insists on a shared library too: its own configure script.
build_zlib() {
    [ -f "$prefix/.built-zlib" ] && return 0
    local source
    source=$(fetch zlib)
    echo "Building zlib for the browser" >&2
    local tree="$dir/build/zlib"
    rm -rf "$tree"
    cp -r "$source" "$tree"
    (cd "$tree" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$(nproc)" install) \
        >"$dir/build-zlib.log" 2>&1 || {
        tail -n 40 "$dir/build-zlib.log" >&2
        echo "building zlib failed: see $dir/build-zlib.log" >&2
        exit 1
    }
    touch "$prefix/.built-zlib"
}

build_zlib
build pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# FreeType's gzip support on the zlib above, not its own copy of it.
build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG through the built-in stb_image, nothing else the game needs. "Vendored"
# brings in no library here, but keeps its CMake package from asking for libpng.
build sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# MP3 through the built-in dr_mp3, and WAV.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
