#!/usr/bin/env bash
# A folder of a few hundred tracks handed to the running window (MPRIS OpenUri): while the entries and their
# lengths come in, the UI thread is never busy for 50 ms or more without answering (by the program's own stall log,
# which a loaded machine does not lengthen; a length read on it would be), and every entry ends with its own file's
# length in its row.
# Usage: add_folder_lengths.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin add_folder_lengths "${1:-}" pulse xvfb atspi

# 300 MP3 tracks of 61, 62 and 63 s, in turn by name (hard links to three files): a length landing in
# another entry's row shows. Without a LAME tag each length takes a scan of the file, as many do.
count=300
mkdir -p "$work/music"
for seconds in 61 62 63; do
    sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth "$seconds" sine 440 vol 0.1
    lame --quiet -V 4 -t "$work/tone.wav" "$work/tone$seconds.mp3"
done
for i in $(seq -w 1 "$count"); do
    ln "$work/tone$((61 + 10#$i % 3)).mp3" "$work/music/t$i.mp3"
done
make_program_folder "$work/prog" "$build"
prog=$work/prog

QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$prog/quorvane" "$work/quorvane.log"
mpris_wait_for_player 30 || fail "the player did not take its bus name"
"$py" "$here/atspi_window.py" texts >/dev/null || fail "no track list"

from=$(now_ms)
mpris_call OpenUri "string:file://$work/music" || fail "OpenUri did not answer"
"$py" "$here/atspi_window.py" wait-lengths "$count" 60 >"$work/lengths.tsv" || fail "not every entry got a Length"
expect_ui_not_busy 50 "$from" "adding $count tracks and reading their lengths"

# Entries in name order, each with its own file's length.
row=0
while IFS=$'\t' read -r text length; do
    row=$((row + 1))
    i=$(printf '%03d' "$row")
    [ "$text" = "$work/music/t$i.mp3" ] || fail "row $row shows $text"
    [ "$length" = "1:0$((1 + 10#$i % 3))" ] || fail "row $row ($text) has Length $length"
done <"$work/lengths.tsv"
[ "$row" = "$count" ] || fail "$row rows read, not $count"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
