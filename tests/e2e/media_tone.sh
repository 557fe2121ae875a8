#!/usr/bin/env bash
# A 2 s 440 Hz MP3 played through the media component and the real SDL output into a PulseAudio null sink:
# the monitor's recording holds about 2 s of 440 Hz without a gap, and at rate 1.5 about 1.33 s, same pitch.
# Usage: media_tone.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_begin media_tone "${1:-}" pulse

sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth 88200s sine 440 vol 0.5
lame --quiet -b 192 "$work/tone.wav" "$work/tone.mp3"

# analyse RAW: trims the silence around the tone and prints "seconds frequency weakest-10ms-rms" of the rest.
analyse() {
    sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$1" -t dat - remix 1 \
        silence 1 0.005 2% reverse silence 1 0.005 2% reverse |
        awk '!/^;/ {
                 s = $2; n++
                 if (n > 1 && prev < 0 && s >= 0) rising++
                 prev = s; sum += s * s; w++
                 if (w == 441) { rms = sqrt(sum / w); if (min == "" || rms < min) min = rms; sum = 0; w = 0 }
             }
             END { if (n == 0) { print 0, 0, 0; exit } printf "%.3f %.1f %.3f\n", n / 44100, rising / (n / 44100), min }'
}

# attempt RATE EXPECTED_SECONDS: plays once while recording; true when the tone arrived whole.
attempt() {
    local rate=$1 expected=$2 rec=$work/rec-$1.raw
    record_start "$rec"
    if ! SDL_AUDIODRIVER=pulseaudio timeout 20 "$build/tools/play" "$work/tone.mp3" "$rate"; then
        echo "play at rate $rate did not end normally"
        record_stop
        return 1
    fi
    # The monitor lags the sink a little: let the tail arrive.
    if ! record_until_quiet 10; then
        echo "the sound did not end within 10 s"
        return 1
    fi
    read -r seconds freq weakest < <(analyse "$rec")
    echo "rate $rate: ${seconds} s of tone at ${freq} Hz, weakest 10 ms RMS ${weakest}"
    # 0.35 is the tone's RMS; a gap or a dropout makes some 10 ms window far weaker.
    awk -v s="$seconds" -v e="$expected" -v f="$freq" -v w="$weakest" \
        'BEGIN { exit !(s > e - 0.08 && s < e + 0.08 && f > 430 && f < 450 && w > 0.2) }' && return 0
    mkdir -p "$build/e2e-logs" && cp "$rec" "$build/e2e-logs/media_tone-rate-$rate.raw"
    return 1
}

# A machine under heavy load can starve the sound server itself and break up any stream: a gap is retried,
# while a fault of the player (wrong length, pitch, no end) shows in every attempt.
check() {
    for try in 1 2 3; do
        attempt "$@" && return 0
        echo "attempt $try at rate $1 failed"
    done
    echo "FAIL: expected $2 s of 440 Hz without gaps at rate $1"
    return 1
}

failed=0
check 1.0 2.0 || failed=1
check 1.5 1.333 || failed=1

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
