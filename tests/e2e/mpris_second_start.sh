#!/usr/bin/env bash
# One running player: a second start with an MP3 file hands the file to the player already running, which plays
# it, and ends at once with status 0; a start without an argument only brings the running player forward. The real
# program runs under Xvfb with a session bus of its own and a PulseAudio null sink whose monitor is recorded.
# Usage: mpris_second_start.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin mpris_second_start "${1:-}" pulse xvfb session-bus

# second_start [ARG]: starts the program again (from another working folder) and prints its exit status;
# a start that has not ended within 20 s is ended and counts as status 124.
second_start() {
    (cd "$work/elsewhere" && timeout 20 "$prog/quorvane" "$@" >>"$work/second.log" 2>&1) && echo 0 || echo $?
}

prog=$work/prog
mkdir -p "$prog" "$work/music" "$work/elsewhere"
cp "$build/quorvane" "$prog/"
sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth 44100s sine 440 vol 0.5
lame --quiet -b 192 "$work/tone.wav" "$work/music/tone 440.mp3"
# Normal play mode, "Stop Playing", speed 100 %, no length reads; no last list.
printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"

start_program "$prog/quorvane" "$work/first.log"
mpris_wait_for_player 30 || fail "the first start did not take the player's name"

record_start "$work/rec.raw"
# A relative path, as a shell in another folder gives it.
status=$(second_start "../music/tone 440.mp3")
[ "$status" = 0 ] || fail "the second start ended with status $status"
kill -0 "$program_pid" || fail "the running player has ended"
mpris_wait Metadata 'tone 440.mp3' 30 || fail "the running player did not open the file handed over"
mpris_wait PlaybackStatus '"Stopped"' 15 || fail "the file handed over did not play to its end"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 || fail "the file handed over was not heard once, whole"

status=$(second_start)
[ "$status" = 0 ] || fail "a second start without an argument ended with status $status"
kill -0 "$program_pid" || fail "the running player has ended"
echo "PASS"
