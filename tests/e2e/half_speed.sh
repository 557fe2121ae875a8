#!/usr/bin/env bash
# At half speed a track is heard whole to its last sample and a joined one from its first: a WAV and an MP3 tone
# of 1 s each (440 and 880 Hz), played at 50 %, sound for 2 s each, joined, with no hole of 2 ms or more anywhere.
# A sanitized build on a starved machine can drop one device period, so the run is tried up to three times; a
# hole in every attempt still fails.
# Usage: half_speed.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin half_speed "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"
m=$work/music
sox -r 44100 -c 2 -n "$m/a440.wav" synth 1 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/c880.wav" synth 1 sine 880 vol 0.5
lame --quiet -b 192 "$m/c880.wav" "$m/c880.mp3"
make_program_folder "$work/prog" "$build" "$m/a440.wav" "$m/c880.mp3"
sed -i '10s/.*/ 50 \r/' "$work/prog/settings.ini"

half_run() {
    local try=$1
    start_program "$work/prog/quorvane" "$work/quorvane.log"
    "$py" "$here/atspi_window.py" marks >/dev/null || fail "no window"
    record_start "$work/rec$try.raw"
    "$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 "playing," "played,playing" "," ||
        fail "at 50 %: the marks did not go as expected"
    record_until_quiet 10 || fail "the sound did not end within 10 s"
    e2e_end_pid "$program_pid"
    program_pid=
    echo "at 50 %, attempt $try:"
    "$py" "$here/tone_sequence.py" "$work/rec$try.raw" 2 440 880 &&
        "$py" "$here/silence_gap.py" "$work/rec$try.raw" 4.0 2 5
}
for try in 1 2 3; do
    half_run "$try" && { echo "PASS"; exit 0; }
done
fail "at 50 %: the tones were not heard whole in any of 3 attempts"
