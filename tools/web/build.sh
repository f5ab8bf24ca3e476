#!/usr/bin/env bash
# Builds the browser version into BUILD/site: index.html, doctor.js,
# doctor.wasm and the packed Resources (doctor-data.js, doctor.data). The
# libraries are built once into build/web-libs (DOCTOR_WEB_LIBS) and reused.
#
#   tools/web/build.sh build/web      # then serve build/web/site
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/web}"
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
