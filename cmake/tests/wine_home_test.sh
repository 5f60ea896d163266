#!/bin/sh
# The Wine prefix of the Windows test runs (cmake/wine-prefix) leaves the user's home alone. With
# a stand-in for the user's home that holds a Documents and a Desktop folder, a prefix is made and
# a program run in it: none of the prefix's folders may lead into that home, and the home is as it
# was afterwards.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
build="$work/build"
cleanup() {
    "$root/cmake/wine-prefix" remove "$build" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

user_home="$work/user"
mkdir -p "$build" "$user_home/Documents" "$user_home/Desktop"
before=$(ls -lR --time-style=+%s.%N "$user_home")
export HOME="$user_home" XDG_CONFIG_HOME="$user_home/.config" XDG_DATA_HOME="$user_home/.local/share"
unset XDG_CACHE_HOME DISPLAY
"$root/cmake/wine-prefix" create "$build"
"$root/cmake/wine-prefix" run "$build" cmd /c echo ran >"$work/out" 2>&1
grep -q ran "$work/out" || fail "no program ran in the prefix: $(cat "$work/out")"
folder=$(cat "$build/wineprefix.path")
into_home=$(find "$folder" -type l -lname "$user_home*" -printf '%P -> %l\n')
[ -z "$into_home" ] || fail "the prefix leads into the user's home: $into_home"
"$root/cmake/wine-prefix" remove "$build"
[ "$(ls -lR --time-style=+%s.%N "$user_home")" = "$before" ] || fail "the user's home changed"
echo "PASS: the prefix's shell folders stay in its own folder; the user's home is as it was"
