#!/usr/bin/env bash
# Where the player keeps its files: installed by scripts/install-user, it writes settings.ini, lastm3l.dat and
# volume.dat into $XDG_CONFIG_HOME/quorvane/ and nothing beside the program; a copy in a folder of its own (a
# build) writes them beside itself. The real program runs under Xvfb, is read over the accessibility bus and
# closed over the session bus.
# Usage: installed_files.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin installed_files "${1:-}" xvfb atspi

# run_and_quit PROGRAM: starts it, waits for its player on the bus and closes it with Quit.
run_and_quit() {
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy "$1" >>"$work/quorvane.log" 2>&1 &
    program_pid=$!
    mpris_wait_for_player 30 || fail "$1 did not take its name"
    # The main window, whose close writes the files, follows the splash; its status bar is its own.
    /usr/bin/python3 "$here/atspi_window.py" wait-status "" 30 >/dev/null || fail "no main window"
    mpris_call org.mpris.MediaPlayer2.Quit || fail "Quit was not answered"
    wait_for_end "$program_pid" 20 || fail "$1 did not end after Quit"
    program_pid=
}

"$here/../../scripts/install-user" --build "$build" "$work/local" >"$work/install.log" 2>&1 ||
    fail "scripts/install-user failed"
run_and_quit "$work/local/bin/quorvane"
for f in settings.ini lastm3l.dat volume.dat; do
    [ -s "$XDG_CONFIG_HOME/quorvane/$f" ] || fail "the installed program did not keep $f in the config folder"
done
[ "$(ls "$work/local/bin")" = quorvane ] || fail "the installed program wrote beside itself: $(ls "$work/local/bin")"

mkdir -p "$work/build-copy"
cp "$build/quorvane" "$work/build-copy/"
rm -rf "$XDG_CONFIG_HOME/quorvane"
run_and_quit "$work/build-copy/quorvane"
for f in settings.ini lastm3l.dat volume.dat; do
    [ -s "$work/build-copy/$f" ] || fail "the build did not keep $f beside itself"
done
[ ! -e "$XDG_CONFIG_HOME/quorvane" ] || fail "the build wrote into the config folder"
echo "PASS"
