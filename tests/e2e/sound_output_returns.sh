#!/usr/bin/env bash
# Play starts with no sound server; the status bar names the missing output. Then a server starts where the
# program looks for one: within a few seconds the notice goes and the tone is heard from the server, the track
# playing on from where the clock had it.
# Usage: sound_output_returns.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin sound_output_returns "${1:-}" xvfb atspi

sox -r 44100 -c 2 -n "$work/long.wav" synth 60 sine 440 vol 0.5
make_program_folder "$work/prog" "$build" "$work/long.wav"

# The server's socket, through a link made once the server runs (its runtime folder is made as it starts).
PULSE_SERVER=unix:$work/server/pulse/native SDL_AUDIODRIVER=no_such_driver start_program "$work/prog/quorvane" \
    "$work/quorvane.log"

"$py" "$here/atspi_window.py" press Transport/Play 30 >/dev/null || fail "no Play button"
"$py" "$here/atspi_window.py" wait-status "NO SOUND OUTPUT: " 3 >/dev/null || fail "no notice of the missing output"

start_pulse || fail "the sound server did not start"
ln -s "$E2E_PULSE_RUNTIME" "$work/server"
started=$(now_ms)
record_start "$work/rec.raw" || fail "the recording did not start"
"$py" "$here/atspi_window.py" wait-status-gone "NO SOUND OUTPUT" 8 >/dev/null ||
    fail "the notice stayed after the sound server started"
echo "the notice went $(($(now_ms) - started)) ms after the server started"
"$py" "$here/atspi_window.py" wait-status "SELECTED TRACK: " 2 >/dev/null || fail "the track's line did not come back"
sleep 1.5
record_stop
rms=$(sox -t raw -r 44100 -c 2 -b 16 -e signed "$work/rec.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
echo "RMS of the recording after the notice went: $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.05) }' || fail "the tone was not heard from the server"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
