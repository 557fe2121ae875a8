#!/usr/bin/env bash
# The desktop entry's actions: a second `quorvane --play-pause`, `--next` and `--stop` drive the running player
# over the session bus and end at once; with no player running, an action says so and ends with status 1.
# Usage: desktop_actions.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin desktop_actions "${1:-}" pulse xvfb session-bus

prog=$work/prog
mkdir -p "$work/music"
sox -r 44100 -c 2 -n "$work/music/one.wav" synth 30 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$work/music/two.wav" synth 30 sine 660 vol 0.5
make_program_folder "$prog" "$build" "$work/music/one.wav" "$work/music/two.wav"

status=0
env -u DISPLAY "$prog/quorvane" --next 2>"$work/none.log" || status=$?
[ "$status" = 1 ] || fail "--next with no player ended with status $status"
grep -q 'no player is running' "$work/none.log" || fail "--next with no player said: $(cat "$work/none.log")"

start_program "$prog/quorvane" "$work/quorvane.log"
mpris_wait_for_player 30 || fail "the player did not take its name on the session bus"
mpris_wait CanPlay 'boolean true' 30 || fail "the restored list is not offered for play"

action() { env -u DISPLAY timeout 10 "$prog/quorvane" "$@" || fail "quorvane $* ended with status $?"; }
action --play-pause
mpris_wait PlaybackStatus '"Playing"' 10 || fail "--play-pause did not start the list"
action --next
mpris_wait Metadata 'two.wav' 10 || fail "--next did not move to the second entry"
action --play-pause
mpris_wait PlaybackStatus '"Paused"' 10 || fail "--play-pause did not pause"
action --stop
mpris_wait PlaybackStatus '"Stopped"' 10 || fail "--stop did not stop"
kill -0 "$program_pid" || fail "the player ended"
echo "PASS"
