#!/usr/bin/env bash
# A file name that is not valid UTF-8 (a Latin-1 "é", the byte E9) in a folder opened from the command line:
# the file is listed, heard, and written to the last list with its very bytes when the program ends. Then an
# .m3u list naming it by those bytes, and a file whose name holds a backslash, plays both. Last, a list written
# on Windows names "café" by the byte E9 where this disk has the UTF-8 name: the list shows the file's name; a
# line that names no file either way shows U+FFFD for its byte.
# Usage: raw_names.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin raw_names "${1:-}" pulse xvfb atspi

prog=$work/prog
music=$work/music
mkdir -p "$music"
# No entries of its own: the folder on the command line fills the list.
make_program_folder "$prog" "$build"
# A folder on the command line adds its MP3 files.
raw=$(printf 'caf\xe9 440.mp3')
sox -q -r 44100 -c 2 -n -b 16 "$work/t440.wav" synth 1 sine 440 vol 0.5
sox -q -r 44100 -c 2 -n -b 16 "$work/t660.wav" synth 1 sine 660 vol 0.5
lame --quiet -b 192 "$work/t440.wav" "$music/$raw"
lame --quiet -b 192 "$work/t660.wav" "$music/z\\660.mp3"

record_start "$work/rec.raw"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    "$prog/quorvane" "$music" >"$work/quorvane.log" 2>&1 &
program_pid=$!

# The folder fills the list and starts play at once; after the last tone the stop ending clears every mark.
"$py" "$here/atspi_window.py" wait-playing 30 >/dev/null || fail "nothing started playing"
"$py" "$here/atspi_window.py" wait-marks "," 30 >/dev/null || fail "the list did not play to its end"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 660 || fail "the file with the Latin-1 name was not heard"

kill -TERM "$program_pid"
wait_for_end "$program_pid" 10 || fail "the program did not end on SIGTERM"
program_pid=
LC_ALL=C grep -qF "$music/$raw" "$prog/lastm3l.dat" || {
    E2E_KEEP=("$prog/lastm3l.dat")
    fail "the last list does not hold the name's bytes"
}

# Another player's list names the file by its Latin-1 bytes; a backslash in a name is no folder here.
printf '#EXTM3U\r\n%s\r\nz\\660.mp3\r\n' "$raw" >"$music/mix.m3u"
record_start "$work/rec2.raw"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    "$prog/quorvane" "$music/mix.m3u" >"$work/quorvane2.log" 2>&1 &
program_pid=$!
"$py" "$here/atspi_window.py" wait-playing 30 >/dev/null || fail "nothing in the .m3u list started playing"
"$py" "$here/atspi_window.py" wait-marks "," 30 >/dev/null || fail "the .m3u list did not play to its end"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec2.raw" 1 440 660 || fail "the .m3u list's tracks were not both heard"
kill -TERM "$program_pid"
wait_for_end "$program_pid" 10 || fail "the program did not end on SIGTERM"
program_pid=

lame --quiet -b 192 "$work/t660.wav" "$music/café 660.mp3"
printf '%s\r\n' "$(printf 'caf\xe9 660.mp3')" "$(printf 'gon\xe9.mp3')" >"$music/windows.m3u"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
    "$prog/quorvane" "$music/windows.m3u" >"$work/quorvane3.log" 2>&1 &
program_pid=$!
want=$(printf '%s\n' "$music/café 660.mp3" "$music/gon�.mp3")
seen=
for _ in $(seq 50); do
    seen=$("$py" "$here/atspi_window.py" texts 2>/dev/null) || true
    [ "$seen" = "$want" ] && break
    sleep 0.2
done
[ "$seen" = "$want" ] || fail "the Windows list shows $(tr '\n' '|' <<<"$seen"), not $(tr '\n' '|' <<<"$want")"
echo "PASS"
