#!/usr/bin/env bash
# A modal file dialog blocks the main window's commands, also when a screen reader presses them: with the Load
# List dialog open, Load List, Add File, Save List, Add Dir and New List pressed over the accessibility bus open no
# second dialog and leave the list as it is. Once the dialog is cancelled, New List empties the list again.
# Usage: modal_dialog_commands.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin modal_dialog_commands "${1:-}" xvfb atspi
atspi() { "$py" "$here/atspi_window.py" "$@"; }

# The program's file dialogs and Add Dir's window now shown, one a line.
dialogs() {
    xdotool search --onlyvisible --name \
        '^(Open MP3 File List|Save MP3 File List|Add MP3 File To List|Choose Music Folder|Form1)$' \
        2>/dev/null || true
}

sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth 1 sine 440 vol 0.3
make_program_folder "$work/prog" "$build" "$work/tone.wav"
SDL_AUDIODRIVER=dummy start_program "$work/prog/quorvane" "$work/quorvane.log"
for _ in $(seq 50); do
    [ "$(atspi texts 2>/dev/null)" = "$work/tone.wav" ] && break
    sleep 0.2
done
[ "$(atspi texts)" = "$work/tone.wav" ] || fail "the last list was not restored"

atspi press "Load List" 30 || fail "no Load List button"
for _ in $(seq 100); do
    [ -n "$(dialogs)" ] && break
    sleep 0.1
done
[ "$(dialogs | wc -l)" = 1 ] || fail "Load List did not open its dialog"

for button in "Load List" "Add File" "Save List" "Add Dir" "New List"; do
    atspi press "$button" 10 || fail "no $button button to press"
done
sleep 1.5 # a press is a click animated for 100 ms; a dialog takes a moment to map
shown=$(dialogs | wc -l)
[ "$shown" = 1 ] || fail "$shown dialogs are open after the commands were pressed under the first"
[ "$(atspi texts)" = "$work/tone.wav" ] || fail "a command pressed under the dialog changed the list"

dialog=$(dialogs | head -n 1)
xdotool windowfocus --sync "$dialog"
xdotool key Escape
for _ in $(seq 100); do
    [ -z "$(dialogs)" ] && break
    sleep 0.1
done
[ -z "$(dialogs)" ] || fail "the dialog did not close on Escape"
atspi press "New List" 10 || fail "no New List button"
for _ in $(seq 50); do
    [ -z "$(atspi texts 2>/dev/null)" ] && break
    sleep 0.2
done
[ -z "$(atspi texts)" ] || fail "New List did nothing once the dialog was closed"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
