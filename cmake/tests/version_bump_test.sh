#!/bin/sh
# A new version is its line in CMakeLists.txt and its entry in packaging/linux/changelog: a build
# folder made before follows them at its next build. A scratch copy of the sources is configured
# with the package preset, as a release is built, and then given the next version: with the line
# alone its build stops and names the changelog; with the entry too, the project, the about
# window's identity, the package, the metainfo's newest release and the manual page carry the
# new version and its date. The setup test's override of the version for an older build still
# wins over the line.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$work" -xf -
cd "$work"
build="$work/build/package"
cmake --preset package >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the first configure failed"; }
configured() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"; }
old=$(configured)
echo "$old" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || fail "configured version '$old'"
new="${old%.*}.$((${old##*.} + 1))"

# The next build, as a developer starts it after the edit: ninja runs CMake again first.
build_again() { cmake --build "$build" --target build.ninja >"$work/log" 2>&1; }

# The line alone.
old_pattern=$(printf '%s' "$old" | sed 's/\./\\./g')
sed -i "0,/\b$old_pattern\b/s//$new/" CMakeLists.txt
grep -q "\b$new\b" CMakeLists.txt || fail "no line in CMakeLists.txt holds the version $old"
if build_again; then fail "a new version without its changelog entry built"; fi
grep -q "packaging/linux/changelog" "$work/log" ||
    fail "the build without a changelog entry did not name the changelog: $(cat "$work/log")"
echo "PASS: the line alone stops the build, which names the changelog"

# With its changelog entry: the date below as the metainfo and the manual page write it is
# 2026-12-28.
{
    printf 'varnholt (%s) stable; urgency=medium\n\n  * The next version.\n\n' "$new"
    printf ' -- Varnholt developers <developers@varnholt.invalid>  Mon, 28 Dec 2026 00:00:00 +0000\n\n'
    cat packaging/linux/changelog
} >"$work/changelog"
mv "$work/changelog" packaging/linux/changelog
build_again || { cat "$work/log" >&2; fail "the build of the new version failed"; }
[ "$(configured)" = "$new" ] || fail "the project's version is $(configured), not $new"
grep -qF "version = \"$new\";" "$build/ui/shared/generated/ui/shared/appidentity.h" ||
    fail "the application's identity: $(grep 'version =' "$build/ui/shared/generated/ui/shared/appidentity.h")"
grep -qF "set(CPACK_PACKAGE_VERSION \"$new\")" "$build/CPackConfig.cmake" ||
    fail "the package: $(grep 'CPACK_PACKAGE_VERSION ' "$build/CPackConfig.cmake")"
newest=$(grep -m 1 '<release ' "$build/packaging/invalid.varnholt.varnholt.metainfo.xml")
[ "$newest" = "    <release version=\"$new\" date=\"2026-12-28\">" ] ||
    fail "the metainfo's newest release: $newest"
title=$(grep -m 1 '^\.TH ' "$build/packaging/varnholt.1")
[ "$title" = ".TH VARNHOLT 1 2026-12-28 \"Varnholt $new\" \"用户命令\"" ] ||
    fail "the manual page's title line: $title"
echo "PASS: $old to $new followed by the project, the about window, the package, the metainfo and the manual page"

older=0.0.1
cmake --preset package -DVARNHOLT_VERSION_OVERRIDE=$older >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "the build with the override failed"; }
[ "$(configured)" = "$older" ] || fail "with the override the version is $(configured)"
echo "PASS: the override builds $older"
