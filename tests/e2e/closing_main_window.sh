#!/usr/bin/env bash
# The close box of the main window with the cover browser open beside it: the music stops and the two files are
# written, the browser stays and the program runs on. Closing the browser loads the main window afresh, its last
# list restored; closing that main window with nothing else shown ends the program (an album list window loaded
# only for the browser is hidden and does not count). The real program under Xvfb; the close boxes are pressed as a window manager
# would, with WM_DELETE_WINDOW.
# Usage: closing_main_window.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin closing_main_window "${1:-}"
albums_py() { "$py" "$here/atspi_albums.py" "$@"; }

rms() {
    sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
# visible_window NAME_PATTERN [SECONDS]: prints the id of the visible window of that name, waiting for it.
visible_window() {
    local id
    for _ in $(seq $((${2:-10} * 5))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.2
    done
    return 1
}
press_close_box() { "$py" "$here/close_box.py" "$1" || fail "no close box message sent to $1"; }

play_long_tone
albums_py menu "Quick Open With Covers..." || fail "no cover browser command"
browser=$(visible_window '^Quick Open With Covers$') || fail "the cover browser did not open"
main=$(visible_window '^Quorvane') || fail "no main window"

press_close_box "$main"
wait_for_end "$program_pid" 3 && fail "the program ended with its main window, the browser still open"
[ -z "$(xdotool search --onlyvisible --name '^Quorvane' 2>/dev/null)" ] || fail "the main window did not close"
xdotool search --onlyvisible --name '^Quick Open With Covers$' >/dev/null || fail "the browser went with the main window"
record_start "$work/after.raw"
sleep 1
record_stop
after=$(rms "$work/after.raw")
awk -v r="$after" 'BEGIN { exit !(r < 0.01) }' || fail "the music went on after the main window closed (RMS $after)"
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/music/long.wav" ] || fail "$file was not written at the close"
done

# The browser's close box: the main window comes back, loaded afresh with its last list, not playing.
press_close_box "$browser"
visible_window '^Quorvane' 10 >/dev/null || fail "closing the browser did not bring the main window back"
"$py" "$here/atspi_window.py" wait-marks "" 30 >/dev/null || fail "the main window loaded afresh shows no last list"
[ "$("$py" "$here/atspi_window.py" texts)" = "$work/music/long.wav" ] || fail "the last list was not restored"
kill -0 "$program_pid" || fail "the program ended"

# Now the main window is the only window shown: its close ends the program.
press_close_box "$(visible_window '^Quorvane')"
wait_for_end "$program_pid" 10 || fail "the program still runs 10 s after its last window closed"
program_pid=
[ "$WAITED_STATUS" -eq 0 ] || fail "exit status $WAITED_STATUS"
echo "PASS"
