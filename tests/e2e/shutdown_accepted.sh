#!/usr/bin/env bash
# The automatic shutdown against a logind that takes the request: at the end of the 20 s count-down the settings
# and the last list are written, then PowerOff(true) is asked for with interactive authorisation, and the player
# ends normally. logind is a stand-in on a system bus of the test's own.
# Usage: shutdown_accepted.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin shutdown_accepted "${1:-}"
py=/usr/bin/python3

start_pulse
start_xvfb
start_atspi
start_fake_logind accept "$work/logind.log"

prog=$work/prog
sox -r 44100 -c 2 -n "$work/tone.wav" synth 0.5 sine 440 vol 0.5
make_program_folder "$prog" "$build" "$work/tone.wav"
# Line 2 of the settings is the completion action: 2, "Shutdown Computer".
sed -i '2s/.*/2\r/' "$prog/settings.ini"
touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    "$prog/quorvane" >"$work/quorvane.log" 2>&1 &
program_pid=$!

# The track plays to its end; the shutdown ending clears the marks and opens the count-down.
"$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 "playing" "" || fail "the track did not play to its end"
[ "$prog/lastm3l.dat" -nt "$work/tone.wav" ] && fail "the last list was written before the count-down ended"
wait_for_end "$program_pid" 40 || fail "the program still runs 40 s after the count-down began"
[ "$WAITED_STATUS" -eq 0 ] || fail "exit status $WAITED_STATUS"
[ "$(cat "$work/logind.log" 2>/dev/null)" = "PowerOff True True" ] || fail "logind got: $(cat "$work/logind.log")"
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/tone.wav" ] || fail "$file was not written"
    [ "$work/logind.log" -nt "$prog/$file" ] || fail "$file was written after the request"
done
grep -q "tone.wav" "$prog/lastm3l.dat" || fail "the last list lost its entry"
echo "PASS"
