#!/usr/bin/env bash
# One volume: what is heard is what the slider and MPRIS Volume say. A session manager that keeps a volume for the
# "music" role (WirePlumber on PipeWire) restores it over a new stream; the player sets its own again. The stream
# is turned down to 50 % from outside, closed (Stop, then the 3 s the stream stays open), and played again with
# the slider at 100 %.
# Usage: one_volume.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin one_volume "${1:-}" pulse xvfb atspi

sox -r 44100 -c 2 -n "$work/tone.wav" synth 60 sine 660 vol 0.5
make_program_folder "$work/prog" "$build" "$work/tone.wav"
start_program "$work/prog/quorvane" "$work/quorvane.log"
window() { "$py" "$here/atspi_window.py" "$@"; }

# stream_volume: the player's stream's volume in per cent, or nothing while it has none.
stream_volume() {
    pactl list sink-inputs 2>/dev/null | sed -n 's/^\s*Volume: front-left: [0-9]* \/ *\([0-9]*\)%.*/\1/p' | head -n1
}
# wait_volume PATTERN SECS: the stream's volume matches the grep -E PATTERN ("" for no stream).
wait_volume() {
    local seen=
    for _ in $(seq $(($2 * 10))); do
        seen=$(stream_volume)
        grep -Eqx -- "$1" <<<"$seen" && return 0
        sleep 0.1
    done
    fail "the stream's volume is '$seen', not /$1/, after $2 s"
}

window press Transport/Play 30 || fail "no Play button"
wait_volume 100 10
pactl set-sink-input-volume "$(pactl list short sink-inputs | awk 'NR == 1 { print $1 }')" 50%
wait_volume 50 5
window press Transport/Stop 10 || fail "no Stop button"
wait_volume "" 10
window press Transport/Play 10 || fail "no Play button"
wait_volume '[0-9]+' 10
# It stays at the slider's 100 %, whatever was restored over it.
for _ in $(seq 10); do
    [ "$(stream_volume)" = 100 ] || fail "the stream plays at $(stream_volume) % while the slider says 100"
    sleep 0.1
done
mpris_get Volume | grep -q 'double 1$' || fail "MPRIS Volume says $(mpris_get Volume)"
echo "the stream plays at 100 %, as the slider says"
echo "PASS"
