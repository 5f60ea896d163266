#!/bin/sh
# The command line answers without a display: --version and --help on standard output with exit
# code 0, anything else in a short Chinese message on standard error with 2; Qt's own options
# still reach the toolkit and start the window.
# Usage: commandline_test.sh PROGRAM VERSION
set -eu
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect CODE OUT_PATTERN ERR_PATTERN ARGUMENT...: an empty pattern asks for an empty stream.
expect() {
    code=$1 out=$2 err=$3
    shift 3
    rc=0
    timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq "$code" ] || fail "varnholt $*: exit code $rc, not $code"
    for stream in out err; do
        eval "pattern=\$$stream"
        if [ -z "$pattern" ]; then
            [ ! -s "$work/$stream" ] || fail "varnholt $*: std$stream not empty: $(cat "$work/$stream")"
        elif ! grep -q -e "$pattern" "$work/$stream"; then
            fail "varnholt $*: std$stream lacks '$pattern': $(cat "$work/$stream")"
        fi
    done
}

expect 0 "^Varnholt $version\$" "" --version
expect 0 "^Varnholt $version\$" "" -v
expect 0 "显示版本信息" "" --help
expect 0 "--version" "" -h
expect 0 "显示版本信息" "" --help-all
expect 2 "" "未知选项“bogus”" --bogus
expect 2 "" "不认识的参数“12”" 12
expect 2 "" "varnholt --help" -x

# Qt's own options start the program, here on the platform that needs no display: it is still
# running when the timeout ends it.
rc=0
timeout 3 "$program" -platform offscreen -style Fusion -session none >"$work/out" 2>&1 || rc=$?
[ "$rc" -eq 124 ] || fail "varnholt -platform offscreen: ended with $rc: $(cat "$work/out")"
if grep -q "选项\|参数" "$work/out"; then fail "Qt's options refused: $(cat "$work/out")"; fi

[ "$failures" -eq 0 ] || exit 1
echo "the command line answers without a display"
