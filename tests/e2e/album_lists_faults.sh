#!/usr/bin/env bash
# Make Album Lists under faults: run again over 50 000 lists already there, the window keeps answering (its UI
# thread never busy 16 ms by the program's own stall log) while the summary shows their count and a screenful of
# names, and while "Show all" lists every one. A track whose folder or file name holds a line break is left out of
# its list and named in the summary. The hidden temporary lists a killed run left in the album folder go.
# Usage: album_lists_faults.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin album_lists_faults "${1:-}" xvfb atspi
albums_py() { "$py" "$here/atspi_albums.py" "$@"; }

count=50000
music=$work/Music
albums=$work/albums
# Albums of one track each, their lists there already; made in one process, as a shell loop would take too long.
"$py" - "$music" "$albums" "$count" <<'PY'
import os, sys
music, albums, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.makedirs(albums)
for i in range(count):
    folder = os.path.join(music, f"Album {i:05d}")
    os.makedirs(folder)
    open(os.path.join(folder, "01.mp3"), "wb").close()
    with open(os.path.join(albums, f"Album {i:05d}.m3l"), "wb") as f:
        f.write(folder.encode() + b"/01.mp3\r\n")
# Line breaks in a folder's name and in a file's name.
for path in ("Zed/Fine/01.mp3", "Zed/Fine/02\rCR.mp3", "Zed/Two\nLines/01.mp3"):
    os.makedirs(os.path.dirname(os.path.join(music, path)), exist_ok=True)
    open(os.path.join(music, path), "wb").close()
# What killed runs left, and hidden files of the user's own that only look alike.
for i in range(12):
    open(os.path.join(albums, f".Album {i:05d}.m3l.part-{0x1a2b3c00 + i:x}"), "wb").close()
for name in (".notes.txt.part-12", ".Album 00000.m3l.part-xyz"):
    open(os.path.join(albums, name), "wb").close()
PY

prog=$work/prog
make_program_folder "$prog" "$build"
printf '%s\r\n' "$albums/" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$prog/quorvane" "$work/quorvane.log"
albums_py title >/dev/null || fail "no main window"

albums_py menu "Make Album Lists..." || fail "no Make Album Lists command"
albums_py press "Make Album Lists" "Change music folder" 30 || fail "no button to change the music folder"
albums_py choose-folder "Choose Music Folder" "$music" 30 || fail "no music folder dialog"
for _ in $(seq 50); do
    albums_py make-window 30 | grep -qx "make enabled" && break
    sleep 0.2
done
albums_py make-window 30 | grep -qx "make enabled" || fail "Make cannot be pressed: $(albums_py make-window 30)"
# The folder dialog's own listing settles first; it is not what is measured here.
sleep 1

from=$(now_ms)
albums_py press "Make Album Lists" "Make" 30 || fail "no Make button"
albums_py press "Make Album Lists" "Show all" 120 || fail "no summary with Show all"
lines=$((1 + 2 + 1 + count))
albums_py shown-count "Make Album Lists" "All names" "$lines" 120 || fail "Show all did not list every name"
albums_py album-count "$((count + 1))" 60 >/dev/null || fail "the album list did not show the new list"
expect_ui_not_busy 16 "$from" "making lists over $count lists there, the summary and Show all"
albums_py read-box "Make Album Lists" 30 >"$work/summary.txt" || fail "no summary"
cat "$work/summary.txt"

grep -q "^Made 1 album list in $albums/" "$work/summary.txt" || fail "the summary does not count the one new list"
grep -qx "Left alone, already there ($count):" "$work/summary.txt" || fail "the summary does not count the lists there"
grep -qx "Tracks left out, a line break in the name (2):" "$work/summary.txt" ||
    fail "the summary does not count the tracks left out"
grep -qxF "$music/Zed/Fine/02↵CR.mp3" "$work/summary.txt" || fail "the summary does not name a file with a CR"
grep -qxF "$music/Zed/Two↵Lines/01.mp3" "$work/summary.txt" || fail "the summary does not name a folder with an LF"
[ "$(wc -l <"$work/summary.txt")" -lt 40 ] || fail "the summary lists $(wc -l <"$work/summary.txt") lines"
printf '%s\r\n' "$music/Zed/Fine/01.mp3" | cmp - "$albums/Zed - Fine.m3l" || fail "Zed - Fine.m3l holds other lines"

leftovers=$(cd "$albums" && ls -A | grep '\.part-' | sort | tr '\n' ' ')
[ "$leftovers" = ".Album 00000.m3l.part-xyz .notes.txt.part-12 " ] || fail "in the album folder: $leftovers"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
