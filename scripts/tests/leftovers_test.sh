#!/bin/sh
# The scripts that start X servers, window managers and Wine, or make temporary folders, leave
# nothing behind when they are interrupted (Ctrl-C signals the whole foreground process group;
# SIGTERM comes from a time-out) or when a step of theirs fails. Each case runs a script in a
# session of its own, with stand-ins for the slow tools it calls (cmake, Wine) that say when the
# script is under way; afterwards no process of the case is left, nor anything in its temporary
# folder or in the build folder that it was given.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=""
case_pid=""
cleanup() {
    [ -z "$case_pid" ] || kill -s KILL -- "-$case_pid" 2>/dev/null || true
    if [ -n "$work" ]; then
        # What a failed case left, found by the mark that only its processes carry.
        for pid in $(marked "$work/"); do kill -s KILL "$pid" 2>/dev/null || true; done
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)
cases=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The processes whose environment carries a mark beginning with $1: all that a case started,
# daemons included, and nothing else.
marked() {
    grep -lz "^VARNHOLT_LEFTOVERS_CASE=$1" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|^/proc/\([0-9]*\)/environ$|\1|' || true
}

# The stand-in for every tool named in STANDIN_WAITS (it says it is under way, then waits to be
# interrupted) or STANDIN_FAILS (it fails); the others do nothing and succeed. The package query
# of scripts/setup finds every package installed, so that no case installs anything.
bin="$work/bin"
mkdir -p "$bin"
cat >"$bin/standin" <<'STANDIN'
#!/bin/sh
name=${0##*/}
case " ${STANDIN_FAILS:-} " in *" $name "*) exit 1 ;; esac
case " ${STANDIN_WAITS:-} " in *" $name "*) touch "$STANDIN_READY" && exec sleep 60 ;; esac
[ "$name" != dpkg-query ] || printf installed
exit 0
STANDIN
chmod +x "$bin/standin"
for tool in cmake clang-format ctest dpkg-query wine wineboot wineserver; do
    ln -s standin "$bin/$tool"
done

# A case's own mark, temporary folder and build folder, in a folder of its own.
new_case() {
    cases=$((cases + 1))
    mark="$work/case$cases"
    mkdir -p "$mark/tmp" "$mark/build"
    ready="$mark/ready"
}

# in_case FAILS COMMAND...: runs COMMAND as the case, in the case's folder and without DISPLAY,
# with the stand-ins for the tools named in FAILS failing.
in_case() {
    fails=$1
    shift
    env -C "$mark" -u DISPLAY VARNHOLT_LEFTOVERS_CASE="$mark" TMPDIR="$mark/tmp" \
        PATH="$bin:$PATH" STANDIN_FAILS="$fails" "$@" >>"$mark/log" 2>&1
}

# nothing_left WHAT: no process of the case runs (once those signalled have ended), and its
# temporary and build folders are empty.
nothing_left() {
    for _ in $(seq 50); do
        [ -n "$(marked "$mark\$")" ] || break
        sleep 0.1
    done
    left=$(marked "$mark\$")
    [ -z "$left" ] ||
        fail "$1 left running: $(for pid in $left; do ps -o args= -p "$pid"; done)"
    [ -z "$(ls -A "$mark/tmp")" ] || fail "$1 left in the temporary folder: $(ls -A "$mark/tmp")"
    [ -z "$(ls -A "$mark/build")" ] || fail "$1 left in the build folder: $(ls -A "$mark/build")"
    echo "PASS: $1 left nothing behind"
}

# interrupted SIGNAL WAITS COMMAND...: starts COMMAND as the case (as in_case does) in a session
# of its own; once the stand-in for WAITS is under way (or the command itself, for "-"), sends
# SIGNAL to the whole session; then the command ends with a failure and leaves nothing.
interrupted() {
    signal=$1
    waits=$2
    shift 2
    new_case
    # Started without a subshell between, so that $! is the session's first process; with SIGINT
    # handled as in a terminal's foreground job, not ignored as in a background one.
    env --default-signal=INT -C "$mark" -u DISPLAY VARNHOLT_LEFTOVERS_CASE="$mark" TMPDIR="$mark/tmp" \
        PATH="$bin:$PATH" STANDIN_WAITS="$waits" STANDIN_READY="$ready" \
        setsid "$@" >>"$mark/log" 2>&1 &
    case_pid=$!
    for _ in $(seq 600); do
        [ ! -e "$ready" ] || break
        kill -0 "$case_pid" 2>/dev/null || break
        sleep 0.1
    done
    what="$*"
    what="${what#"$root"/}"
    [ -e "$ready" ] || fail "$what did not get under way: $(cat "$mark/log")"
    kill -s "$signal" -- "-$case_pid"
    status=0
    wait "$case_pid" || status=$?
    case_pid=""
    [ "$status" -ne 0 ] || fail "$what ended with status 0 on SIG$signal"
    nothing_left "$what, interrupted by SIG$signal,"
}

# Each script at a moment when it has started or made what it must undo.
# shellcheck disable=SC2016 # expanded by the case's shell
waiting='touch "$STANDIN_READY"; exec sleep 60'
interrupted INT - "$root/scripts/with-xvfb" sh -c "$waiting"
interrupted TERM - "$root/scripts/with-xvfb" sh -c "$waiting"
interrupted INT wineboot "$root/cmake/wine-prefix" create build
interrupted TERM wineboot "$root/cmake/wine-prefix" create build
interrupted INT cmake "$root/packaging/test-package"
interrupted INT ctest "$root/scripts/test"

# The Wine prefix fixture as CTest runs it, create before the tests and remove after them, where
# create fails...
new_case
if in_case wineboot "$root/cmake/wine-prefix" create build; then
    fail "wine-prefix create succeeded though wineboot failed"
fi
in_case "" "$root/cmake/wine-prefix" remove build
nothing_left "wine-prefix create, with wineboot failing, then remove,"

# ...and where an interrupted run never removed its prefix, X server and window manager.
new_case
in_case "" "$root/cmake/wine-prefix" create build
in_case "" "$root/cmake/wine-prefix" create build
in_case "" "$root/cmake/wine-prefix" remove build
nothing_left "wine-prefix create twice, then remove,"
