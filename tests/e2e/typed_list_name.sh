#!/usr/bin/env bash
# A list name typed without its extension, as a user types it: Load List, "jazz" typed into the real open
# dialog's name box (which has the focus) and Enter, with only "jazz.M3L" in the folder. The list loads: its
# track is the one entry. The dialog is driven with xdotool; the window is read over the accessibility bus.
# Usage: typed_list_name.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin typed_list_name "${1:-}" xvfb atspi

mkdir -p "$work/lists"
sox -r 44100 -c 2 -n "$work/lists/tone.wav" synth 1 sine 440 vol 0.5
printf '%s\r\n' "$work/lists/tone.wav" >"$work/lists/jazz.M3L"
make_program_folder "$work/prog" "$build"

# The open dialog starts in the current folder.
(cd "$work/lists" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
    exec "$work/prog/quorvane") >"$work/quorvane.log" 2>&1 &
program_pid=$!

"$py" "$here/atspi_window.py" press "Load List" 30 || fail "no Load List button"
dialog=
for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Open MP3 File List$' 2>/dev/null | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "no open dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 50 jazz
xdotool key Return

entries=
for _ in $(seq 100); do
    entries=$("$py" "$here/atspi_window.py" texts 2>/dev/null || true)
    [ "$entries" = "$work/lists/tone.wav" ] && break
    sleep 0.1
done
[ "$entries" = "$work/lists/tone.wav" ] || fail "typing 'jazz' did not load jazz.M3L: entries '$entries'"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
