#!/usr/bin/env bash
# make install into a DESTDIR, then make uninstall: the binary, the man page
# and the example files land under the prefix, the installed binary runs,
# and uninstall leaves nothing behind.
#   install_test.sh <source dir> <build dir to install from>
set -euo pipefail
src="$1"
build="$2"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
prefix=/opt/tarvo-test
fail() { echo "install_test: $*" >&2; exit 1; }

make -s -C "$src" install DESTDIR="$stage" PREFIX="$prefix" INSTALL_BUILD="$build" >/dev/null
root="$stage$prefix"
[ -x "$root/bin/tarvo" ] || fail "no executable bin/tarvo"
page="$root/share/man/man1/tarvo.1"
[ -f "$page" ] || fail "no man page"
[ -f "$root/share/tarvo/tarvo.cfg" ] || fail "no example configuration"
cmp -s "$src/examples/tarvo.cfg" "$root/share/tarvo/tarvo.cfg" || fail "configuration differs"
if [ -f "$src/examples/tarvo.db" ]; then
  cmp -s "$src/examples/tarvo.db" "$root/share/tarvo/tarvo.db" || fail "no example database"
fi
for section in SYNOPSIS OPTIONS KEYS "FIELD SETTINGS" LISTING PLOTTING SEARCH WATCH OBJECTS \
               ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^\.SH \"\?$section\"\?\$" "$page" || fail "man page without $section"
done
if command -v groff >/dev/null; then
  warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [ -z "$warnings" ] || fail "groff: $warnings"
fi
# The installed binary is the program: a bad option is its fatal start.
set +e
message="$("$root/bin/tarvo" -x 2>&1 </dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "installed tarvo -x exited $status"
case "$message" in *"Bad - option"*) ;; *) fail "installed tarvo -x said: $message" ;; esac

make -s -C "$src" uninstall DESTDIR="$stage" PREFIX="$prefix" INSTALL_BUILD="$build" >/dev/null
left="$(find "$root" -type f)"
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -d "$root/share/tarvo" ] || fail "share/tarvo left after uninstall"
echo "install_test: ok"
