#!/bin/sh
# scripts/debian-source fetches a source package without root rights and leaves the machine's
# apt configuration and package lists as they were: it is run with a sudo that fails, on a small
# package (hello), and /etc/apt and /var/lib/apt/lists are compared before and after.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
snapshot() {
    find /etc/apt /var/lib/apt/lists -maxdepth 2 -newer "$work/start" -print 2>/dev/null
    find /etc/apt -type f -exec sha256sum {} + 2>/dev/null | sort
    ls -l --time-style=+%s.%N /var/lib/apt/lists 2>/dev/null
}

mkdir -p "$work/bin"
printf '#!/bin/sh\necho "sudo was called: $*" >>"%s/sudo.log"\nexit 1\n' "$work" >"$work/bin/sudo"
chmod +x "$work/bin/sudo"
touch "$work/start"
before=$(snapshot)

package=hello
version=$(apt-cache show hello | sed -n 's/^Version: //p' | head -n 1)
PATH="$work/bin:$PATH" "$root/scripts/debian-source" "$package" "$version" "$work/apt" \
    "$work/sources" 2>"$work/log" || { cat "$work/log" >&2; fail "debian-source failed"; }

[ ! -e "$work/sudo.log" ] || fail "$(cat "$work/sudo.log")"
[ -f "$work/sources/debian/changelog" ] || fail "no sources unpacked"
head -n 1 "$work/sources/debian/changelog" | grep -qF "(${version#*:})" ||
    fail "unpacked $(head -n 1 "$work/sources/debian/changelog"), not $version"
[ ! -e "$work/sources.partial" ] || fail "a partial source folder is left"
[ "$(snapshot)" = "$before" ] || fail "/etc/apt or /var/lib/apt/lists changed"
echo "fetched $package $version; /etc/apt and /var/lib/apt/lists are as they were"
