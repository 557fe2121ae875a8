#!/usr/bin/env bash
# scripts/package makes a Debian package that installs the program with its dependencies under /usr, lintian
# finds no error in it, and the installed program answers --version and --help without a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

"$root/scripts/package" "$work/out" >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "scripts/package failed"; }
version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb=$work/out/quorvane_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $(basename "$deb") in $(ls "$work/out")"

# Its contents, under /usr only.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/contents"
for f in /usr/bin/quorvane /usr/share/quorvane/help.htm /usr/share/applications/quorvane.desktop \
         /usr/share/mime/packages/quorvane.xml /usr/share/icons/hicolor/scalable/apps/quorvane.svg \
         /usr/share/icons/hicolor/48x48/apps/quorvane.png /usr/share/metainfo/io.github.quorvane.Quorvane.metainfo.xml \
         /usr/share/man/man1/quorvane.1.gz /usr/share/doc/quorvane/copyright; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
grep -v -e '^/$' -e '^/usr/' "$work/contents" && fail "the package installs outside /usr"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-wayland libqt6widgets6 libmpg123-0 libsndfile1 libpulse0 fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# lintian exits non-zero on an error; warnings are shown, not fatal.
lintian --fail-on error "$deb" 2>/dev/null || fail "lintian found errors"

# apt takes it on this machine with nothing removed.
apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt would not install it"; }
grep -q '^Remv ' "$work/apt.log" && fail "installing the package would remove: $(grep '^Remv ' "$work/apt.log")"

# The unpacked program: its desktop entry and metainfo validate, and it answers without a display.
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/quorvane.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=/usr/bin/quorvane %F' "$work/root/usr/share/applications/quorvane.desktop" || fail "Exec line"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.quorvane.Quorvane.metainfo.xml" ||
  fail "the metainfo does not validate"
program=$work/root/usr/bin/quorvane
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@"; }
[ "$(run --version)" = "quorvane $version" ] || fail "--version printed '$(run --version || true)'"
run --help | grep -q '^Usage: quorvane' || fail "--help printed no usage"
status=0
run --no-such-option 2>"$work/refused" || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q -- '--no-such-option' "$work/refused" || fail "the refusal does not name the option"
echo "package check: $(basename "$deb") holds the program under /usr and answers without a display"
