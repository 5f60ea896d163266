#!/bin/sh
# The Windows toolchain where the user's cache folder, and so the Qt for Windows in it, has a
# "+" and a "(" in its path: configuring works, a cached Qt folder of that Qt is kept and one of
# another is forgotten.
# Usage: odd_cache_path_test.sh   (once scripts/windows-qt has built Qt for Windows)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=""
cleanup() { [ -z "$work" ] || rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

qt=$("$root/scripts/windows-qt" --prefix)
[ -f "$qt/.complete" ] || fail "no Qt for Windows at $qt: run scripts/windows-qt first"
cache="$work/cache (c++)"
odd=$(XDG_CACHE_HOME="$cache" "$root/scripts/windows-qt" --prefix)
mkdir -p "$(dirname "$odd")"
ln -s "$qt" "$odd"

kept="$odd/lib/cmake/WrapAtomic"
XDG_CACHE_HOME="$cache" cmake -S "$root" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-qt.cmake" -DVARNHOLT_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF -DQt6_DIR="$work/older/lib/cmake/Qt6" -DWrapAtomic_DIR="$kept" \
    >"$work/configure.log" 2>&1 || fail "configuring failed: $(cat "$work/configure.log")"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$work/build/CMakeCache.txt"; }
[ -z "$(cached Qt6_DIR)" ] || fail "the other Qt's folder was kept: $(cached Qt6_DIR)"
[ "$(cached WrapAtomic_DIR)" = "$kept" ] ||
    fail "this Qt's folder was not kept: \"$(cached WrapAtomic_DIR)\""
echo "PASS: configured with Qt for Windows under $cache"
