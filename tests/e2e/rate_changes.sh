#!/usr/bin/env bash
# Changes between files of different sample rates (8 Hz, 8 kHz, 44.1 kHz, 8 kHz) keep the window answering: by the
# program's own log of its UI thread's lateness, no change keeps it busy for 16 ms or more, whether the change is a
# gapless join or a ">>" press. Busy is the time the thread ran: while it repaints it also sleeps on replies from the
# X server (and from the accessibility registry, each time a client of this test starts), and on a loaded machine
# those servers wait for a CPU as long as the load makes them. Each play is recorded, and the 8 kHz and 44.1 kHz
# tones (9 s) must be heard.
# The first play opens the sound output and is only reported.
# Usage: rate_changes.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin rate_changes "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"
m=$work/music
sox -q -r 8 -c 1 -n -b 16 "$m/a8hz.wav" synth 2 sine 1 vol 0.5
# Long enough for ">>" to be pressed while each plays.
sox -r 8000 -c 1 -n "$m/b8k.wav" synth 3 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/c44k.wav" synth 3 sine 660 vol 0.5
sox -r 8000 -c 1 -n "$m/d8k.wav" synth 3 sine 880 vol 0.5
make_program_folder "$work/prog" "$build" "$m/a8hz.wav" "$m/b8k.wav" "$m/c44k.wav" "$m/d8k.wav"

QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$work/prog/quorvane" "$work/quorvane.log"

for run in 1 2; do
    record_start "$work/rec$run.raw"
    from=$(now_ms)
    "$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
        "playing,,," "played,playing,," "played,played,playing," "played,played,played,playing" ",,," ||
        fail "run $run: the marks did not go as expected"
    if [ "$run" = 2 ]; then
        expect_ui_not_busy 16 "$from" "run 2, joins across rates"
    else
        report_ui_answers "$from" "run 1 (opens the output), joins across rates"
    fi
    record_until_quiet 10 || fail "the sound did not end within 10 s"
    "$py" "$here/silence_gap.py" "$work/rec$run.raw" +8.9 50 || fail "run $run: the tones were not heard"
done

# ">>" from each file to the next, while it plays.
from=$(now_ms)
"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-marks "playing,,," 10 >/dev/null || fail "Play did not start the first entry"
for marks in "played,playing,," "played,played,playing," "played,played,played,playing"; do
    "$py" "$here/atspi_window.py" press Transport/">>" 10 || fail "no >> button"
    "$py" "$here/atspi_window.py" wait-marks "$marks" 10 >/dev/null || fail ">> did not reach $marks"
done
expect_ui_not_busy 16 "$from" ">> across rates"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
