# Sourced by the scripts that build the pinned releases: where they keep what
# they build once. Outside the checkout, so that a fresh clone on the same
# machine (CI's) finds it; DOCTOR_CACHE_DIR names another place.
doctor_cache_dir() {
    local dir="${DOCTOR_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/doctor-game}"
    mkdir -p "$dir" && (cd "$dir" && pwd)
}

# The pinned releases' sources, fetched and checked once into the cache, one
# folder per release table; prints the folder. Exits 77 (skipped) when they
# cannot be had, as fetch-sources.sh does.
doctor_release_sources() {
    local root="$1" cache
    cache="$(doctor_cache_dir)"
    local key
    key="$(sha256sum "$root/tools/android/releases.tsv" | cut -c1-16)"
    local dir="$cache/releases-$key"
    (
        flock 9
        "$root/tools/android/fetch-sources.sh" "$dir" >&2
    ) 9>"$cache/releases-$key.lock" || exit $?
    echo "$dir"
}
