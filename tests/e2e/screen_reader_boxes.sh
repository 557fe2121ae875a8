#!/usr/bin/env bash
# A screen reader's press on a check box or an option is a click: pressing "Play for max time" over the
# accessibility bus starts the count-down (its figure runs down from the hour set), and pressing the
# "Random" option chooses that play mode, which the settings file then holds. The boxes and options are
# only toggled through their accessible actions, as a screen reader does; no mouse or key is used.
# Usage: screen_reader_boxes.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin screen_reader_boxes "${1:-}" xvfb atspi

make_program_folder "$work/prog" "$build"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
    "$work/prog/quorvane" >"$work/quorvane.log" 2>&1 &
program_pid=$!

"$py" "$here/atspi_window.py" wait-label "Count down time left" "00:00:00" 30 >/dev/null ||
    fail "no count-down figure"
"$py" "$here/atspi_window.py" press "Timed Play/Play for max time" 10 || fail "no 'Play for max time' box"
# The hour set (01:00) runs down: within a few seconds the figure reads 00:59:5x.
"$py" "$here/atspi_window.py" wait-label "Count down time left" "00:59:5" 10 ||
    fail "pressing 'Play for max time' did not start the count-down"

# Line 3 of the settings is the play mode: 2 is Random.
"$py" "$here/atspi_window.py" press "Play Modes/Random" 10 || fail "no 'Random' option"
for _ in $(seq 50); do
    [ "$(sed -n 3p "$work/prog/settings.ini" | tr -d '\r')" = 2 ] && break
    sleep 0.1
done
[ "$(sed -n 3p "$work/prog/settings.ini" | tr -d '\r')" = 2 ] ||
    fail "pressing 'Random' did not choose it: settings line 3 is $(sed -n 3p "$work/prog/settings.ini")"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
