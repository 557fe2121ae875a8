#!/usr/bin/env bash
# A missing file between two tones does not stall the list: 440 Hz, a file that is not there, then 880 Hz,
# each tone 1 s, in the Normal play mode with "Stop Playing". Play plays both tones in order with no more
# than a short pause between them, the missing entry is passed over marked played, and play ends with the
# stop ending, the status bar still naming the missing entry beside the second tone. Heard through the real
# sound output; the window is read over the accessibility bus.
# Usage: unplayable_skip.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin unplayable_skip "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"

for freq in 440 880; do
    sox -r 44100 -c 2 -n "$work/music/tone$freq.wav" synth 1 sine "$freq" vol 0.5
done
make_program_folder "$work/prog" "$build" \
    "$work/music/tone440.wav" "$work/music/not-there.wav" "$work/music/tone880.wav"

record_start "$work/rec.raw"
start_program "$work/prog/quorvane" "$work/quorvane.log"

# The missing entry never shows "playing": it is marked played as the next tone starts.
"$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
    "playing,," "played,played,playing" ",," || fail "the list did not go past the missing file"
kill -0 "$program_pid" || fail "the program has ended"
record_until_quiet 10 || fail "the sound did not end within 10 s"
# The entry passed over is still named beside the tone that played after it, after play has ended.
"$py" "$here/atspi_window.py" wait-status \
    "CANNOT PLAY: $work/music/not-there.wav; SELECTED TRACK: $work/music/tone880.wav" 5 >/dev/null ||
    fail "the status bar no longer names the entry passed over"

"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 880 || fail "the recording does not hold both tones in order"
echo "PASS"
