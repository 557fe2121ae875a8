#!/usr/bin/env bash
# Gapless changes and an idle stream: a list of four 1 s tones (two WAV, two MP3, 440/660/880/550 Hz) in the
# Normal play mode is recorded from the sound server's output and the silence between the tones is printed;
# none of 2 ms or more is allowed, at 100 % and at 150 % speed. After the play ends, and after a Stop, the
# program's stream leaves the server within 5 s; a second Play, and the Play after the one that plays a stopped
# entry to its end, each on a stream opened anew, are heard whole from the first sample (the four tones sound
# for 4 s within 5 ms). The window answers within 50 ms while they change: the program itself writes down each
# time its UI thread is late (less the time a loaded machine kept it from a CPU), since timing an answer
# through other processes would count their delays too.
# The window is read and driven over the accessibility bus.
# Usage: gapless_tones.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin gapless_tones "${1:-}" pulse xvfb atspi

# Waits up to 5 s until the server holds no playback stream (parec records, so it has none).
stream_gone_within_5s() {
    for _ in $(seq 50); do
        [ -z "$(pactl list short sink-inputs)" ] && return 0
        sleep 0.1
    done
    return 1
}

mkdir -p "$work/music"
m=$work/music
sox -r 44100 -c 2 -n "$m/a440.wav" synth 1 sine 440 vol 0.5
sox -r 44100 -c 2 -n "$m/b660.wav" synth 1 sine 660 vol 0.5
sox -r 44100 -c 2 -n "$m/c880.wav" synth 1 sine 880 vol 0.5
sox -r 44100 -c 2 -n "$m/d550.wav" synth 1 sine 550 vol 0.5
# lame writes the encoder delay and padding into its tag, which the decoder trims.
lame --quiet -b 192 "$m/c880.wav" "$m/c880.mp3"
lame --quiet -b 192 "$m/d550.wav" "$m/d550.mp3"
make_program_folder "$work/prog" "$build" "$m/a440.wav" "$m/b660.wav" "$m/c880.mp3" "$m/d550.mp3"

QUORVANE_UI_STALL_LOG=$UI_STALLS start_program "$work/prog/quorvane" "$work/quorvane.log"

for run in 1 2; do
    record_start "$work/rec$run.raw"
    from=$(now_ms)
    "$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
        "playing,,," "played,playing,," "played,played,playing," "played,played,played,playing" ",,," ||
        fail "run $run: the marks did not go as expected"
    # The first run also opens the sound device for the first time: only the second is held to the limit.
    if [ "$run" = 2 ]; then
        expect_ui_answers 50 "$from" "run 2, while the tones changed"
    else
        report_ui_answers "$from" "run 1, while the tones changed"
    fi
    record_until_quiet 10 || fail "the sound did not end within 10 s"
    echo "run $run:"
    "$py" "$here/silence_gap.py" "$work/rec$run.raw" 4.0 2 5 || fail "run $run: the tones were not joined whole"
    stream_gone_within_5s || fail "run $run: the stream stayed open after the play ended"
done

# A reference where another player is installed: the same list through mpv, printed beside ours, never failing.
if command -v mpv >/dev/null; then
    record_start "$work/rec-mpv.raw"
    mpv --no-config --no-video --really-quiet --ao=pulse --gapless-audio=yes \
        "$m/a440.wav" "$m/b660.wav" "$m/c880.mp3" "$m/d550.mp3" >/dev/null 2>&1 || true
    record_until_quiet 10 || true
    echo "mpv --gapless-audio, for reference:"
    "$py" "$here/silence_gap.py" "$work/rec-mpv.raw" 4.0 2 || true
fi

# Stop in the middle of a tone lets the stream go too.
"$py" "$here/atspi_window.py" press Transport/Play
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "Play did not start"
sleep 0.5
"$py" "$here/atspi_window.py" press Transport/Stop
stream_gone_within_5s || fail "the stream stayed open after Stop"
# Play after the Stop opens the stream anew and plays the stopped entry again from its very first sample, then
# the rest of the list. Stop marks that entry played, like those before it.
stopped_marks=$("$py" "$here/atspi_window.py" marks)
played=$(tr ',' '\n' <<<"$stopped_marks" | grep -c '^played$' || true)
[ "$played" -ge 1 ] || fail "Stop did not mark the entry played: $stopped_marks"
# Play after Stop plays the stopped entry to its end, where play stops; the next Play starts it again and goes on.
mpris_watch "$work/status.log" || fail "the player's announcements cannot be watched"
"$py" "$here/atspi_window.py" press Transport/Play
"$py" "$here/atspi_window.py" wait-playing 10 >/dev/null || fail "Play after Stop did not start"
mpris_wait_announced "$work/status.log" 10 Playing Stopped || fail "play after Stop did not end"
[ "$("$py" "$here/atspi_window.py" marks)" = "$(sed -E 's/(.*)played/\1playing/' <<<"$stopped_marks")" ] ||
    fail "the entry played after Stop did not end play: $("$py" "$here/atspi_window.py" marks)"
record_start "$work/rec-after-stop.raw"
"$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
    "playing,,," "played,playing,," "played,played,playing," "played,played,played,playing" ",,," ||
    fail "after Stop: the marks did not go as expected"
record_until_quiet 10 || fail "the sound did not end within 10 s"
echo "Play after Stop in entry $played:"
"$py" "$here/silence_gap.py" "$work/rec-after-stop.raw" "$((5 - played))" 2 5 || fail "Play after Stop was not heard whole"
kill -0 "$program_pid" || fail "the program has ended"
e2e_end_pid "$program_pid"

# At a play speed of 150 % (line 10 of the settings) the four tones last 2.667 s, still with no gap.
# The sanitized build under load can starve the stream for one device period at this speed (seen once in
# about ten runs: one 93 ms hole); such a dropout is retried, while a gap at every join shows in each attempt.
sed -i '10s/.*/ 150 \r/' "$work/prog/settings.ini"
faster_run() {
    local try=$1
    start_program "$work/prog/quorvane" "$work/quorvane.log"
    record_start "$work/rec-fast$try.raw"
    "$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 \
        "playing,,," "played,playing,," "played,played,playing," "played,played,played,playing" ",,," ||
        fail "at 150 %: the marks did not go as expected"
    record_until_quiet 10 || fail "the sound did not end within 10 s"
    e2e_end_pid "$program_pid"
    program_pid=
    echo "at 150 %, attempt $try:"
    "$py" "$here/silence_gap.py" "$work/rec-fast$try.raw" 2.667 2
}
joined=
for try in 1 2 3; do
    faster_run "$try" && { joined=yes; break; }
done
[ -n "$joined" ] || fail "at 150 %: the tones were not joined whole in any of 3 attempts"
echo "PASS"
