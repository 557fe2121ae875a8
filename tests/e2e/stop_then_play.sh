#!/usr/bin/env bash
# Stop stays pending until the next end of a track: a track list of three 2 s tones (440, 660 and 880 Hz) in the
# Normal play mode with "Stop Playing". The first tone is stopped with the player strip's Stop; the big Play then
# starts it again from its beginning, it plays to its end and play stops there, with nothing joined to it. Then
# Stop, ">>", ">>" moves on once: the second and third tones follow. Both are heard through the real sound
# output; the window is read and driven over the accessibility bus.
# Usage: stop_then_play.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin stop_then_play "${1:-}" pulse xvfb atspi

mkdir -p "$work/music"

tones=()
for freq in 440 660 880; do
    sox -r 44100 -c 2 -n "$work/music/tone$freq.wav" synth 2 sine "$freq" vol 0.5
    tones+=("$work/music/tone$freq.wav")
done
make_program_folder "$work/prog" "$build" "${tones[@]}"

start_program "$work/prog/quorvane" "$work/quorvane.log"

"$py" "$here/atspi_window.py" press Transport/Play 30 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-marks "playing,," 10 || fail "the first tone did not start"
"$py" "$here/atspi_window.py" press "Media player/Stop" 10 || fail "no Stop in the player strip"
"$py" "$here/atspi_window.py" wait-marks "played,," 10 || fail "the strip's Stop did not stop the first tone"

# Only what follows the Stop is recorded. The stopped tone's last buffered moments reach the sink's monitor
# late: they are let through first.
record_start "$work/after-stop.raw"
record_until_quiet 10 || fail "the stopped tone went on sounding"
record_start "$work/rec.raw"
mpris_watch "$work/status.log" || fail "the player's announcements cannot be watched"
"$py" "$here/atspi_window.py" press Transport/Play 10 || fail "no Play button"
"$py" "$here/atspi_window.py" wait-marks "playing,," 10 || fail "Play did not start the first tone again"
mpris_wait_announced "$work/status.log" 10 Playing Stopped || fail "the restarted tone did not end play"
kill -0 "$program_pid" || fail "the program has ended"
marks=$("$py" "$here/atspi_window.py" marks)
[ "$marks" = "playing,," ] || fail "the end of the restarted tone did more than clear the Stop: marks $marks"
record_until_quiet 10 || fail "the restarted tone did not end"
"$py" "$here/tone_sequence.py" "$work/rec.raw" 2 440 || fail "Stop, Play was not the first tone alone, whole"

# Stop, ">>": the end only clears the Stop; the second ">>" moves on.
"$py" "$here/atspi_window.py" press Transport/Stop 10 || fail "no Stop button"
"$py" "$here/atspi_window.py" wait-marks "played,," 10 || fail "Stop did not mark the entry played"
"$py" "$here/atspi_window.py" press "Transport/>>" 10 || fail "no >> button"
# A move on that came later than this look would cut the second tone short in the recording below.
marks=$("$py" "$here/atspi_window.py" marks)
[ "$marks" = "played,," ] || fail "the first >> after Stop moved on: marks $marks"
record_start "$work/rec-next.raw"
"$py" "$here/atspi_window.py" press-and-watch "Transport/>>" 30 \
    "played,playing," "played,played,playing" ",," || fail "the second >> did not move on through the list"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec-next.raw" 2 660 880 || fail "the second >> did not play the rest of the list"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
