#!/usr/bin/env bash
# An album folder of 20 000 lists: the album list window opens while the UI thread never falls 50 ms behind (the
# folder is listed off it), the list then holds every album in name order, and typing an album's first letters
# and Enter opens that album into the track list.
# Usage: big_album_folder.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin big_album_folder "${1:-}" xvfb atspi
albums_py() { "$py" "$here/atspi_albums.py" "$@"; }

# One-line lists, made in one process: a shell loop would take longer than the test.
count=20000
albums=$work/albums
mkdir -p "$albums"
"$py" - "$albums" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(count - 1):
    with open(os.path.join(folder, f"Artist {i:05d} - Album.m3l"), "wb") as f:
        f.write(b"/music/track.mp3\r\n")
with open(os.path.join(folder, "Zebra - Live.m3l"), "wb") as f:
    f.write(b"one.wav\r\ntwo.wav\r\n")
PY

prog=$work/prog
make_program_folder "$prog" "$build"
printf '%s\r\n' "$albums/" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$prog/quorvane" "$work/quorvane.log"
albums_py title >/dev/null || fail "no main window"
# The main window goes on settling for a moment after it shows (its start-up is not what is measured here).
sleep 1

from=$(now_ms)
albums_py menu "Quick Open Album List..." || fail "no Quick Open Album List command"
albums_py album-count "$count" 60 >"$work/ends.txt" || fail "the album list did not fill"
expect_ui_answers 50 "$from" "opening the album list on $count lists"
printf '%s\n' "Artist 00000 - Album.m3l" "Zebra - Live.m3l" | cmp - "$work/ends.txt" ||
    fail "the album list runs from $(head -1 "$work/ends.txt") to $(tail -1 "$work/ends.txt")"

# Typing finds an album in the list that came in; Enter opens it.
list_window=$(xdotool search --sync --name '^Open Album$' | head -1)
xdotool windowfocus --sync "$list_window"
xdotool type --delay 50 "zeb"
xdotool key Return
for _ in $(seq 50); do
    [ "$(albums_py title)" = "Quorvane - [Zebra - Live.m3l]" ] && break
    sleep 0.2
done
[ "$(albums_py title)" = "Quorvane - [Zebra - Live.m3l]" ] || fail "the typed album did not open: $(albums_py title)"
albums_py rows 10 >"$work/rows.txt"
printf '%s\n' "$albums/one.wav" "$albums/two.wav" | cmp - "$work/rows.txt" ||
    fail "the track list holds $(cat "$work/rows.txt")"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
