#!/usr/bin/env bash
# The SDL fallback on a PipeWire desktop that has no pulse server for the program: it plays through SDL's own
# PipeWire driver (not ALSA), and the stream carries the program's name and icon. The program is pointed at a
# pulse server that does not exist; the recorder still uses the test's own.
# Usage: sdl_on_pipewire.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin sdl_on_pipewire "${1:-}"
[ "$(e2e_sound_server 2>/dev/null)" = pipewire ] || e2e_skip "the test's sound server is not PipeWire"
e2e_start_servers pulse xvfb atspi

sox -r 44100 -c 2 -n "$work/tone.wav" synth 5 sine 660 vol 0.5
make_program_folder "$work/prog" "$build" "$work/tone.wav"
record_start "$work/rec.raw"
env -u SDL_AUDIODRIVER QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUORVANE_SOUND_OUTPUT=sdl \
    PULSE_SERVER="unix:$work/no-such-server" "$work/prog/quorvane" >>"$work/quorvane.log" 2>&1 &
program_pid=$!
"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "the track did not start"

# The program's stream in the graph, as the pulse server shows every PipeWire client.
stream=
for _ in $(seq 50); do
    stream=$(pactl list sink-inputs 2>/dev/null | grep -E 'application\.(name|icon_name|process\.binary)|client\.api' || true)
    grep -q 'application.name = "Quorvane"' <<<"$stream" && break
    sleep 0.1
done
echo "$stream"
grep -q 'application.name = "Quorvane"' <<<"$stream" || fail "no stream named Quorvane: $(pactl list sink-inputs)"
grep -q 'client.api = "pipewire-pulse"' <<<"$stream" && fail "the stream came through the pulse server, not SDL's PipeWire driver"
grep -q 'application.icon_name = "quorvane"' <<<"$stream" || fail "the stream carries no icon"
# heard_660 SECS: the recording so far holds at least SECS of the 660 Hz tone.
heard_660() {
    "$py" - "$work/rec.raw" "$here" "$1" <<'PY'
import array, sys
sys.path.insert(0, sys.argv[2])
from tone_sequence import RATE, WINDOW, windows
data = array.array("h")
with open(sys.argv[1], "rb") as f:
    raw = f.read()
data.frombytes(raw[: len(raw) // 4 * 4])
heard = sum(1 for v in windows(data[0::2]) if v is not None and abs(v - 660) <= 0.04 * 660) * WINDOW / RATE
print(f"{heard:.2f} s of 660 Hz heard")
sys.exit(0 if heard >= float(sys.argv[3]) else 1)
PY
}
# The stream is in the graph a moment before its first samples reach the monitor: wait for the tone, then for
# its end, and the whole of it was heard.
for _ in $(seq 100); do
    heard_660 0.2 >/dev/null && break
    sleep 0.1
done
record_until_quiet 10 || fail "the sound did not end within 10 s"
heard_660 4.9 || fail "the 5 s tone was not heard whole"
echo "PASS"
