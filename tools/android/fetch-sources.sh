#!/usr/bin/env bash
# The source releases of tools/android/releases.tsv, checked and unpacked
# into DIR/SDL2, DIR/SDL2_image, DIR/SDL2_mixer, DIR/SDL2_ttf, DIR/pugixml.
#
#   tools/android/fetch-sources.sh platform/android/deps
#
# Each comes from the team's archive when a shared/deps folder holds it
# (DOCTOR_RELEASE_ARCHIVES, else shared/deps beside the checkout or beside
# its parent folder), which must have the sum in releases.tsv; otherwise it
# is cloned at its release tag and must be at the tag's commit in
# releases.tsv, and so must the submodules its build takes. A release
# already in DIR from an earlier run stays; a folder there that this script
# did not make is an error (remove it, or fetch into another folder).
#
# DOCTOR_RELEASES_TABLE names another table (the tests' own).
#
# Exit status: 0 all there; 77 a release could neither be found nor cloned
# (offline), the reason on stderr; 1 a check failed or DIR is in the way.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
releases="${DOCTOR_RELEASES_TABLE:-$root/tools/android/releases.tsv}"
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
mkdir -p "$1"
dir="$(cd "$1" && pwd)"

archives="${DOCTOR_RELEASE_ARCHIVES:-}"
if [ -z "$archives" ]; then
    for candidate in "$root/../shared/deps" "$root/../../shared/deps"; do
        [ -d "$candidate" ] && { archives="$(cd "$candidate" && pwd)"; break; }
    done
fi

fail() { echo "$0: $*" >&2; exit 1; }

# What a finished release folder holds, so that a later run knows it.
stamp_of() { printf '%s %s %s\n' "$1" "$2" "$3"; }

# The commits of a release's submodules, as "path commit" lines.
submodules_of() {
    awk -F'\t' -v name="$1" '$1 == "submodule" && $2 == name { print $3, $4 }' "$releases"
}

from_archive() {
    local name=$1 version=$2 sum=$3 tmp=$4
    local archive="$archives/$name-$version.tar.xz"
    echo "$name $version: from $archive" >&2
    echo "$sum  $archive" | sha256sum -c --quiet - >/dev/null 2>&1 ||
        fail "$archive does not have the sum in tools/android/releases.tsv: not using it"
    tar -xJf "$archive" -C "$tmp"
    [ -d "$tmp/$name-$version" ] || fail "$archive does not hold $name-$version/"
    mv "$tmp/$name-$version" "$tmp/tree"
}

# 77 when the clone itself fails (no network); a clone at another commit fails.
from_clone() {
    local name=$1 version=$2 upstream=$3 tag=$4 commit=$5 tmp=$6
    echo "$name $version: cloning $upstream at $tag" >&2
    if ! GIT_TERMINAL_PROMPT=0 git -c advice.detachedHead=false clone -q --depth 1 --branch "$tag" \
            "$upstream" "$tmp/tree" 2>"$tmp/clone.log"; then
        echo "$0: skipped: $name $version is in neither $dir nor ${archives:-a shared/deps folder}," \
             "and cloning it failed: $(tail -n 1 "$tmp/clone.log")" >&2
        exit 77
    fi
    local got
    got="$(git -C "$tmp/tree" rev-parse HEAD)"
    [ "$got" = "$commit" ] || fail "$upstream at $tag is commit $got, not $commit: not using it"
    local path want
    while read -r path want; do
        got="$(git -C "$tmp/tree" ls-tree HEAD "$path" | awk '{ print $3 }')"
        [ "$got" = "$want" ] || fail "$name's $path is recorded at ${got:-nothing}, not $want"
        GIT_TERMINAL_PROMPT=0 git -C "$tmp/tree" submodule -q update --init --depth 1 -- "$path" 2>"$tmp/clone.log" || {
            echo "$0: skipped: cloning $name's $path failed: $(tail -n 1 "$tmp/clone.log")" >&2
            exit 77
        }
        got="$(git -C "$tmp/tree/$path" rev-parse HEAD)"
        [ "$got" = "$want" ] || fail "$name's $path is commit $got, not $want"
    done < <(submodules_of "$name")
}

while IFS=$'\t' read -r name version upstream tag commit sum; do
    case "$name" in ''|'#'*|submodule) continue ;; esac
    stamp="$(stamp_of "$name" "$version" "$commit")"
    if [ -e "$dir/$name" ]; then
        [ "$(cat "$dir/$name/.doctor-release" 2>/dev/null)" = "$stamp" ] && continue
        fail "$dir/$name is there but is not $name $version as this script fetches it: remove it first"
    fi
    tmp="$(mktemp -d "$dir/.fetch-$name.XXXXXX")"
    trap 'rm -rf "$tmp"' EXIT
    if [ -n "$archives" ] && [ -f "$archives/$name-$version.tar.xz" ]; then
        from_archive "$name" "$version" "$sum" "$tmp"
    else
        from_clone "$name" "$version" "$upstream" "$tag" "$commit" "$tmp"
    fi
    echo "$stamp" >"$tmp/tree/.doctor-release"
    mv -T "$tmp/tree" "$dir/$name"
    rm -rf "$tmp"
    trap - EXIT
done <"$releases"
