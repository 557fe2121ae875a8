#!/usr/bin/env bash
# EXIT while the sound server is stalled (SIGSTOP) in the middle of a track: the program still writes its files
# and ends within a few seconds, instead of waiting for a server that may never answer again.
# Usage: exit_while_server_stalled.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin exit_while_server_stalled "${1:-}"
py=/usr/bin/python3

start_pulse
start_xvfb
start_atspi

prog=$work/prog
mkdir -p "$work/music"
sox -r 44100 -c 2 -n "$work/music/long.wav" synth 60 sine 440 vol 0.5
make_program_folder "$prog" "$build" "$work/music/long.wav"
touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    "$prog/quorvane" >"$work/quorvane.log" 2>&1 &
program_pid=$!

"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "the track did not start"
sleep 1
kill -STOP "$PULSE_PID"
sleep 1
"$py" "$here/atspi_window.py" press "/EXIT" 10 || fail "no EXIT button"
wait_for_end "$program_pid" 5 || fail "the program still runs 5 s after EXIT with the server stalled"
program_pid=
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/music/long.wav" ] || fail "$file was not written"
done
echo "PASS"
