#!/usr/bin/env bash
# Opening from outside keeps what it should. With a running player on a saved list: a second start and OpenUri
# with a WAV file append it and play it, the list and its title kept; a folder of pictures, a missing file, a
# pipe named as a list, a list of missing files and a folder opened by xdg-open change nothing and the status
# bar says why; a folder of music replaces the list under the plain title; the last list written at the close says the same. A fresh start
# with nothing to play keeps the last list too. The real program runs under Xvfb, read over the accessibility bus.
# Usage: outside_open.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin outside_open "${1:-}" pulse xvfb atspi
atspi() { "$py" "$here/atspi_window.py" "$@"; }

# second_start ARG: starts the program again and prints its exit status (124: still running after 20 s).
second_start() {
    (cd "$work" && timeout 20 "$prog/quorvane" "$@" >>"$work/second.log" 2>&1) && echo 0 || echo $?
}
start_player() {
    start_program "$prog/quorvane" "$work/quorvane.log" "$@"
}
expect_title() {
    local seen
    seen=$(atspi title) || true
    [ "$seen" = "$1" ] || fail "the title is '$seen', not '$1'"
}

prog=$work/prog
music=$work/music
mkdir -p "$music" "$work/more" "$work/pictures"
sox -q -r 44100 -c 2 -n -b 16 "$music/one.wav" synth 30 sine 440 vol 0.3
sox -q -r 44100 -c 2 -n -b 16 "$music/two.wav" synth 1 sine 660 vol 0.3
sox -q -r 44100 -c 2 -n -b 16 "$work/beep.wav" synth 30 sine 880 vol 0.3
sox -q -r 44100 -c 2 -n -b 16 "$work/more/m.wav" synth 30 sine 550 vol 0.3
convert -size 8x8 xc:red "$work/pictures/red.jpg"
mkfifo "$work/pipe.m3l"
make_program_folder "$prog" "$build" "$music/one.wav" "$music/two.wav"
printf '%s\r\n' "Quorvane - [Mine.m3l]" "$music/one.wav" "$music/two.wav" >"$prog/lastm3l.dat"
saved=$(cat "$prog/lastm3l.dat")

# A fresh start with nothing to play: the last list, its title and the file stay.
start_player "$work/pictures"
atspi wait-status "NOT OPENED: $work/pictures (holds no MP3 files)" 30 >/dev/null ||
    fail "a start with a folder of pictures did not say why nothing was opened"
expect_texts "$music/one.wav" "$music/two.wav"
expect_title "Quorvane - [Mine.m3l]"
mpris_wait_for_player 10 || fail "the player did not take its name"
quit_player
[ "$(cat "$prog/lastm3l.dat")" = "$saved" ] || fail "a start with nothing to play changed the last list"

start_player
mpris_wait_for_player 30 || fail "the player did not take its name"
mpris_wait CanPlay 'boolean true' 30 || fail "the last list was not restored"
mpris_call Play
mpris_wait PlaybackStatus '"Playing"' 15 || fail "the list did not play"

# A WAV from a second start: appended and played, the list and its title kept.
status=$(second_start "$work/beep.wav")
[ "$status" = 0 ] || fail "the second start ended with status $status"
mpris_wait Metadata 'beep.wav' 15 || fail "the WAV handed over did not become current"
expect_texts "$music/one.wav" "$music/two.wav" "$work/beep.wav"
expect_title "Quorvane - [Mine.m3l]"

# Nothing to play, by every way in: nothing changes, and the status bar says what and why.
status=$(second_start "$work/pictures")
[ "$status" = 0 ] || fail "the second start with pictures ended with status $status"
atspi wait-status "NOT OPENED: $work/pictures (holds no MP3 files)" 10 >/dev/null ||
    fail "the status bar did not say why the pictures were not opened"
mpris_call OpenUri "string:file://$work/gone.wav"
atspi wait-status "NOT OPENED: $work/gone.wav (not found)" 10 >/dev/null || fail "no word on the missing file"
mpris_call OpenUri "string:file://$work/pipe.m3l"
atspi wait-status "NOT OPENED: $work/pipe.m3l (cannot be read)" 10 >/dev/null || fail "no word on the pipe"
# A list whose every entry names a missing file (or a stream, which the player cannot play) has nothing to play.
printf '%s\r\n' "$work/gone1.mp3" "http://radio.invalid/stream.mp3" >"$work/gone.m3l"
status=$(second_start "$work/gone.m3l")
[ "$status" = 0 ] || fail "the second start with a list of missing files ended with status $status"
atspi wait-status "NOT OPENED: $work/gone.m3l (holds no file that exists)" 10 >/dev/null ||
    fail "the status bar did not say why the list of missing files was not opened"
# Refused before it reaches the list: another machine's file is not this one's.
if mpris_call OpenUri "string:file://otherhost$music/one.wav" 2>/dev/null; then
    fail "a file of another host was taken"
fi
# The desktop's own way in, with the player installed as scripts/install-user does: a folder never reaches it.
"$here/../../scripts/install-user" --build "$build" "$work/local" >>"$work/install.log" 2>&1 ||
    fail "scripts/install-user failed"
(cd "$work" && PATH=$work/local/bin:$PATH XDG_DATA_HOME=$work/local/share XDG_DATA_DIRS=/usr/share \
    timeout 10 xdg-open "$work/pictures" >>"$work/xdg-open.log" 2>&1) || true
expect_texts "$music/one.wav" "$music/two.wav" "$work/beep.wav"
expect_title "Quorvane - [Mine.m3l]"
mpris_wait Metadata 'beep.wav' 5 || fail "a refused open changed the current track"

# OpenUri with a WAV appends it as well.
mpris_call OpenUri "string:file://$work/more/m.wav"
mpris_wait Metadata 'm.wav' 15 || fail "the WAV opened over the bus did not become current"
expect_texts "$music/one.wav" "$music/two.wav" "$work/beep.wav" "$work/more/m.wav"

# A folder of music replaces the list with its MP3 files (its WAV files stay out), under the plain title, as a
# fresh start with it would show.
mkdir -p "$work/album"
lame --quiet -b 128 "$music/two.wav" "$work/album/song.mp3"
cp "$music/one.wav" "$work/album/take.wav"
status=$(second_start "$work/album")
[ "$status" = 0 ] || fail "the second start with a folder ended with status $status"
expect_texts "$work/album/song.mp3"
expect_title "Quorvane"
quit_player
[ "$(head -n 1 "$prog/lastm3l.dat" | tr -d '\r')" = Quorvane ] || fail "the last list keeps a stale title"
echo "PASS"
