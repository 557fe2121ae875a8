#!/usr/bin/env bash
# The sound server misbehaves while a list plays, and the window keeps answering within 50 ms throughout (by the
# program's own log of its UI thread's lateness):
# a 5 s WAV at 8 Hz ends on time although the server is stalled (SIGSTOP) for 2 s during it; then the server
# is killed and started again during the next tone, and the tones after it are heard from the new server.
# The window is read and driven over the accessibility bus; the server's output is recorded.
# Usage: sound_server_faults.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin sound_server_faults "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"
m=$work/music
sox -q -r 8 -c 1 -n -b 16 "$m/a8hz.wav" synth 40s sine 1 vol 0.5
sox -r 44100 -c 2 -n "$m/b440.wav" synth 3 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/c660.wav" synth 2 sine 660 vol 0.5
sox -r 44100 -c 2 -n "$m/d880.wav" synth 2 sine 880 vol 0.5
lame --quiet -b 192 "$m/d880.wav" "$m/d880.mp3"
make_program_folder "$work/prog" "$build" "$m/a8hz.wav" "$m/b440.wav" "$m/c660.wav" "$m/d880.mp3"

QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$work/prog/quorvane" "$work/quorvane.log"

# The 8 Hz file, with the server stalled for 2 s of it: heard to its end in 5 s plus the stall.
"$py" "$here/atspi_window.py" press Transport/Play
started=$(date +%s.%N)
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "Play did not start"
sleep 1
kill -STOP "$PULSE_PID"
from=$(now_ms)
sleep 2
expect_ui_answers 50 "$from" "server stalled"
kill -CONT "$PULSE_PID"
"$py" "$here/atspi_window.py" wait-marks "played,playing,," 8 >/dev/null || fail "the 8 Hz file did not end on time"
took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
echo "8 Hz file of 5 s (2 s of it stalled) ended after $took s"

# Killed during the 440 Hz tone and started again: the program finds the new server by itself.
sleep 0.5
kill -KILL "$PULSE_PID"
from=$(now_ms)
sleep 1
expect_ui_answers 50 "$from" "server gone"
restart_pulse
record_start "$work/rec.raw"
from=$(now_ms)
sleep 1
expect_ui_answers 50 "$from" "server back"
"$py" "$here/atspi_window.py" wait-marks ",,," 12 >/dev/null || fail "the list did not play to its end"
record_until_quiet 10 || fail "the sound did not end within 10 s"
# The 660 and 880 Hz tones at least (4 s) come from the new server.
"$py" "$here/silence_gap.py" "$work/rec.raw" +3.9 50 || fail "the tones after the restart were not heard"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
