#!/usr/bin/env bash
# The media keys' path: over the session bus, PlayPause starts the list and pauses it, and Next goes on from the
# pause to the entries after it. The list is a 20 s 440 Hz tone, then 1 s of 660 Hz and 1 s of 880 Hz, in the
# Normal play mode with "Stop Playing". The real program runs under Xvfb with a session bus of its own and a
# PulseAudio null sink whose monitor is recorded; it is driven and read with dbus-send only.
# Usage: mpris_playpause.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin mpris_playpause "${1:-}" pulse xvfb session-bus

# heard_then_silent RECORDING FREQ: the tone sounds for at least 0.5 s, and the last half second is silent.
heard_then_silent() {
    "$py" - "$1" "$2" "$here" <<'PY'
import array, sys
sys.path.insert(0, sys.argv[3])
from tone_sequence import RATE, WINDOW, windows
data = array.array("h")
with open(sys.argv[1], "rb") as f:
    raw = f.read()
data.frombytes(raw[: len(raw) // 4 * 4])
if sys.byteorder != "little":
    data.byteswap()
found = list(windows(data[0::2]))
freq = float(sys.argv[2])
tone = sum(1 for v in found if v is not None and abs(v - freq) <= 0.04 * freq) * WINDOW / RATE
last = found[-(RATE // WINDOW // 2):]
loud_at_end = sum(1 for v in last if v is not None)
print(f"{tone:.2f} s of {freq:.0f} Hz; {loud_at_end} loud 10 ms windows in the last half second")
sys.exit(0 if tone >= 0.5 and loud_at_end == 0 else 1)
PY
}

prog=$work/prog
mkdir -p "$prog" "$work/music"
cp "$build/quorvane" "$prog/"
sox -r 44100 -c 2 -n "$work/music/tone440.wav" synth 20 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$work/music/tone660.wav" synth 1 sine 660 vol 0.5
sox -r 44100 -c 2 -n "$work/music/tone880.wav" synth 1 sine 880 vol 0.5
# Normal play mode, "Stop Playing", speed 100 %, no length reads; the list is restored at start-up.
printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
printf '%s\r\n' Quorvane "$work/music/tone440.wav" "$work/music/tone660.wav" "$work/music/tone880.wav" \
    >"$prog/lastm3l.dat"

start_program "$prog/quorvane" "$work/quorvane.log"

mpris_wait_for_player 30 || fail "the player did not take its name on the session bus"
mpris_get Identity org.mpris.MediaPlayer2 | grep -q '"Quorvane"' || fail "the player does not call itself Quorvane"
# The commands reach the list once the main window has loaded it.
mpris_wait CanPlay 'boolean true' 30 || fail "the restored list is not offered for play"

record_start "$work/rec-pause.raw"
mpris_call PlayPause || fail "PlayPause was refused"
mpris_wait PlaybackStatus '"Playing"' 10 || fail "PlayPause did not start the list"
mpris_get Metadata | grep -q 'tone440.wav' || fail "Metadata does not name the first entry: $(mpris_get Metadata)"
sleep 1
mpris_call PlayPause || fail "the second PlayPause was refused"
mpris_wait PlaybackStatus '"Paused"' 10 || fail "PlayPause did not pause"
# The tone, had the pause not stopped it, would sound for many seconds more.
record_until_quiet 5 || fail "the tone went on after the pause"
heard_then_silent "$work/rec-pause.raw" 440 || fail "the first tone was not heard, or went on after the pause"

record_start "$work/rec-next.raw"
mpris_call Next || fail "Next was refused"
mpris_wait Metadata 'tone660.wav' 10 || fail "Next did not move to the second entry"
mpris_wait PlaybackStatus '"Stopped"' 15 || fail "the list did not run to its end"
kill -0 "$program_pid" || fail "the program has ended"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec-next.raw" 1 660 880 || fail "the entries after the pause were not heard"
echo "PASS"
