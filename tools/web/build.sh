#!/usr/bin/env bash
# Builds the browser version into BUILD/site: the page, its service worker,
# manifest and icons, and the program and packed Resources under names of
# their content (platform/web/make_site.py), each with its compressed copies.
# The libraries are built once into build/web-libs (DOCTOR_WEB_LIBS) and
# reused. BUILD's parent folder is made if missing.
#
#   tools/web/build.sh build/web      # then serve build/web/site
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/web}"
parent="$(dirname "$build")"
if ! mkdir -p "$parent" 2>/dev/null || [ ! -w "$parent" ]; then
    if [ -e "$parent" ] && [ ! -d "$parent" ]; then
        echo "build.sh: cannot build in $build: $parent is a file, not a folder" >&2
    else
        echo "build.sh: cannot build in $build: $parent cannot be made or written to" >&2
    fi
    exit 1
fi
libs="${DOCTOR_WEB_LIBS:-$root/build/web-libs}"
. "$root/tools/deps.sh"
need_packages web
. "$root/tools/web/emscripten-env.sh"

"$root/tools/web/build-libs.sh" "$libs"
prefix="$(cd "$libs/prefix" && pwd)"
if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$build.configure.log" 2>&1 || {
        cat "$build.configure.log" >&2
        exit 1
    }
fi
cmake --build "$build" --target doctor-site -j"$(nproc)" >&2
echo "The site is in $build/site" >&2
