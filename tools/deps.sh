# Debian packages the project needs, and how to get them. Sourced by the
# scripts: `need_packages build` (or `need_packages build web`, or
# `need_packages assets`) installs what is missing when run as root, else
# prints the one command that does and stops.
DOCTOR_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev openjdk-17-jdk-headless
  android-liblog-dev xvfb libgl1-mesa-dri
  clang libclang-rt-14-dev python3 python3-pil python3-fonttools zlib1g-dev rsync"
# The browser build: the compiler (which runs on Node.js), the browser its
# tests play in, dpkg-dev to unpack the libraries' Debian sources, and
# brotli for the site's compressed copies beside gzip's.
DOCTOR_WEB_PACKAGES="emscripten chromium nodejs dpkg-dev python3 brotli"
# The asset generator (tools/assets/generate): drawing, sounds, the font it
# cuts down to the game's glyphs, and the lossless recompression of its PNGs.
DOCTOR_ASSETS_PACKAGES="python3 python3-cairo python3-pil python3-numpy lame fonts-dejavu-core
  python3-fonttools optipng"

need_packages() {
    local missing=()
    local group p list
    for group in "${@:-build}"; do
        case "$group" in
            build) list=$DOCTOR_BUILD_PACKAGES ;;
            web) list=$DOCTOR_WEB_PACKAGES ;;
            assets) list=$DOCTOR_ASSETS_PACKAGES ;;
            *) echo "need_packages: no package group '$group'" >&2; exit 1 ;;
        esac
        for p in $list; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
        done
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >&2
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# `apt-get source` reads the source index of the machine's own Debian suite.
# Without a deb-src entry for it, one is added next to the machine's other
# sources (as root; otherwise the line to add is printed) and the lists are
# read again.
need_source_index() {
    local suite
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$suite" ] || { echo "cannot tell the Debian suite from /etc/os-release" >&2; exit 1; }
    if apt-get indextargets --format '$(CODENAME)' 'Identifier: Sources' 2>/dev/null | grep -qx "$suite"; then
        return 0
    fi
    local file=/etc/apt/sources.list.d/doctor-deb-src.sources
    local entry="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    if [ "$(id -u)" -ne 0 ]; then
        echo "No deb-src entry for $suite. Add one as root, e.g. in $file:" >&2
        echo "$entry" >&2
        echo "then run: sudo apt-get update" >&2
        exit 1
    fi
    echo "No deb-src entry for Debian $suite: adding $file (the libraries of the browser build come from their Debian sources)" >&2
    printf '%s\n' "$entry" >"$file"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
}
