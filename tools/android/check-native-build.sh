#!/usr/bin/env bash
# The APK's native project (platform/android/app/jni) built with this
# machine's clang against the pinned releases, as the NDK builds it, and its
# libraries checked: every LOAD segment aligned for 16 KB pages, no text
# relocations, libmain.so exporting only JNI_OnLoad and SDL_main. A proxy for
# the NDK's build (glibc, not bionic): what does not compile or link here
# does not on a phone either.
#
#   tools/android/check-native-build.sh
#
# The build tree lives in the cache (tools/android/cache.sh), so SDL and its
# companions are compiled once per machine; it builds a copy of the
# project's sources there in which only files whose contents changed are
# written, so a fresh clone elsewhere rebuilds only what differs. One run at
# a time uses the tree. Exit status 77: skipped (the releases could not be
# had, see fetch-sources.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/tools/android/cache.sh"
deps="$(doctor_release_sources "$root")" || exit $?
cache="$(doctor_cache_dir)"

# The NDK links every library with --no-undefined; the project adds the
# 16 KB pages and libmain.so's version script itself.
compiler="$(clang++ --version | head -n 1)"
linker_flags="-Wl,--no-undefined -Wl,--build-id -Wl,-z,noexecstack -Wl,-z,relro -Wl,-z,now"
key="$(printf '%s\n' "$deps" "$compiler" "$linker_flags" | sha256sum | cut -c1-16)"
tree="$cache/apk-native-$key"
mkdir -p "$tree"
exec 9>"$tree.lock"
flock 9

# What app/jni reads of the repository.
mkdir -p "$tree/root/platform"
rsync -rc --delete "$root/engine" "$root/game" "$tree/root/"
rsync -rc --delete --exclude=/android/deps/ --exclude=/android/.gradle/ --exclude=/android/build/ \
    --exclude=/android/app/build/ --exclude=/android/app/.cxx/ "$root/platform/android" "$tree/root/platform/"

build="$tree/build"
log="$tree/build.log"
if [ ! -f "$build/build.ninja" ]; then
    echo "Configuring the APK's native project on $compiler (the libraries build once into $tree)" >&2
    cmake -S "$tree/root/platform/android/app/jni" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDOCTOR_DEPS_DIR="$deps" \
        -DCMAKE_SHARED_LINKER_FLAGS="$linker_flags" >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        rm -rf "$build"
        echo "configuring the APK's native project failed" >&2
        exit 1
    }
fi
cmake --build "$build" -j"$(nproc)" >"$log" 2>&1 || {
    grep -E -A6 'error:|FAILED:|undefined reference' "$log" | head -n 80 >&2
    echo "building the APK's native project failed: see $log" >&2
    exit 1
}

failed=0
libraries=()
for target in SDL2 SDL2_image SDL2_mixer SDL2_ttf main; do
    # On Linux SDL names its libraries libSDL2-2.0.so and so on.
    so="$(find "$build" \( -name "lib$target.so" -o -name "lib$target-2.0.so" \) | head -n 1)"
    [ -n "$so" ] || { echo "no lib$target.so in $build" >&2; failed=1; continue; }
    so="$(readlink -f "$so")"
    libraries+=("$(basename "$so")")
    for align in $(readelf -lW "$so" | awk '$1 == "LOAD" { print $NF }'); do
        if [ $((align)) -lt 16384 ]; then
            echo "lib$target.so: a LOAD segment aligned to $align, not 16 KB" >&2
            failed=1
        fi
    done
    if readelf -dW "$so" | grep -q TEXTREL; then
        echo "lib$target.so has text relocations" >&2
        failed=1
    fi
done
libmain="$(find "$build" -name libmain.so | head -n 1)"
cmake -DLIBRARY="$libmain" "-DEXPECTED=JNI_OnLoad;SDL_main" -P "$root/tests/android/check_exports.cmake" >&2 ||
    failed=1
[ "$failed" -eq 0 ] || exit 1
echo "checked ${libraries[*]}: LOAD segments on 16 KB, no text relocations, libmain.so's exports" >&2
