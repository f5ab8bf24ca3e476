# Debian packages the project needs, and how to get them. Sourced by the
# scripts: `need_packages build` installs what is missing when run as root,
# else prints the one command that does and stops.
DOCTOR_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev openjdk-17-jdk-headless
  android-liblog-dev xvfb libgl1-mesa-dri
  clang libclang-rt-14-dev python3 python3-pil zlib1g-dev"

need_packages() {
    local missing=()
    local p
    for p in $DOCTOR_BUILD_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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
