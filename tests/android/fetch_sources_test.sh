#!/usr/bin/env bash
# tools/android/fetch-sources.sh takes a release only as the table pins it:
# a clone at the tag's commit, an archive with the table's sum; anything else
# fails and leaves nothing behind, and a release it cannot reach is skipped.
set -euo pipefail
fetch="$(cd "$(dirname "$0")/../.." && pwd)/tools/android/fetch-sources.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export GIT_CONFIG_GLOBAL=/dev/null GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t

# A release "lib" 1.0: a repository with its tag, and an archive of its tree.
git init -q "$work/upstream"
echo 'int lib;' >"$work/upstream/lib.c"
git -C "$work/upstream" add lib.c
git -C "$work/upstream" commit -qm one
git -C "$work/upstream" tag release-1.0
commit="$(git -C "$work/upstream" rev-parse HEAD)"
mkdir -p "$work/archives/lib-1.0"
cp "$work/upstream/lib.c" "$work/archives/lib-1.0/"
tar -cJf "$work/archives/lib-1.0.tar.xz" -C "$work/archives" lib-1.0
sum="$(sha256sum "$work/archives/lib-1.0.tar.xz" | cut -d' ' -f1)"
other="0123456789012345678901234567890123456789"

failures=0
# expect STATUS TABLE-ROW ARCHIVES WHAT: fetches into a fresh folder.
expect() {
    local want=$1 row=$2 archives=$3 what=$4
    printf '%s\n' "$row" >"$work/table.tsv"
    rm -rf "$work/out"
    local got=0
    DOCTOR_RELEASES_TABLE="$work/table.tsv" DOCTOR_RELEASE_ARCHIVES="$archives" \
        "$fetch" "$work/out" >"$work/log" 2>&1 || got=$?
    local kept=no
    [ -f "$work/out/lib/lib.c" ] && kept=yes
    if [ "$got" -ne "$want" ] || { [ "$want" -eq 0 ] && [ "$kept" = no ]; } ||
        { [ "$want" -ne 0 ] && [ -n "$(ls -A "$work/out")" ]; }; then
        echo "FAILED: $what: exit $got (wanted $want), release kept: $kept"
        sed 's/^/  /' "$work/log"
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

tab=$'\t'
upstream="file://$work/upstream"
expect 0 "lib${tab}1.0${tab}$upstream${tab}release-1.0${tab}$commit${tab}$sum" /nonexistent "a clone at the pinned commit"
expect 1 "lib${tab}1.0${tab}$upstream${tab}release-1.0${tab}$other${tab}$sum" /nonexistent "a clone at another commit"
expect 0 "lib${tab}1.0${tab}$upstream${tab}release-1.0${tab}$other${tab}$sum" "$work/archives" "an archive with the pinned sum"
expect 1 "lib${tab}1.0${tab}$upstream${tab}release-1.0${tab}$commit${tab}${sum%?}0" "$work/archives" \
    "an archive with another sum"
expect 77 "lib${tab}1.0${tab}file://$work/nowhere${tab}release-1.0${tab}$commit${tab}$sum" /nonexistent \
    "a release that cannot be reached"

# A second run keeps what the first fetched; a folder it did not make is in the way.
printf '%s\n' "lib${tab}1.0${tab}$upstream${tab}release-1.0${tab}$commit${tab}$sum" >"$work/table.tsv"
rm -rf "$work/out"
run() { DOCTOR_RELEASES_TABLE="$work/table.tsv" DOCTOR_RELEASE_ARCHIVES=/nonexistent "$fetch" "$work/out" 2>&1; }
if run >/dev/null && rm -rf "$work/upstream" && run >/dev/null; then
    echo "ok: a second run keeps the release"
else
    echo "FAILED: a second run did not keep the release"
    failures=$((failures + 1))
fi
rm -rf "$work/out/lib" && mkdir -p "$work/out/lib"
if run >/dev/null; then
    echo "FAILED: a folder in the way was taken for the release"
    failures=$((failures + 1))
else
    echo "ok: a folder in the way"
fi
[ "$failures" -eq 0 ]
