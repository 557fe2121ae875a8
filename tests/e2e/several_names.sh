#!/usr/bin/env bash
# Several names on one command line, as a file manager passes a multi-selection: `quorvane a.mp3 b.mp3 c.mp3`
# started afresh fills the list with all three and plays a; handed over to a running player it appends all
# three, plays a and leaves b and c unmarked for the play modes. The real program under Xvfb, its list read over
# the accessibility bus.
# Usage: several_names.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin several_names "${1:-}" pulse xvfb atspi
atspi() { "$py" "$here/atspi_window.py" "$@"; }


prog=$work/prog
music=$work/music
mkdir -p "$music"
for name in a:440 b:550 c:660 mine:330; do
    sox -q -r 44100 -c 2 -n -b 16 "$work/${name%%:*}.wav" synth 30 sine "${name#*:}" vol 0.3
    lame --quiet -b 128 "$work/${name%%:*}.wav" "$music/${name%%:*}.mp3"
done
make_program_folder "$prog" "$build" "$music/a.mp3"

# A fresh start, with names relative to the folder it is started in: entered as given, as one name is.
cd "$music"
start_program "$prog/quorvane" "$work/quorvane.log" a.mp3 b.mp3 c.mp3
cd "$work"
mpris_wait_for_player 30 || fail "the player did not take its name"
expect_texts a.mp3 b.mp3 c.mp3
atspi wait-marks "playing,," 15 >/dev/null || fail "a fresh start did not play a alone: marks $(atspi marks)"
mpris_wait Metadata 'a.mp3' 5 || fail "a is not the current track"
quit_player

# A running player on its last list, playing: the same command line is handed over, its names made absolute.
printf '%s\r\n' "Quorvane - [Mine.m3l]" "$music/mine.mp3" >"$prog/lastm3l.dat"
start_program "$prog/quorvane" "$work/quorvane.log"
mpris_wait_for_player 30 || fail "the player did not take its name"
mpris_wait CanPlay 'boolean true' 30 || fail "the last list was not restored"
mpris_call Play
atspi wait-marks "playing" 15 >/dev/null || fail "the last list did not play"
status=$( (cd "$music" && timeout 20 "$prog/quorvane" a.mp3 b.mp3 c.mp3 >>"$work/second.log" 2>&1) && echo 0 || echo $?)
[ "$status" = 0 ] || fail "the second start ended with status $status"
expect_texts "$music/mine.mp3" "$music/a.mp3" "$music/b.mp3" "$music/c.mp3"
atspi wait-marks "played,playing,," 15 >/dev/null || fail "the hand-over did not play a alone: marks $(atspi marks)"
mpris_wait Metadata 'a.mp3' 5 || fail "a is not the current track"
quit_player
echo "PASS"
