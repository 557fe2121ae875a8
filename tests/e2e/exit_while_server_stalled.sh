#!/usr/bin/env bash
# EXIT while the sound server is stalled (SIGSTOP) in the middle of a track: the program still writes its files
# and ends within a few seconds, instead of waiting for a server that may never answer again.
# Usage: exit_while_server_stalled.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin exit_while_server_stalled "${1:-}"

play_long_tone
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
