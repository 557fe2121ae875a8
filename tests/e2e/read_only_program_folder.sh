#!/usr/bin/env bash
# A build whose folder the program cannot write (made immutable: this test runs as root, which file modes do
# not stop): the settings.ini and lastm3l.dat a user left beside the program are read at start, so the window
# shows their mode and list; every write goes to $XDG_CONFIG_HOME/quorvane/, and later starts read whichever
# of the two copies is newer.
# Usage: read_only_program_folder.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin read_only_program_folder "${1:-}" xvfb atspi
window_py() { "$py" "$here/atspi_window.py" "$@"; }

prog=$work/prog
config=$XDG_CONFIG_HOME/quorvane
make_program_folder "$prog" "$build" "$work/music/a.wav" "$work/music/b.wav"
# "Repeat (STOP on timer)" and Random; the list under the title it was saved with.
sed -i -e '2s/.*/1\r/' -e '3s/.*/2\r/' "$prog/settings.ini"
sed -i '1s/.*/Quorvane - [Mine.m3l]\r/' "$prog/lastm3l.dat"
touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"
cp -p "$prog/settings.ini" "$prog/lastm3l.dat" "$work/"

# The folder stays immutable only while this test runs; the frame's clean-up runs after it is writable again.
unlock() { chattr -i "$prog" 2>/dev/null || true; }
trap 'unlock; e2e_cleanup' EXIT
relock() { chattr +i "$prog" || fail "chattr +i failed"; }
if ! chattr +i "$prog" 2>/dev/null; then
    echo "SKIP: this file system cannot make a folder immutable (chattr +i)"
    exit 77
fi
if touch "$prog/probe" 2>/dev/null; then
    echo "SKIP: this process can still write the immutable folder"
    exit 77
fi

# checked NAME...: the names among NAMEs of the main window's options that are selected, one a line.
checked() {
    "$py" - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from atspi_window import find_app, main_frame, descendants
import pyatspi
names = sys.argv[2:]
for acc in descendants(main_frame(find_app())):
    if acc.name in names and acc.getRoleName() == "radio button" and acc.getState().contains(pyatspi.STATE_CHECKED):
        print(acc.name)
PY
}
start() { # start: the program, once its main window is up
    start_program "$prog/quorvane" "$work/quorvane.log"
    mpris_wait_for_player 30 || fail "the program did not take its name"
    window_py wait-status "" 30 >/dev/null || fail "no main window"
}
quit() {
    mpris_call org.mpris.MediaPlayer2.Quit || fail "Quit was not answered"
    wait_for_end "$program_pid" 20 || fail "the program did not end after Quit"
    program_pid=
}
expect_window() { # expect_window TITLE MODE: the title, the two entries, "Repeat (STOP on timer)" and MODE
    [ "$(window_py title)" = "$1" ] || fail "the title is $(window_py title), not $1"
    printf '%s\n' "$work/music/a.wav" "$work/music/b.wav" | cmp -s - <(window_py texts) ||
        fail "the list holds: $(window_py texts)"
    [ "$(checked "Repeat (STOP on timer)" "Stop Playing" Normal Random)" = "$(printf '%s\n' "Repeat (STOP on timer)" "$2")" ] ||
        fail "the options selected: $(checked "Repeat (STOP on timer)" "Stop Playing" Normal Random | tr '\n' ,)"
}

# The first start shows what lies beside the program; a click on Normal writes the settings elsewhere.
start
expect_window "Quorvane - [Mine.m3l]" Random
window_py press Normal 10 || fail "no Normal option"
for _ in $(seq 50); do
    [ "$(sed -n 3p "$config/settings.ini" 2>/dev/null)" = $'0\r' ] && break
    sleep 0.1
done
[ "$(sed -n 3p "$config/settings.ini" 2>/dev/null)" = $'0\r' ] || fail "Normal was not written to $config/settings.ini"
quit
[ "$(sed -n 2p "$config/settings.ini")" = $'1\r' ] || fail "the completion action read was not written back"
[ "$(head -1 "$config/lastm3l.dat")" = $'Quorvane - [Mine.m3l]\r' ] || fail "the last list written: $(cat "$config/lastm3l.dat")"
for f in settings.ini lastm3l.dat; do
    cmp -s "$work/$f" "$prog/$f" || fail "$f beside the program changed"
done
[ "$(ls -A "$prog")" = "$(printf '%s\n' lastm3l.dat quorvane settings.ini)" ] || fail "the program folder holds: $(ls -A "$prog")"
echo "first start: the program folder's list and mode; writes in $config"

# The config folder's copies are newer now: the next start shows Normal.
start
expect_window "Quorvane - [Mine.m3l]" Normal
quit
echo "second start: the written settings"

# A last list put beside the program after that is the newer one.
unlock
sed -i '1s/.*/Quorvane - [Newer.m3l]\r/' "$prog/lastm3l.dat"
relock
start
expect_window "Quorvane - [Newer.m3l]" Normal
quit
echo "third start: the program folder's newer list"
echo "PASS"
