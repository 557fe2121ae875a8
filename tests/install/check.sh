#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a desktop needs from it:
# the program, its help page where it looks for it, a valid desktop entry, the icons and the
# play-list file type.
set -euo pipefail
build=${1:?usage: check.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*" >&2; exit 1; }
for f in bin/quorvane share/quorvane/help.htm share/applications/quorvane.desktop \
         share/mime/packages/quorvane.xml share/icons/hicolor/scalable/apps/quorvane.svg \
         share/metainfo/io.github.quorvane.Quorvane.metainfo.xml share/man/man1/quorvane.1.gz; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/quorvane" ] || fail "bin/quorvane is not executable"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvane.png
  [ -s "$png" ] || fail "missing ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has the wrong size"
done

desktop=$prefix/share/applications/quorvane.desktop
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
# The full path: a desktop whose PATH lacks the prefix's bin/ still shows and starts the entry.
grep -qx "Exec=$prefix/bin/quorvane %F" "$desktop" || fail "Exec line: $(grep '^Exec=' "$desktop" | head -1)"
grep -qx "TryExec=$prefix/bin/quorvane" "$desktop" || fail "TryExec line"
for action in PlayPause:--play-pause Next:--next Stop:--stop; do
  grep -A2 -x "\[Desktop Action ${action%%:*}\]" "$desktop" | grep -qx "Exec=$prefix/bin/quorvane ${action#*:}" ||
    fail "no desktop action ${action%%:*}"
done
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.quorvane.Quorvane.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"
man -l "$prefix/share/man/man1/quorvane.1.gz" 2>&1 >/dev/null | grep . && fail "the manual page has errors"
grep -qx 'Categories=AudioVideo;Audio;Player;' "$desktop" || fail "Categories line"
for type in audio/mpeg audio/mp3 audio/x-wav audio/wav audio/vnd.wave audio/x-mpegurl audio/mpegurl audio/x-scpls application/xspf+xml \
            audio/x-quorvane-m3l; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "MimeType lacks $type"
done
# Offered for the types it plays; never a folder handler, since listing a type can make us its default.
if grep -q '^MimeType=.*inode/directory' "$desktop"; then fail "the desktop entry claims folders"; fi
grep -q 'type="audio/x-quorvane-m3l"' "$prefix/share/mime/packages/quorvane.xml" || fail "m3l type"
grep -q 'pattern="\*.m3l"' "$prefix/share/mime/packages/quorvane.xml" || fail "m3l glob"
echo "install check: all present"
