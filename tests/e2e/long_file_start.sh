#!/usr/bin/env bash
# Starting a long MP3 without a length tag (its frames must be counted to know its length) never holds up the
# window: a list of a 90-minute untagged MP3 and a 20 s tone; from Play on, the UI thread is never busy for 50 ms or
# more without answering (by the program's own stall log, which a loaded machine does not lengthen; a count on it
# would be). The long file is heard (440 Hz) and its start is shown in the status bar; ">>" then starts the tone,
# the UI thread again never busy for 50 ms.
# The window is read and driven over the accessibility bus.
# Usage: long_file_start.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin long_file_start "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"

m=$work/music
# 10 s of CBR frames without a Xing/LAME tag, repeated: a valid 90-minute stream whose length only a count gives.
sox -r 44100 -c 2 -n "$m/piece.wav" synth 10 sine 440 vol 0.5
lame --quiet -b 128 -t "$m/piece.wav" "$m/piece.mp3"
for _ in $(seq 540); do cat "$m/piece.mp3"; done >"$m/long.mp3"
rm "$m/piece.wav" "$m/piece.mp3"
sox -r 44100 -c 2 -n "$m/b660.wav" synth 20 sine 660 vol 0.5
cat "$m/long.mp3" >/dev/null # in the page cache: the count, not the disk, is what is timed
make_program_folder "$work/prog" "$build" "$m/long.mp3" "$m/b660.wav"

QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$work/prog/quorvane" "$work/quorvane.log"
"$py" "$here/atspi_window.py" marks >/dev/null || fail "no window"

record_start "$work/rec.raw"
from=$(now_ms)
"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-marks "playing," 10 >/dev/null || fail "the long file did not start"
"$py" "$here/atspi_window.py" wait-status "SELECTED TRACK: " 10 >/dev/null || fail "the start was not shown"
# A second of the long file, to be heard.
sleep 1
record_stop
expect_ui_not_busy 50 "$from" "starting the long file"
read -r seconds freq < <(sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -t dat - remix 1 \
    silence 1 0.005 2% | awk '!/^;/ { s = $2; n++; if (n > 1 && prev < 0 && s >= 0) r++; prev = s }
                                END { if (n == 0) { print 0, 0; exit } printf "%.2f %.0f\n", n / 44100, r / (n / 44100) }')
echo "long file: ${seconds} s heard at ${freq} Hz"
awk -v s="$seconds" -v f="$freq" 'BEGIN { exit !(s > 0.8 && f > 430 && f < 450) }' ||
    fail "the long file was not heard"

from=$(now_ms)
"$py" "$here/atspi_window.py" press Transport/">>" 30 || fail "no >> button"
"$py" "$here/atspi_window.py" wait-marks "played,playing" 10 >/dev/null || fail ">> did not start the tone"
expect_ui_not_busy 50 "$from" ">> from the long file"
kill -0 "$program_pid" || fail "the program has ended"
echo PASS
