#!/usr/bin/env bash
# A change made in the last second of a track, when the next file has already been named for the gapless join
# (and may already be in the stream), decides what is heard after the track: not one sample of a track that
# the end-of-track rules no longer start may reach the sound output. Each case starts the program on its own
# list and settings, plays, makes its change with the mouse shortly before the first track's end, and records:
# - timed play with "Wait for track to end" running out: the track ends, nothing follows;
# - "Stop Playing" chosen under Repeat while the last entry plays: entry 1 does not start again;
# - Single File Play chosen (with "Stop Playing"): the next entry does not start;
# - the speed changed without a release of the slider: the joined track plays at it from its first sample.
# Each recording must hold exactly the expected tones, whole and joined, and silence after them.
# Usage: late_changes.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin late_changes "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"
m=$work/music
sox -r 44100 -c 2 -n "$m/a440.wav" synth 5 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/f440.wav" synth 3 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/b660.wav" synth 2 sine 660 vol 0.5
sox -r 44100 -c 2 -n "$m/c880.wav" synth 2 sine 880 vol 0.5
sox -r 44100 -c 2 -n "$m/d440.wav" synth 2 sine 440 vol 0.5

# One attempt: starts the program, plays, clicks CONTROL DELAY seconds after play began, records. Returns 2 when
# the click landed later than LATEST seconds after play began (a starved machine), so the case is tried again.
#   attempt NAME ACTION MODE COUNTDOWN_HOURS DELAY LATEST GROUP/CONTROL EXPECTED_SECONDS EACH FREQ... -- TRACK...
attempt() {
    local name=$1 action=$2 mode=$3 hours=$4 delay=$5 latest=$6 control=$7 expected=$8 each=$9
    shift 9
    local freqs=()
    while [ "$1" != -- ]; do
        freqs+=("$1")
        shift
    done
    shift
    local prog=$work/prog-$name started clicked x y
    make_program_folder "$prog" "$build" "$@"
    # Completion action, play mode, and a count-down of 0 h 0 min (it runs out at its first tick) when asked.
    printf '%s\r\n' "" "$action" "$mode" 00 00 00 "$hours" " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
    start_program "$prog/quorvane" "$work/quorvane-$name.log"
    "$py" "$here/atspi_window.py" marks >/dev/null || fail "$name: no window"
    # Found before play starts, so the click itself takes no time to look for it.
    read -r x y < <("$py" "$here/atspi_window.py" locate "$control" 10) || fail "$name: no $control"
    record_start "$work/rec-$name.raw"
    "$py" "$here/atspi_window.py" press Transport/Play 30 || fail "$name: no Play button"
    started=$(date +%s.%N)
    sleep "$delay"
    xdotool mousemove --sync "$x" "$y" click 1
    clicked=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
    "$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "$name: play did not start"
    sleep "$expected"
    record_until_quiet 10 || fail "$name: the sound did not end within 10 s"
    kill -0 "$program_pid" || fail "$name: the program has ended"
    e2e_end_pid "$program_pid"
    program_pid=
    echo "$name: clicked $clicked s after play began"
    if awk -v c="$clicked" -v l="$latest" 'BEGIN { exit !(c > l) }'; then
        echo "$name: the click came too late to test the change; trying again"
        return 2
    fi
    "$py" "$here/tone_sequence.py" "$work/rec-$name.raw" "$each" "${freqs[@]}" ||
        fail "$name: the recording does not hold just the expected tones"
    "$py" "$here/silence_gap.py" "$work/rec-$name.raw" "$expected" 2 5 ||
        fail "$name: the recording is not the expected tones, whole, with nothing after them"
}

run_case() {
    local status
    for _ in 1 2 3; do
        status=0
        attempt "$@" || status=$?
        [ "$status" = 2 ] || return "$status"
    done
    fail "$1: the machine was too slow to click in time in 3 attempts"
}

# The count-down's first tick comes a second after the click: about 1.5 s before the 5 s tone ends.
run_case timed-wait 0 0 00 2.5 3.7 "Timed Play/Play for max time" 5 5 440 -- "$m/a440.wav" "$m/b660.wav"
# The last entry (a 2 s tone after a 2 s tone) is about 0.5 s from its end when "Stop Playing" is chosen.
run_case repeat-to-stop 1 0 01 3.3 3.65 "Action On Play Mode Completion/Stop Playing" 4 2 660 440 -- \
    "$m/b660.wav" "$m/d440.wav"
# About 0.5 s before the end of a 3 s tone: the next file is already in the stream.
run_case single-file 0 0 01 2.3 2.65 "Play Modes/Single File Play" 3 3 440 -- "$m/f440.wav" "$m/c880.wav"

# The speed slider moved to 50 % without a mouse release (as the keyboard or a screen reader moves it) during the
# first tone: that tone keeps its speed, and the joined 1 s tone plays at 50 % from its first sample, 2 s long.
name=speed-at-join
prog=$work/prog-$name
sox -r 44100 -c 2 -n "$m/e660.wav" synth 1 sine 660 vol 0.5
make_program_folder "$prog" "$build" "$m/d440.wav" "$m/e660.wav"
start_program "$prog/quorvane" "$work/quorvane-$name.log"
"$py" "$here/atspi_window.py" marks >/dev/null || fail "$name: no window"
record_start "$work/rec-$name.raw"
"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "$name: no Play button"
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "$name: play did not start"
sleep 1
"$py" "$here/atspi_window.py" set-value "Play Speed/Play speed" 50 || fail "$name: could not set the speed"
record_until_quiet 10 || fail "$name: the sound did not end within 10 s"
e2e_end_pid "$program_pid"
program_pid=
echo "$name:"
"$py" "$here/tone_sequence.py" "$work/rec-$name.raw" 2 440 660 || fail "$name: the joined tone did not last 2 s"
"$py" "$here/silence_gap.py" "$work/rec-$name.raw" 4 2 5 || fail "$name: the tones were not joined whole"
echo "PASS"
