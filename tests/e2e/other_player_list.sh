#!/usr/bin/env bash
# A list written the way other players write one, opened from the command line: a UTF-8 .m3u8 with a
# byte-order mark, #EXTM3U and #EXTINF lines, CR LF line ends, a path relative to the list (up a folder,
# into a folder with a space), a percent-encoded file:// URI with a non-ASCII name, and a relative path
# with backslashes. The program runs from another folder; every track must be heard, in order.
# Usage: other_player_list.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin other_player_list "${1:-}" pulse xvfb atspi
E2E_KEEP=("$work/music/lists/mix.m3u8")


prog=$work/prog
music=$work/music
mkdir -p "$prog" "$music/Artist One" "$music/lists/sub"
cp "$build/quorvane" "$prog/"
tone() { sox -q -r 44100 -c 2 -n -b 16 "$2" synth 1 sine "$1" vol 0.5; }
tone 440 "$work/t440.wav" && lame --quiet -b 192 "$work/t440.wav" "$music/Artist One/tone440.mp3"
tone 660 "$music/über 660.wav"
tone 880 "$work/t880.wav" && lame --quiet -b 192 "$work/t880.wav" "$music/lists/sub/tone880.mp3"
uri=$("$py" -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$music/über 660.wav")
case $uri in *%C3%BCber%20660.wav) ;; *) fail "unexpected URI $uri" ;; esac
{
    printf '\xef\xbb\xbf#EXTM3U\r\n'
    printf '#EXTINF:1,Tone - 440\r\n../Artist One/tone440.mp3\r\n'
    printf '#EXTINF:1,Tone - 660\r\n%s\r\n' "$uri"
    printf '#EXTINF:1,Tone - 880\r\nsub\\tone880.mp3\r\n'
} >"$music/lists/mix.m3u8"

# Normal play mode, "Stop Playing", speed 100 %, no length reads.
printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"

record_start "$work/rec.raw"
# The list's folder is not the current one: its relative lines must still find their files.
(cd "$HOME" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio \
    exec "$prog/quorvane" "$music/lists/mix.m3u8") >"$work/quorvane.log" 2>&1 &
program_pid=$!

# The argument starts play at once; after the last tone the stop ending clears every mark.
"$py" "$here/atspi_window.py" wait-playing 30 || fail "nothing started playing"
"$py" "$here/atspi_window.py" wait-marks ",," 30 || fail "the list did not play to its end"
kill -0 "$program_pid" || fail "the program has ended"
record_until_quiet 10 || fail "the sound did not end within 10 s"

"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 660 880 || fail "the recording does not hold the three tones"
echo "PASS"
