#!/usr/bin/env bash
# A track list of three 1 s tones (440, 660 and 880 Hz) in the Normal play mode with "Stop Playing":
# Play plays them in order and then nothing, and the main window ends with every mark cleared.
# The real program runs from a program folder of its own under Xvfb, with a PulseAudio null sink
# whose monitor is recorded; the window is read and driven over the accessibility bus.
# Usage: playlist_tones.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin playlist_tones "${1:-}" pulse xvfb atspi
# On failure the recording and the program's output stay in the build folder for a look.

# The program folder: the program, its settings and the last list (read at start-up).
prog=$work/prog
mkdir -p "$prog" "$work/music"
cp "$build/quorvane" "$prog/"
last_list=(Quorvane)
for freq in 440 660 880; do
    sox -r 44100 -c 2 -n "$work/music/tone$freq.wav" synth 1 sine "$freq" vol 0.5
    last_list+=("$work/music/tone$freq.wav")
done
# Normal play mode, "Stop Playing", speed 100 %, no length reads.
printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
printf '%s\r\n' "${last_list[@]}" >"$prog/lastm3l.dat"

record_start "$work/rec.raw"
start_program "$prog/quorvane" "$work/quorvane.log"

# The main window follows the splash. Play starts the first entry; each track start marks the one
# before played, and after the last tone the stop ending clears every mark.
"$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
    "playing,," "played,playing," "played,played,playing" ",," || fail "the marks did not go as expected"
kill -0 "$program_pid" || fail "the program has ended"
record_until_quiet 10 || fail "the sound did not end within 10 s"

"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 660 880 || fail "the recording does not hold the three tones"
echo "PASS"
