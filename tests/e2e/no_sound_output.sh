#!/usr/bin/env bash
# No sound server at all (the pulse socket names no server, SDL's driver does not exist): within 3 s of Play the
# status bar names the missing output and why, and play goes on by the clock: the first track ends on time and
# the next one starts, with the notice still there.
# Usage: no_sound_output.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin no_sound_output "${1:-}" xvfb atspi

sox -r 44100 -c 2 -n "$work/a.wav" synth 2 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$work/b.wav" synth 30 sine 660 vol 0.5
make_program_folder "$work/prog" "$build" "$work/a.wav" "$work/b.wav"

PULSE_SERVER=unix:$work/no-server/native SDL_AUDIODRIVER=no_such_driver start_program "$work/prog/quorvane" \
    "$work/quorvane.log"

"$py" "$here/atspi_window.py" press Transport/Play 30 >/dev/null || fail "no Play button"
pressed=$(now_ms)
"$py" "$here/atspi_window.py" wait-status "NO SOUND OUTPUT: no sound server answers and no sound device" 3 ||
    fail "the status bar did not name the missing output within 3 s of Play"
echo "named $(($(now_ms) - pressed)) ms after Play"
"$py" "$here/atspi_window.py" wait-marks "played,playing" 8 >/dev/null ||
    fail "play did not go on by the clock to the next track"
"$py" "$here/atspi_window.py" wait-status "NO SOUND OUTPUT: no sound server answers and no sound device; SELECTED TRACK: $work/b.wav" 3 \
    >/dev/null ||
    fail "the notice did not stay through the next track's start"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
