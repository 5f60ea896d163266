#!/bin/sh
# scripts/setup installs what is missing as root, with sudo, or, where a user has no sudo (a
# Debian installed with a root password), says in one line how to do it with su and installs
# nothing. Run with stand-ins: the package query finds one package missing, id gives the user,
# and apt-get and sudo note how they were called; the path holds no other sudo.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bin="$work/bin"
mkdir -p "$bin"
for tool in sed dirname env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/dpkg-query" <<'STANDIN'
#!/bin/sh
# The last package of the list is missing.
case "$*" in *" $MISSING") exit 1 ;; esac
printf installed
STANDIN
cat >"$bin/id" <<'STANDIN'
#!/bin/sh
echo "$STANDIN_UID"
STANDIN
cat >"$bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
STANDIN
cat >"$work/sudo" <<'STANDIN'
#!/bin/sh
echo sudo >>"$CALLS"
exec "$@"
STANDIN
chmod +x "$bin/dpkg-query" "$bin/id" "$bin/apt-get" "$work/sudo"
# shellcheck disable=SC2013 # one word a package
for missing in $(sed -e 's/#.*//' "$root/scripts/debian-packages-test.txt"); do :; done

# setup UID WITH_SUDO: runs scripts/setup as that user, with or without a sudo on the path.
setup() {
    rm -f "$work/calls"
    if [ "$2" = yes ]; then ln -sf "$work/sudo" "$bin/sudo"; else rm -f "$bin/sudo"; fi
    status=0
    env -i PATH="$bin" CALLS="$work/calls" MISSING="$missing" STANDIN_UID="$1" \
        "$root/scripts/setup" >"$work/out" 2>"$work/err" || status=$?
}
update="apt-get update"
install="apt-get install -y --no-install-recommends $missing"

setup 1000 no
[ "$status" -ne 0 ] || fail "without sudo, setup ended with status 0"
[ ! -e "$work/calls" ] || fail "without sudo, setup ran: $(cat "$work/calls")"
if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -qF "su -c ./scripts/setup" "$work/err"; then
    fail "without sudo, setup did not say in one line to use su: $(cat "$work/err")"
fi
echo "PASS: without sudo: $(cat "$work/err")"

setup 1000 yes
[ "$status" -eq 0 ] || fail "with sudo, setup failed: $(cat "$work/err")"
[ "$(cat "$work/calls")" = "$(printf 'sudo\n%s\nsudo\n%s' "$update" "$install")" ] ||
    fail "with sudo, setup ran: $(cat "$work/calls")"
echo "PASS: with sudo, it installs $missing through sudo"

setup 0 no
[ "$status" -eq 0 ] || fail "as root, setup failed: $(cat "$work/err")"
[ "$(cat "$work/calls")" = "$(printf '%s\n%s' "$update" "$install")" ] || fail "as root, setup ran: $(cat "$work/calls")"
echo "PASS: as root, it installs $missing"
